// The key translations the shortcut and the paste rely on: HID usages to the key K, virtual-key
// codes to X11 keysyms, and the lock-key variants of a grab.
#include <QTest>

#include "hidusage.h"
#include "virtualkeys.h"
#include "x11/x11keys.h"

using namespace sorvani::services;

using OptionalKeysym = std::optional<unsigned long>;
// Registers the optional keysym with the meta-type system so it can be a test column; an empty
// optional means no keysym.
Q_DECLARE_METATYPE(OptionalKeysym)

class TestDesktopKeys : public QObject {
    Q_OBJECT

private slots:
    // A usage holds the page in its upper 16 bits and the key in the lower 16. On page 0x0007 the
    // letters run from 0x04 for A to 0x1D for Z, so K is 0x04 + 10 = 0x0E. The digits follow from
    // 0x1E for 1 to 0x27 for 0, with Enter just past them. The same low half on page 0x0008 must
    // not match.
    void hidUsage_data()
    {
        QTest::addColumn<quint32>("usage");
        QTest::addColumn<QChar>("character"); // QChar() when the usage is not a key we use
        QTest::addColumn<OptionalKeysym>("keysym");
        QTest::newRow("K, the shortcut's key")
            << quint32(0x0007000E) << QChar('K') << OptionalKeysym(XK_k);
        QTest::newRow("A, first letter")
            << quint32(0x00070004) << QChar('A') << OptionalKeysym(XK_a);
        QTest::newRow("Z, last letter")
            << quint32(0x0007001D) << QChar('Z') << OptionalKeysym(XK_z);
        QTest::newRow("1, first digit")
            << quint32(0x0007001E) << QChar('1') << OptionalKeysym(XK_1);
        QTest::newRow("0 comes after 9")
            << quint32(0x00070027) << QChar('0') << OptionalKeysym(XK_0);
        QTest::newRow("Enter is not used") << quint32(0x00070028) << QChar() << OptionalKeysym();
        QTest::newRow("below the letters") << quint32(0x00070003) << QChar() << OptionalKeysym();
        QTest::newRow("usage 0x0E of another page")
            << quint32(0x0008000E) << QChar() << OptionalKeysym();
    }
    // Both translations must agree: a usage with a character gets the lower-case keysym of that
    // key, and one without a character gets neither.
    void hidUsage()
    {
        QFETCH(quint32, usage);
        QFETCH(QChar, character);
        QFETCH(OptionalKeysym, keysym);
        const auto found = hidusage::keyCharacter(usage);
        QCOMPARE(found ? QChar(*found) : QChar(), character);
        QCOMPARE(x11keys::keysymForHidUsage(usage), keysym);
    }

    // Only the keys that the paste and the window switch send are mapped, each to its left-hand
    // keysym. V is sent as a lower-case v, and Enter at 0x0D has no keysym.
    void pasteKeysMapToKeysyms_data()
    {
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<OptionalKeysym>("keysym");
        QTest::newRow("Ctrl") << int(virtualkeys::Control) << OptionalKeysym(XK_Control_L);
        QTest::newRow("Alt") << int(virtualkeys::Alt) << OptionalKeysym(XK_Alt_L);
        QTest::newRow("V types a lower-case v") << int(virtualkeys::V) << OptionalKeysym(XK_v);
        QTest::newRow("Enter is not sent") << 0x0D << OptionalKeysym();
    }
    void pasteKeysMapToKeysyms()
    {
        QFETCH(int, virtualKey);
        QFETCH(OptionalKeysym, keysym);
        QCOMPARE(x11keys::keysymForVirtualKey(static_cast<std::uint8_t>(virtualKey)), keysym);
    }

    // An X11 grab matches the modifier state exactly, so Ctrl+Alt needs one grab for each mix of
    // Caps Lock and Num Lock: base, Lock, Num Lock, then both. When the keymap has no Num Lock
    // modifier, the two Num Lock variants are left out.
    void grabVariantsCoverTheLockKeys_data()
    {
        QTest::addColumn<unsigned>("numLock");
        QTest::addColumn<QList<unsigned>>("variants");
        const unsigned base = ControlMask | Mod1Mask;
        QTest::newRow("Num Lock on Mod2")
            << unsigned(Mod2Mask)
            << QList<unsigned>{base, base | LockMask, base | Mod2Mask, base | LockMask | Mod2Mask};
        QTest::newRow("keymap without Num Lock") << 0u << QList<unsigned>{base, base | LockMask};
    }
    void grabVariantsCoverTheLockKeys()
    {
        QFETCH(unsigned, numLock);
        QFETCH(QList<unsigned>, variants);
        const auto found = x11keys::grabVariants(x11keys::modifierMask(true, true), numLock);
        QCOMPARE(QList<unsigned>(found.begin(), found.end()), variants);
        // A key press in the state of each grab variant must also be accepted as the shortcut.
        for (const unsigned variant : found)
            QVERIFY(x11keys::matchesModifiers(variant, ControlMask | Mod1Mask, numLock));
    }

    // Lock keys and held mouse buttons are ignored on a press. Any further modifier, such as Shift
    // or Super, rejects it, and so does a missing Alt. Mod2Mask is passed here as the Num Lock
    // modifier.
    void pressMatchesOnlyTheCombination_data()
    {
        QTest::addColumn<unsigned>("state");
        QTest::addColumn<bool>("matches");
        QTest::newRow("Ctrl+Alt") << unsigned(ControlMask | Mod1Mask) << true;
        QTest::newRow("with Caps Lock") << unsigned(ControlMask | Mod1Mask | LockMask) << true;
        QTest::newRow("with Num Lock") << unsigned(ControlMask | Mod1Mask | Mod2Mask) << true;
        QTest::newRow("with a mouse button held")
            << unsigned(ControlMask | Mod1Mask | Button1Mask) << true;
        QTest::newRow("with Shift") << unsigned(ControlMask | Mod1Mask | ShiftMask) << false;
        QTest::newRow("with Super") << unsigned(ControlMask | Mod1Mask | Mod4Mask) << false;
        QTest::newRow("Ctrl alone") << unsigned(ControlMask) << false;
    }
    void pressMatchesOnlyTheCombination()
    {
        QFETCH(unsigned, state);
        QFETCH(bool, matches);
        QCOMPARE(x11keys::matchesModifiers(state, ControlMask | Mod1Mask, Mod2Mask), matches);
    }
};

QTEST_MAIN(TestDesktopKeys)
#include "tst_desktopkeys.moc"
