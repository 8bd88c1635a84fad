// The user's shortcut as text and as key presses: the stored form read back, the form the
// texts show, what a recorded key press gives, and the status lines that name it.
#include <QTest>

#include "dictationstatus.h"
#include "shortcutcombination.h"

using namespace sorvani::dictation;
namespace sc = sorvani::dictation::shortcutcombination;

using OptionalCombination = std::optional<ShortcutCombination>;
// Registers the optional combination so QTest data columns can hold it; an empty optional marks
// text that parse must refuse.
Q_DECLARE_METATYPE(OptionalCombination)

namespace {

// Builds a full key value from a keyboard key id by putting usage page 7 in the upper 16 bits, the
// form hotkeySpec's hidUsage is compared against below; e.g. usage(0x0E) gives 0x0007000E.
constexpr quint32 usage(quint32 id)
{
    return 0x0007'0000 | id;
}

// Helper for expected values. Its argument order (control, alt, shift, super) follows the
// aggregate's brace initialisation, and shift and super default to off so most rows name only the
// first two flags.
ShortcutCombination combo(quint32 id, bool control, bool alt, bool shift = false,
                          bool super = false)
{
    return {usage(id), control, alt, shift, super};
}

} // namespace

class TestShortcutCombination : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an input text with the combination parse must return, or an empty optional
    // where the text must be refused. The rows show that parse ignores case, spaces and modifier
    // order, needs Ctrl, Alt or Super (Shift alone fails), allows each modifier once and exactly
    // one key, and accepts only letters, digits and F1 to F12.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalCombination>("combination");
        QTest::newRow("the default")
            << "Ctrl+Alt+K" << OptionalCombination(combo(0x0E, true, true));
        QTest::newRow("any case, spaces, any order")
            << " alt + CTRL + k " << OptionalCombination(combo(0x0E, true, true));
        QTest::newRow("all four modifiers")
            << "Ctrl+Alt+Shift+Super+J" << OptionalCombination(combo(0x0D, true, true, true, true));
        // Win and Meta both set the super flag, so naming both counts as a repeated modifier and
        // is refused just like Ctrl+Ctrl.
        QTest::newRow("the logo key named twice") << "Win+Meta+D" << OptionalCombination();
        QTest::newRow("Win alone with a key")
            << "Win+D" << OptionalCombination(combo(0x07, false, false, false, true));
        // Digit ids are not in numeric order: 1 is 0x1E and 0 is 0x27, so mapping digits by a
        // plain offset from 0 would give the wrong id.
        QTest::newRow("digit 0") << "Ctrl+0" << OptionalCombination(combo(0x27, true, false));
        QTest::newRow("digit 1") << "Alt+1" << OptionalCombination(combo(0x1E, false, true));
        // F1 is 0x3A and F12 is 0x45, eleven apart. F13, F0 and the zero-padded F01 below fall
        // outside that set and must be refused.
        QTest::newRow("F1") << "Ctrl+F1" << OptionalCombination(combo(0x3A, true, false));
        QTest::newRow("F12") << "Alt+f12" << OptionalCombination(combo(0x45, false, true));
        QTest::newRow("F13 is no key here") << "Alt+F13" << OptionalCombination();
        QTest::newRow("F0 is no key") << "Alt+F0" << OptionalCombination();
        QTest::newRow("F01 is not F1") << "Alt+F01" << OptionalCombination();
        QTest::newRow("Shift alone is not enough") << "Shift+K" << OptionalCombination();
        QTest::newRow("a key alone") << "K" << OptionalCombination();
        QTest::newRow("modifiers alone") << "Ctrl+Alt" << OptionalCombination();
        QTest::newRow("a modifier twice") << "Ctrl+Ctrl+K" << OptionalCombination();
        QTest::newRow("two keys") << "Ctrl+J+K" << OptionalCombination();
        QTest::newRow("an unknown modifier") << "Hyper+K" << OptionalCombination();
        QTest::newRow("Enter is not used") << "Ctrl+Enter" << OptionalCombination();
        // A letter from outside the accepted key set is refused even though it is a letter.
        QTest::newRow("a Bengali letter") << QStringLiteral(u"Ctrl+ক") << OptionalCombination();
        // Both the empty text and the trailing plus leave no key, so neither gives a combination.
        QTest::newRow("empty") << "" << OptionalCombination();
        QTest::newRow("a trailing plus") << "Ctrl+Alt+" << OptionalCombination();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(OptionalCombination, combination);
        QCOMPARE(sc::parse(text), combination);
    }

    // Each row gives a combination with its compact stored form and its spaced display form.
    // Modifiers always come out in the order Ctrl, Alt, Shift, Super, whatever order they were set
    // in.
    void textsReadBack_data()
    {
        QTest::addColumn<ShortcutCombination>("combination");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the default") << sc::defaultCombination() << "Ctrl+Alt+K"
                                     << "Ctrl + Alt + K";
        QTest::newRow("modifiers in a fixed order")
            << combo(0x0D, true, true, true, true) << "Ctrl+Alt+Shift+Super+J"
            << "Ctrl + Alt + Shift + Super + J";
        QTest::newRow("a digit") << combo(0x27, false, true) << "Alt+0"
                                 << "Alt + 0";
        QTest::newRow("a function key") << combo(0x41, true, false, true) << "Ctrl+Shift+F8"
                                        << "Ctrl + Shift + F8";
    }
    // Checks both renderings and then parses each one back. The round trip proves parse accepts
    // the spaced display form as well as the stored one.
    void textsReadBack()
    {
        QFETCH(ShortcutCombination, combination);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(sc::storedText(combination), stored);
        QCOMPARE(sc::displayText(combination), shown);
        QCOMPARE(sc::parse(stored), OptionalCombination(combination));
        QCOMPARE(sc::parse(shown), OptionalCombination(combination));
    }

    // Feeds the recorder one key press per row. A modifier pressed alone leaves it waiting, a
    // letter, digit or function key held with Ctrl, Alt or Super is recorded, and anything else
    // gives one of the two error texts. The stored column is the expected storedText of the
    // recording.
    void keyPress_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("stored"); // empty: waiting or refused
        QTest::addColumn<QString>("error");  // empty: waiting or recorded
        const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
        const QString badKey = "Use a letter, a digit or F1 to F12 as the key.";
        const QString noModifier = "Hold Ctrl, Alt or Super while you press the key.";
        // The key code of a modifier key, with its own modifier bit set, must not be taken as the
        // final key.
        QTest::newRow("Ctrl alone waits") << int(Qt::Key_Control) << int(Qt::ControlModifier) << ""
                                          << "";
        QTest::newRow("Ctrl+Alt, then Alt, waits") << int(Qt::Key_Alt) << ctrlAlt << ""
                                                   << "";
        QTest::newRow("Super alone waits") << int(Qt::Key_Super_L) << int(Qt::MetaModifier) << ""
                                           << "";
        QTest::newRow("Shift alone waits") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << ""
                                           << "";
        QTest::newRow("Ctrl+Alt+J") << int(Qt::Key_J) << ctrlAlt << "Ctrl+Alt+J"
                                    << "";
        // Qt's MetaModifier counts as Super, and the stored text reorders the pair so Shift comes
        // before Super.
        QTest::newRow("Super+Shift+D")
            << int(Qt::Key_D) << int(Qt::MetaModifier | Qt::ShiftModifier) << "Shift+Super+D"
            << "";
        QTest::newRow("Ctrl+F9") << int(Qt::Key_F9) << int(Qt::ControlModifier) << "Ctrl+F9"
                                 << "";
        QTest::newRow("Alt+7") << int(Qt::Key_7) << int(Qt::AltModifier) << "Alt+7"
                               << "";
        // With Shift held, Qt reports the shifted symbol instead of the digit. fromKeyPress must
        // therefore map ! back to 1 and ) back to 0 when Shift is among the modifiers.
        QTest::newRow("Ctrl+Shift+1 arrives as !")
            << int(Qt::Key_Exclam) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Ctrl+Shift+1"
            << "";
        QTest::newRow("Ctrl+Shift+0 arrives as )")
            << int(Qt::Key_ParenRight) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << "Ctrl+Shift+0"
            << "";
        // The same symbol without Shift is not mapped to a digit, so it gets the bad-key message.
        QTest::newRow("! without Shift is no digit")
            << int(Qt::Key_Exclam) << int(Qt::ControlModifier) << "" << badKey;
        // With no Ctrl, Alt or Super held, the modifier message is given even for a valid letter.
        QTest::newRow("a key without a modifier") << int(Qt::Key_K) << 0 << "" << noModifier;
        QTest::newRow("Shift is not enough")
            << int(Qt::Key_K) << int(Qt::ShiftModifier) << "" << noModifier;
        QTest::newRow("Enter") << int(Qt::Key_Return) << ctrlAlt << "" << badKey;
        QTest::newRow("Space") << int(Qt::Key_Space) << ctrlAlt << "" << badKey;
        // KeypadModifier marks the number pad key, which is refused even though its key code
        // equals the top-row 5.
        QTest::newRow("the number pad's 5")
            << int(Qt::Key_5) << int(Qt::ControlModifier | Qt::KeypadModifier) << "" << badKey;
    }
    void keyPress()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, stored);
        QFETCH(QString, error);
        const RecordedShortcut recorded = sc::fromKeyPress(key, modifiers);
        // An absent combination is compared as an empty string, which matches the empty stored
        // column for both waiting and refused rows.
        QCOMPARE(recorded.combination ? sc::storedText(*recorded.combination) : QString(), stored);
        QCOMPARE(recorded.error, error);
        // waiting() must be true exactly when there is neither a combination nor an error, so the
        // three outcomes exclude each other.
        QCOMPARE(recorded.waiting(), stored.isEmpty() && error.isEmpty());
    }

    void hotkeySpecCarriesEveryModifier()
    {
        // Uses id 0x3B with every flag except control set, so a spec that dropped or swapped any
        // flag fails the tuple comparison below.
        const auto spec = sc::hotkeySpec(combo(0x3B, false, true, true, true), "id");
        QCOMPARE(spec.identifier, QStringLiteral("id"));
        // hidUsage must carry the full page-and-id value, not the bare id.
        QCOMPARE(spec.hidUsage, usage(0x3B));
        QCOMPARE(std::tuple(spec.control, spec.alt, spec.shift, spec.super),
                 std::tuple(false, true, true, true));
    }

    // Each row gives the shortcut as display text and whether it is held while speaking. The
    // status lines must embed that text exactly as given.
    void statusLinesNameTheShortcut_data()
    {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("listening");
        // For the default shortcut in press-to-toggle mode, the built lines must equal the fixed
        // constants, which keeps the constants and the templates in step.
        QTest::newRow("the default, as before")
            << "Ctrl + Alt + K" << false << DictationStatus::initial << DictationStatus::listening;
        QTest::newRow("another combination")
            << "Ctrl + Shift + F8" << false
            << "Click in a chat box, then press Ctrl + Shift + F8 (or the mic). Press again to "
               "stop."
            << QStringLiteral(
                   u"Listening… press Ctrl + Shift + F8 or the mic again when you finish.");
        // Hold mode changes the wording from pressing again to holding and letting go.
        QTest::newRow("hold to talk")
            << "Alt + J" << true
            << "Click in a chat box, then hold Alt + J while you speak (or click the mic)."
            << QStringLiteral(u"Listening… let go of Alt + J (or click the mic) when you finish.");
    }
    void statusLinesNameTheShortcut()
    {
        QFETCH(QString, shortcut);
        QFETCH(bool, hold);
        QFETCH(QString, initial);
        QFETCH(QString, listening);
        QCOMPARE(DictationStatus::initialFor(shortcut, hold), initial);
        QCOMPARE(DictationStatus::listeningFor(shortcut, hold), listening);
    }

    void theConflictNamesTheShortcut()
    {
        // The default shortcut must reproduce the fixed conflict text. Any other shortcut gets its
        // own name embedded.
        QCOMPARE(DictationStatus::shortcutTakenFor("Ctrl + Alt + K"),
                 DictationStatus::shortcutTaken);
        QCOMPARE(DictationStatus::shortcutTakenFor("Alt + 1"),
                 "The shortcut Alt + 1 is used by another program. Click the mic instead.");
    }
};

// No application object is created, because these tests call only plain functions and compare
// strings.
QTEST_APPLESS_MAIN(TestShortcutCombination)
#include "tst_shortcutcombination.moc"
