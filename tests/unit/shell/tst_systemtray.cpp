/*
 * Tests that the tray shows nothing until it is started, keeps its menu in step with the app's
 * phase and the floating-mic mode, and routes each menu choice to the dictation controller, the
 * window manager or the app state. It also checks that the tray stops responding once Quit has
 * been chosen. Each test builds a Rig: an in-memory preferences disk, fake recorder and paste, a
 * real DictationController and AppState, and the SystemTray under test drawing into a FakeTray.
 * Window calls are written into the same log as the disk's reads and writes, so windowCalls()
 * filters the disk entries out before tests compare them.
 */
#include "account/memorybackend.h"
#include "appstate.h"
#include "credentials.h"
#include "dictation/dictationfakes.h"
#include "dictation/dictationtestbed.h"
#include "fakeshell.h"
#include "preferencesstore.h"
#include "systemtray.h"

#include <QSignalSpy>
#include <QTest>

using namespace sorvani::account;
using namespace sorvani::shell;

namespace {

// Records what the tray would show, and lets the test make the choices a user makes in it.
class FakeTray final : public TrayIcon {
public:
    // Every content passed to show(), in order; its size is the number of times the tray was
    // drawn.
    QList<TrayContent> shown;
    int hides = 0;
    // The handlers SystemTray installed; tests call them directly to play a menu click or an icon
    // activation.
    MenuHandler onMenu;
    ActivateHandler onActivate;

    void setHandlers(MenuHandler menu, ActivateHandler activate) override
    {
        onMenu = std::move(menu);
        onActivate = std::move(activate);
    }
    bool show(const TrayContent& content) override
    {
        shown << content;
        return true;
    }
    void hide() override { ++hides; }

    const TrayContent& last() const { return shown.last(); }
    // Looks the identifier up in the most recently shown menu and returns that entry's enabled
    // flag; an identifier that is absent counts as not offered. At least one content must have
    // been shown, because last() is called on the list.
    bool offers(const QString& identifier) const
    {
        for (const auto& entry : last().menu)
            if (entry.identifier == identifier)
                return entry.enabled;
        return false;
    }
};

// Logs the window operations the tray asks for, after the routing log of the shell fakes.
class LoggingWindows final : public NullWindowManager {
public:
    // The rig passes disk->log here, so window calls and disk reads/writes interleave in one
    // sequence.
    explicit LoggingWindows(QStringList& log) : m_log(log) {}
    // Starts minimized so the Show choice goes through restore; a test clears it to see the path
    // without restore.
    bool minimized = true;
    bool isMinimized() const override { return minimized; }
    void restore() override { m_log << "restore"; }
    void show() override { m_log << "show"; }
    void focus() override { m_log << "focus"; }
    void destroy() override { m_log << "destroy"; }

private:
    QStringList& m_log;
};

// A stored session: user, salt, a password hash computed from that same salt, and the logged-in
// flag.
const QVariantMap LoggedIn{
    {"sv_user", "sv_AB2345"},
    {"sv_salt", "AbCdEfGhJkMnPqRs"},
    {"sv_pass_hash", Credentials::passwordHash("AbCdEfGhJkMnPqRs", "Pass word7")},
    {"sv_logged_in", true}};

// Members are declared in dependency order, so each is built before the objects that take
// references to it. windows is initialised from disk->log, which relies on disk being declared
// first.
struct Rig {
    std::shared_ptr<MemoryDisk> disk = std::make_shared<MemoryDisk>();
    std::unique_ptr<PreferencesStore> store;
    FakeRecorderService recorder;
    FakePaste paste;
    std::unique_ptr<DictationController> dictation;
    LoggingWindows windows{disk->log};
    std::unique_ptr<AppState> state;
    FakeTray tray;
    std::unique_ptr<SystemTray> systemTray;

    explicit Rig(const QVariantMap& stored)
    {
        disk->stored = stored;
        store = std::make_unique<PreferencesStore>(std::make_unique<MemoryBackend>(disk));
        dictation = std::make_unique<DictationController>(*store, recorder, nullptr, paste);
        state = std::make_unique<AppState>(*store, *dictation, windows);
        systemTray = std::make_unique<SystemTray>(tray, *dictation, *state, windows);
    }
    // Drops entries beginning with "read" or "write", leaving only the window operations in the
    // order they happened.
    QStringList windowCalls() const
    {
        QStringList calls;
        for (const QString& entry : disk->log)
            if (!entry.startsWith("read") && !entry.startsWith("write"))
                calls << entry;
        return calls;
    }
};

} // namespace

class TestSystemTray : public QObject {
    Q_OBJECT
private slots:
    // Starting the app state alone draws nothing. The first start() of the tray draws exactly one
    // content, with the idle tooltip, a non-null icon and Dictation enabled, and a second start()
    // draws nothing more.
    void showsNothingBeforeStart()
    {
        Rig rig(LoggedIn);
        rig.state->start();
        QVERIFY(rig.tray.shown.isEmpty());
        rig.systemTray->start();
        QCOMPARE(rig.tray.shown.size(), 1);
        QCOMPARE(rig.tray.last().toolTip, "Sorvani: ready to dictate");
        QVERIFY(!rig.tray.last().icon.isNull());
        QVERIFY(rig.tray.offers(TrayChoice::Dictation));
        rig.systemTray->start(); // a second frame does not start it twice
        QCOMPARE(rig.tray.shown.size(), 1);
    }

    // The tray is started before the state, so floating-mic is disabled while loading and becomes
    // enabled after state->start(), which shows the tray redraws on state changes. After logout
    // the phase is Login and Dictation is disabled, and a choice fired through the old handler
    // leaves compact mode off.
    void followsTheScreenAndTheFloatingMic()
    {
        Rig rig(LoggedIn);
        rig.systemTray->start();
        QVERIFY(!rig.tray.offers(TrayChoice::FloatingMic)); // still loading
        rig.state->start();
        QVERIFY(rig.tray.offers(TrayChoice::FloatingMic));

        rig.tray.onMenu(TrayChoice::FloatingMic);
        QVERIFY(rig.dictation->isCompact());
        // Index 1 is the floating-mic entry, second in the menu after dictation.
        QVERIFY(rig.tray.last().menu[1].checked);
        rig.tray.onMenu(TrayChoice::FloatingMic);
        QVERIFY(!rig.dictation->isCompact());

        rig.state->logout();
        QCOMPARE(rig.state->phase(), AppState::Login);
        QVERIFY(!rig.tray.offers(TrayChoice::Dictation));
        // A click from a menu drawn before the logout changes nothing.
        rig.tray.onMenu(TrayChoice::FloatingMic);
        QVERIFY(!rig.dictation->isCompact());
    }

    // The Dictation choice takes the same path as the mic button. The status change may arrive
    // later from the event loop, so QTRY_VERIFY polls until it is seen, and the paste fake must
    // have recorded tracking calls.
    void dictationChoiceIsTheMicPress()
    {
        Rig rig(LoggedIn);
        rig.state->start();
        rig.systemTray->start();
        QSignalSpy status(rig.dictation.get(), &DictationController::statusChanged);
        // No engine installed: the press says so in the status line, as the mic button's does.
        rig.tray.onMenu(TrayChoice::Dictation);
        QTRY_VERIFY(status.count() > 0);
        QVERIFY(rig.paste.trackingCalls > 0);
    }

    // With the window minimized, Show logs restore, show, focus. Activating the icon on a window
    // that is not minimized logs only show and focus. The log is cleared before each action, so
    // only the calls that action causes remain.
    void showBringsTheWindowBack()
    {
        Rig rig(LoggedIn);
        rig.state->start();
        rig.systemTray->start();
        rig.disk->log.clear();
        rig.tray.onMenu(TrayChoice::ShowWindow);
        QCOMPARE(rig.windowCalls(), (QStringList{"restore", "show", "focus"}));
        rig.disk->log.clear();
        rig.windows.minimized = false;
        rig.tray.onActivate();
        QCOMPARE(rig.windowCalls(), (QStringList{"show", "focus"}));
    }

    // Quit leaves the running mark false, or absent, since toBool on a missing value is false, and
    // destroys the window once. After that, a second Quit and a Show add no window call and no
    // redraw.
    void quitTakesTheCloseAppPath()
    {
        Rig rig(LoggedIn);
        rig.state->start();
        rig.systemTray->start();
        rig.disk->log.clear();
        rig.tray.onMenu(TrayChoice::Quit);
        // The running mark is cleared before the window goes, as "Close app" does.
        QVERIFY(!rig.disk->stored.value("sv_running").toBool());
        QCOMPARE(rig.windowCalls(), QStringList{"destroy"});
        // Once quitting, nothing more reaches the state or the icon.
        const qsizetype shown = rig.tray.shown.size();
        rig.tray.onMenu(TrayChoice::Quit);
        rig.tray.onMenu(TrayChoice::ShowWindow);
        QCOMPARE(rig.windowCalls(), QStringList{"destroy"});
        QCOMPARE(rig.tray.shown.size(), shown);
        // reset() runs the SystemTray destructor; the single hide is checked only after it.
        rig.systemTray.reset();
        QCOMPARE(rig.tray.hides, 1);
    }
};

QTEST_MAIN(TestSystemTray)
#include "tst_systemtray.moc"
