/*
 * Drives ForegroundPaste against the scripted desktop. It remembers the last window of another
 * program that was in front, found by a polling timer or by the window system's change notices. It
 * brings that window back with an Alt tap and an activation, and it pastes by putting the text and
 * a trailing space on the clipboard and then sending Ctrl+V. The fake stamps each key and
 * activation with its clock and the clipboard text at that moment, so the waits and the order can
 * be checked. Its scripted failures check that a refused key or an unanswered query never reaches
 * the caller and never leaves a key held.
 */
#include "fakedesktopinput.h"
#include "foregroundpaste.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>

using namespace sorvani::dictation;

namespace {

using WindowId = DesktopInput::WindowId;

// The windows of the scripted desktop: one of this process, two of other programs, and one
// whose owner the window system does not report.
constexpr WindowId Own = 0x100;
constexpr WindowId Chat = 0x200;
constexpr WindowId Browser = 0x300;
constexpr WindowId Unowned = 0x400;

// Own gets this process's id, which is what marks a window as ours. Unowned gets no entry, so its
// owner reads as 0.
void populate(FakeDesktopInput& desktop)
{
    desktop.owners.insert(Own, static_cast<quint32>(QCoreApplication::applicationPid()));
    desktop.owners.insert(Chat, 4242);
    desktop.owners.insert(Browser, 4343);
}

// Keys as "11+ 56+ 56- 11-": virtual-key code, + for down, - for up.
QString keyText(const QList<FakeDesktopInput::Call>& keys)
{
    QStringList parts;
    for (const auto& key : keys) {
        // Each code is shown as two upper-case hex digits, so Ctrl down, 0x11, becomes 11+.
        parts.append(QString::number(key.value, 16).toUpper().rightJustified(2, QLatin1Char('0')) +
                     QLatin1Char(key.flags & DesktopInput::KeyUp ? '-' : '+'));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestForegroundPaste : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and row, so every paste must overwrite a known clipboard
    // text.
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }

    // For follows the user, Chat becomes the target, our own window leaves it in place, and
    // Browser replaces it. A zero window or one of ours never becomes the target, but a window
    // whose owner is 0 does.
    void tickRemembersLastOtherProgram_data()
    {
        QTest::addColumn<QList<WindowId>>("fronts");
        QTest::addColumn<WindowId>("expected");
        QTest::newRow("nothing in front yet") << QList<WindowId>{0} << WindowId(0);
        QTest::newRow("only our own window") << QList<WindowId>{Own, Own} << WindowId(0);
        QTest::newRow("another program") << QList<WindowId>{Chat} << Chat;
        QTest::newRow("our window in front keeps it") << QList<WindowId>{Chat, Own} << Chat;
        QTest::newRow("no window in front keeps it") << QList<WindowId>{Chat, 0} << Chat;
        QTest::newRow("follows the user") << QList<WindowId>{Chat, Own, Browser} << Browser;
        QTest::newRow("owner unknown counts as another program")
            << QList<WindowId>{Chat, Unowned} << Unowned;
    }
    void tickRemembersLastOtherProgram()
    {
        QFETCH(QList<WindowId>, fronts);
        QFETCH(WindowId, expected);
        FakeDesktopInput desktop;
        populate(desktop);
        ForegroundPaste paste(desktop);
        for (const WindowId front : fronts) {
            desktop.front = front;
            paste.trackForegroundWindow();
        }
        QCOMPARE(paste.targetWindow(), expected);
    }

    void isOwnWindowComparesProcessIds()
    {
        FakeDesktopInput desktop;
        populate(desktop);
        ForegroundPaste paste(desktop);
        QVERIFY(paste.isOwnWindow(Own));
        QVERIFY(!paste.isOwnWindow(Chat));
        // An owner of 0 never equals this process's id, so unknown and absent windows are not
        // ours.
        QVERIFY(!paste.isOwnWindow(Unowned));
        QVERIFY(!paste.isOwnWindow(0));
    }

    // The timer starts once and keeps running; a tick the window system cannot answer is
    // skipped, and the next one catches up.
    void trackingTimerRunsAndSurvivesAFailedTick()
    {
        FakeDesktopInput desktop;
        populate(desktop);
        ForegroundPaste paste(desktop);
        QVERIFY(!paste.isTracking());
        desktop.front = Chat;
        // The first tick throws. The target still arrives on a later tick, and the counter at zero
        // shows that the failing tick did run.
        desktop.foregroundFailures = 1;
        paste.ensureForegroundTracking();
        // A second call must not start another timer.
        paste.ensureForegroundTracking();
        QVERIFY(paste.isTracking());
        QTRY_COMPARE_WITH_TIMEOUT(paste.targetWindow(), Chat, 5000);
        QCOMPARE(desktop.foregroundFailures, 0);
        desktop.front = Browser;
        QTRY_COMPARE_WITH_TIMEOUT(paste.targetWindow(), Browser, 5000);
    }

    // Where the window system reports changes of the foreground window, the target follows
    // those reports alone: a change without a report is not seen, because nothing polls.
    void noticesDriveTrackingWithoutPolling()
    {
        FakeDesktopInput desktop;
        populate(desktop);
        desktop.givesNotices = true;
        desktop.front = Chat;
        ForegroundPaste paste(desktop);
        paste.ensureForegroundTracking();
        QVERIFY(paste.isTracking());
        QVERIFY(desktop.noticeFront);
        // Tracking reads the front window once when it starts, before any notice comes.
        QCOMPARE(paste.targetWindow(), Chat); // the window in front when tracking began

        desktop.front = Own;
        desktop.noticeFront();
        QCOMPARE(paste.targetWindow(), Chat);
        desktop.front = Browser;
        desktop.noticeFront();
        QCOMPARE(paste.targetWindow(), Browser);

        // Unreported: a poll would pick this up within a few periods.
        desktop.front = Unowned;
        // Waits three polling periods, long enough that a timer would have ticked.
        QTest::qWait(int(3 * ForegroundPaste::TrackingPeriod.count()));
        QCOMPARE(paste.targetWindow(), Browser);

        // A notice the window system cannot answer is skipped; the next one catches up.
        desktop.foregroundFailures = 1;
        // This notice's foreground query throws, so the target stays until the next notice.
        desktop.noticeFront();
        QCOMPARE(paste.targetWindow(), Browser);
        desktop.noticeFront();
        QCOMPARE(paste.targetWindow(), Unowned);
    }

    // 12 is Alt. A tap of it comes before the activation only when our own window or no window is
    // in front. With no other program seen, nothing is sent, and a program that is already in
    // front is left there.
    void restoreTargetWindow_data()
    {
        QTest::addColumn<QList<WindowId>>("seen");
        QTest::addColumn<WindowId>("frontAtRestore");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("activates");
        QTest::newRow("no other program seen yet: no Alt, no switch")
            << QList<WindowId>{} << Own << QString() << false;
        QTest::newRow("user already in another program keeps it")
            << QList<WindowId>{Chat} << Browser << QString() << false;
        QTest::newRow("own window in front: Alt tap, then the target")
            << QList<WindowId>{Chat} << Own << QStringLiteral("12+ 12-") << true;
        QTest::newRow("no window in front: Alt tap, then the target")
            << QList<WindowId>{Chat} << WindowId(0) << QStringLiteral("12+ 12-") << true;
    }
    void restoreTargetWindow()
    {
        QFETCH(QList<WindowId>, seen);
        QFETCH(WindowId, frontAtRestore);
        QFETCH(QString, keys);
        QFETCH(bool, activates);
        FakeDesktopInput desktop;
        populate(desktop);
        ForegroundPaste paste(desktop);
        for (const WindowId front : seen) {
            desktop.front = front;
            paste.trackForegroundWindow();
        }
        desktop.front = frontAtRestore;
        const qint64 start = desktop.clock.elapsed();
        // Runs the coroutine to its end while the event loop turns, so its timers fire.
        QCoro::waitFor(paste.restoreTargetWindow());
        const qint64 done = desktop.clock.elapsed();

        QCOMPARE(keyText(desktop.keys()), keys);
        if (!activates) {
            QCOMPARE(desktop.calls.size(), 0);
            return;
        }
        // Alt down, Alt up, then the activation of the remembered window.
        QCOMPARE(desktop.calls.size(), 3);
        QCOMPARE(desktop.calls.last().what, QStringLiteral("activate"));
        QCOMPARE(desktop.calls.last().value, quint64(Chat));
        // The switch is given its fixed settling time before the paste may follow.
        QVERIFY2(done - desktop.calls.last().atMs >= 250 - 1,
                 qPrintable(QStringLiteral("waited %1 ms").arg(done - start)));
    }

    // A refused synthetic Alt must not cost the user the text: the switch still happens.
    void restoreSwitchesEvenWhenAltFails_data()
    {
        // The number is the index of the sendKey call that throws. At index 0, Alt down throws
        // before it is recorded, so no key shows. At index 1, the first Alt up throws, and the
        // recorded 12- is the release sent again.
        QTest::addColumn<int>("failingKey");
        QTest::addColumn<QString>("keys");
        QTest::newRow("Alt down refused") << 0 << QString();
        QTest::newRow("Alt up refused, released again") << 1 << QStringLiteral("12+ 12-");
    }
    void restoreSwitchesEvenWhenAltFails()
    {
        QFETCH(int, failingKey);
        QFETCH(QString, keys);
        FakeDesktopInput desktop;
        populate(desktop);
        ForegroundPaste paste(desktop);
        desktop.front = Chat;
        paste.trackForegroundWindow();
        desktop.front = Own;
        desktop.failingKeyCall = failingKey;
        QCoro::waitFor(paste.restoreTargetWindow());
        QCOMPARE(keyText(desktop.keys()), keys);
        QCOMPARE(desktop.calls.last().what, QStringLiteral("activate"));
        QCOMPARE(desktop.calls.last().value, quint64(Chat));
    }

    void pasteTextPutsTextAndSpaceThenCtrlV_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << QStringLiteral("Meet me at five.");
        QTest::newRow("Bangla") << QStringLiteral("আমি ভাত খাই।");
        QTest::newRow("mixed") << QStringLiteral("আমার meeting আছে at 5");
        QTest::newRow("Banglish") << QStringLiteral("ami bhat khai");
    }
    void pasteTextPutsTextAndSpaceThenCtrlV()
    {
        QFETCH(QString, text);
        FakeDesktopInput desktop;
        // No owners are needed, because pasting only touches the clipboard and keys.
        ForegroundPaste paste(desktop);
        const qint64 start = desktop.clock.elapsed();
        QCoro::waitFor(paste.pasteText(text));

        const QString expected = text + QLatin1Char(' ');
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        const auto keys = desktop.keys();
        QCOMPARE(keyText(keys), QStringLiteral("11+ 56+ 56- 11-"));
        // The keys come after the clipboard holds the text and its settling time has passed.
        QCOMPARE(keys.first().clipboard, expected);
        QVERIFY(keys.first().atMs - start >= 250 - 1);
    }

    // Whatever key fails, the keys already down are released, nothing stays held, and the
    // text stays on the clipboard for a manual paste.
    void pasteKeyFailureIsIgnored_data()
    {
        // The number is the index of the refused sendKey. At 0, Ctrl down is refused and nothing
        // more is sent. At 1, V down is refused, so only Ctrl is released. At 2, V up is refused
        // and sent again before Ctrl is released. At 3, Ctrl up is refused, and the recorded 11-
        // is the one sent again.
        QTest::addColumn<int>("failingKey");
        QTest::addColumn<QString>("keys");
        QTest::newRow("Ctrl down refused: nothing more") << 0 << QString();
        QTest::newRow("V down refused: Ctrl released") << 1 << QStringLiteral("11+ 11-");
        QTest::newRow("V up refused: V and Ctrl released")
            << 2 << QStringLiteral("11+ 56+ 56- 11-");
        QTest::newRow("Ctrl up refused: released again") << 3 << QStringLiteral("11+ 56+ 56- 11-");
    }
    void pasteKeyFailureIsIgnored()
    {
        QFETCH(int, failingKey);
        QFETCH(QString, keys);
        FakeDesktopInput desktop;
        desktop.failingKeyCall = failingKey;
        ForegroundPaste paste(desktop);
        // waitFor returns normally, so a refused key never reaches the caller.
        QCoro::waitFor(paste.pasteText(QStringLiteral("আমি ভাত খাই")));
        QCOMPARE(keyText(desktop.keys()), keys);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("আমি ভাত খাই "));
    }

    // The mic-button path: Sorvani in front, the remembered window comes back, and the keys
    // follow after both settling times.
    void restoreThenPasteWaitsForBothSwitches()
    {
        FakeDesktopInput desktop;
        populate(desktop);
        ForegroundPaste paste(desktop);
        desktop.front = Chat;
        paste.trackForegroundWindow();
        desktop.front = Own;
        QCoro::waitFor(paste.restoreTargetWindow());
        QCoro::waitFor(paste.pasteText(QStringLiteral("hello")));
        QCoro::waitFor(paste.pasteText(QStringLiteral("again")));

        QCOMPARE(keyText(desktop.keys()),
                 QStringLiteral("12+ 12- 11+ 56+ 56- 11- 11+ 56+ 56- 11-"));
        const auto calls = desktop.calls;
        // Call 2 is the activation. Call 3, the first Ctrl down, comes at least 500 ms later: 250
        // ms for the switch and 250 ms for the clipboard, less one millisecond for rounding.
        QCOMPARE(calls.at(2).what, QStringLiteral("activate"));
        QVERIFY(calls.at(3).atMs - calls.at(2).atMs >= 500 - 1);
        QCOMPARE(calls.at(3).clipboard, QStringLiteral("hello "));
        // Call 7 is the second paste's Ctrl down, sent after the clipboard was replaced with that
        // paste's own text.
        QCOMPARE(calls.at(7).clipboard, QStringLiteral("again "));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("again "));
    }
};

// Starts a QGuiApplication, which the clipboard used by the fake and the paste requires.
QTEST_MAIN(TestForegroundPaste)
#include "tst_foregroundpaste.moc"
