/*
 * Tests drive the application state that picks the first screen and handles activation, login,
 * logout and quit, over an in-memory preferences disk. Rig builds a PreferencesStore over a
 * MemoryBackend that shares one MemoryDisk. The fake shortcut owner and window manager write into
 * that disk's log, so one list records writes, reads, register/release and destroy in order. Each
 * test seeds stored entries, calls start() to leave Loading, then sends lifecycle events. Some
 * events are direct calls and others go through qGuiApp's applicationStateChanged signal. Some
 * tests make the disk refuse writes, to show that routing and quitting still go on.
 */
#include "account/memorybackend.h"
#include "appstate.h"
#include "credentials.h"
#include "fakeshell.h"
#include "preferencesstore.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace sorvani::account;
using namespace sorvani::settings;
using namespace sorvani::shell;

namespace {

// The hash is computed from this same salt and "Pass word7", so verifyLogin with that password
// succeeds in the logout test.
const QVariantMap LoggedIn{
    {"sv_user", "sv_AB2345"},
    {"sv_salt", "AbCdEfGhJkMnPqRs"},
    {"sv_pass_hash", Credentials::passwordHash("AbCdEfGhJkMnPqRs", "Pass word7")},
    {"sv_logged_in", true}};

// The map is taken by value, so LoggedIn itself is never changed. An invalid QVariant, such as {},
// removes the key, which lets a row describe an absent entry.
QVariantMap with(QVariantMap map, const QString& key, const QVariant& value)
{
    if (value.isValid())
        map.insert(key, value);
    else
        map.remove(key);
    return map;
}

// An application state over a preferences disk, a shortcut owner and a window manager that
// all write into the disk's log, so the order of everything they do can be checked.
struct Rig {
    // The disk is shared, because the MemoryBackend built in the constructor is given the same
    // pointer and the test reads its stored map and log directly.
    std::shared_ptr<MemoryDisk> disk = std::make_shared<MemoryDisk>();
    std::unique_ptr<PreferencesStore> store;
    // The fakes are declared after disk, so disk->log exists when their references are bound.
    FakeShortcutOwner shortcut{disk->log};
    FakeWindowManager windows{disk->log};
    // state is declared last, so it is destroyed first, while the store and fakes it was given
    // still exist.
    std::unique_ptr<AppState> state;

    explicit Rig(const QVariantMap& stored = {})
    {
        disk->stored = stored;
        store = std::make_unique<PreferencesStore>(std::make_unique<MemoryBackend>(disk));
        state = std::make_unique<AppState>(*store, shortcut, windows);
        // The log is cleared after construction, so tests see only what happens from start() on.
        disk->log.clear();
    }
    // Whether the stored login is this user name and password.
    bool diskHolds(const QString& userName, const QString& password) const
    {
        const QVariantMap& stored = disk->stored;
        // The hash is recomputed from the stored salt, so the check needs only the plain password.
        return stored.value("sv_user").toString() == userName &&
               stored.value("sv_pass_hash").toString() ==
                   Credentials::passwordHash(stored.value("sv_salt").toString(), password);
    }
};

} // namespace

class TestAppState : public QObject {
    Q_OBJECT

private slots:
    void firstRouteChoosesTheScreen_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<AppState::Phase>("phase");
        QTest::addColumn<bool>("shortcutHeld");
        // Only the Home row expects the shortcut held; every other screen leaves it free.
        QTest::newRow("no login") << QVariantMap{} << AppState::NewAccount << false;
        QTest::newRow("logged in") << LoggedIn << AppState::Home << true;
        QTest::newRow("logged out")
            << with(LoggedIn, "sv_logged_in", false) << AppState::Login << false;
        QTest::newRow("logged-in mark absent")
            << with(LoggedIn, "sv_logged_in", {}) << AppState::Login << false;
        // A present but empty sv_user still routes to Login, not to a new account.
        QTest::newRow("empty user name is a login")
            << QVariantMap{{"sv_user", ""}} << AppState::Login << false;
    }
    void firstRouteChoosesTheScreen()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(AppState::Phase, phase);
        QFETCH(bool, shortcutHeld);
        Rig rig(stored);
        QSignalSpy phaseChanged(rig.state.get(), &AppState::phaseChanged);
        // Before start() the phase is Loading; start() must change it exactly once and store
        // sv_running as true.
        QCOMPARE(rig.state->phase(), AppState::Loading);
        rig.state->start();
        QCOMPARE(rig.state->phase(), phase);
        QCOMPARE(phaseChanged.count(), 1);
        QCOMPARE(rig.shortcut.held, shortcutHeld);
        QCOMPARE(rig.disk->stored.value("sv_running"), QVariant(true));
        // Created credentials exist only on the new-account route.
        QCOMPARE(rig.state->newCredentials().has_value(), phase == AppState::NewAccount);
    }

    void firstStartCreatesOneLoginAndWaitsForContinue()
    {
        Rig rig;
        rig.state->start();
        const LoginPair created = *rig.state->newCredentials();
        QCOMPARE(rig.state->newUserName(), created.userName);
        QCOMPARE(rig.state->newPassword(), created.password);
        QCOMPARE(rig.state->account()->userName(), created.userName);
        QVERIFY(rig.diskHolds(created.userName, created.password));
        // The shortcut is not registered until the user continues past the new-account screen.
        QVERIFY(!rig.disk->log.contains("register"));

        // Leaving and re-entering the application keeps the new-account screen.
        rig.state->onApplicationStateChanged(Qt::ApplicationInactive);
        // Reactivation must not create a second login: sv_user is written only once.
        rig.state->onApplicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(rig.state->phase(), AppState::NewAccount);
        QCOMPARE(rig.disk->writesChanging("sv_user"), 1);
        QVERIFY(!rig.shortcut.held);

        rig.state->continueToHome();
        QCOMPARE(rig.state->phase(), AppState::Home);
        QVERIFY(rig.shortcut.held);
        QCOMPARE(rig.shortcut.registrations, 1);
        // Registering while held is ignored by the fake, so a count of 1 shows the shortcut was
        // never released and taken again.
        rig.state->onResumed();
        QCOMPARE(rig.state->phase(), AppState::Home);
        QCOMPARE(rig.shortcut.registrations, 1);
    }

    // The application becomes active while the first start is still storing the new login:
    // the resume waits, reads only completed writes, and no second login is made.
    void resumeDuringFirstStartWaitsForIt()
    {
        Rig rig;
        int nestedResumes = 0;
        // Activations arrive while the new login is being written.
        rig.disk->duringWrite = [&](const QVariantMap& entries) {
            // The hook acts only during the write that carries sv_salt while the disk does not
            // hold it yet, which is the first login write.
            if (!entries.contains("sv_salt") || rig.disk->stored.contains("sv_salt"))
                return;
            // The counter stops at three, so later writes do not emit again while the test is
            // still running.
            for (; nestedResumes < 3; ++nestedResumes)
                emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        };
        rig.state->start();
        QCOMPARE(nestedResumes, 3);

        QCOMPARE(rig.state->phase(), AppState::NewAccount);
        QCOMPARE(rig.disk->writesChanging("sv_user"), 1);
        QCOMPARE(rig.disk->writesChanging("sv_pass_hash"), 1);
        const LoginPair created = *rig.state->newCredentials();
        QVERIFY(rig.diskHolds(created.userName, created.password));
        // One reload, after the last write of the first start, for the coalesced resumes.
        QCOMPARE(rig.disk->log.count("read"), 1);
        const qsizetype loginWrite =
            rig.disk->log.indexOf(QRegularExpression("write .*sv_logged_in.*"));
        const qsizetype runningWrite =
            rig.disk->log.indexOf(QRegularExpression("write .*sv_running.*"));
        // Both writes must be in the log before their positions are compared with the read.
        QVERIFY(loginWrite >= 0 && runningWrite >= 0);
        QVERIFY(rig.disk->log.indexOf("read") > loginWrite);
        QVERIFY(rig.disk->log.indexOf("read") > runningWrite);
        // The store's salt equals the disk's, showing that the reload saw the finished write.
        QCOMPARE(rig.store->getString("sv_salt"), rig.disk->stored.value("sv_salt").toString());
    }

    void removedLoggedInMarkShowsLoginAtNextActivation()
    {
        Rig rig(LoggedIn);
        rig.state->start();
        QCOMPARE(rig.state->phase(), AppState::Home);
        rig.state->onApplicationStateChanged(Qt::ApplicationInactive);
        // The store is bypassed, so the phase stays Home until the next activation reads the disk.
        rig.disk->stored.remove("sv_logged_in"); // another program edits the file meanwhile
        QCOMPARE(rig.state->phase(), AppState::Home);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(rig.state->phase(), AppState::Login);
        QVERIFY(!rig.shortcut.held);
    }

    void otherLifecycleChangesAreIgnored()
    {
        Rig rig(LoggedIn);
        rig.state->start();
        rig.disk->log.clear();
        for (auto state :
             {Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationSuspended})
            emit qGuiApp->applicationStateChanged(state);
        // Inactive, hidden and suspended cause no reads or writes, so the log stays empty.
        QVERIFY(rig.disk->log.isEmpty());
    }

    void logoutReleasesAndLoginRegistersAgain()
    {
        Rig rig(LoggedIn);
        rig.state->start();
        rig.state->logout();
        QCOMPARE(rig.state->phase(), AppState::Login);
        QCOMPARE(rig.disk->stored.value("sv_logged_in"), QVariant(false));
        // Logout only sets the mark to false; the user name is kept for the login screen.
        QCOMPARE(rig.disk->stored.value("sv_user"), LoggedIn.value("sv_user"));

        QVERIFY(!rig.state->account()->verifyLogin("sv_AB2345", "wrong"));
        // Spaces around the user name are accepted, while a wrong password is refused.
        QVERIFY(rig.state->account()->verifyLogin(" sv_AB2345 ", "Pass word7"));
        rig.state->route();
        QCOMPARE(rig.state->phase(), AppState::Home);
        // Only register and release lines are kept: start registers, logout releases, and routing
        // after login registers again.
        QCOMPARE(rig.disk->log.filter(QRegularExpression("^(register|release)$")),
                 QStringList({"register", "release", "register"}));
    }

    void quitReleasesTheShortcutBeforeTheWindowGoes()
    {
        Rig rig(LoggedIn);
        rig.state->start();
        rig.disk->log.clear();
        rig.state->quit();
        // Quit stores sv_running, then releases the shortcut, then destroys the window, in that
        // exact order.
        QCOMPARE(rig.disk->log, QStringList({"write sv_running", "release", "destroy"}));
        QCOMPARE(rig.disk->stored.value("sv_running"), QVariant(false));
        // The window is gone: a late activation must not mark the run as running again.
        rig.state->onResumed();
        // A resume after quit adds nothing to the three log lines.
        QCOMPARE(rig.disk->log.size(), 3);
    }

    // A settings folder that refuses every write (read-only, full disk) never holds up the
    // screens or the end of the run: each step goes on, and the user is told why settings are
    // not kept.
    void refusedWritesNeverBlockRoutingOrQuitting_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<int>("phase");
        QTest::newRow("logged in") << LoggedIn << int(AppState::Home);
        QTest::newRow("logged out")
            << with(LoggedIn, "sv_logged_in", false) << int(AppState::Login);
        // With an empty store and every write refused, this row still expects Home.
        QTest::newRow("no login yet") << QVariantMap() << int(AppState::Home);
    }
    void refusedWritesNeverBlockRoutingOrQuitting()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(int, phase);
        Rig rig(stored);
        // Every write is refused, whatever its entries.
        rig.disk->failWhen = [](const QVariantMap&) { return true; };
        QSignalSpy message(rig.state.get(), &AppState::message);
        rig.state->start();
        QCOMPARE(int(rig.state->phase()), phase);
        QCOMPARE(rig.shortcut.held, phase == AppState::Home);
        QVERIFY(message.count() >= 1);
        QVERIFY2(message.last().at(0).toString().startsWith(
                     "Sorvani cannot save its settings file (disk full)."),
                 qPrintable(message.last().at(0).toString()));

        rig.state->onResumed();
        QCOMPARE(int(rig.state->phase()), phase);
        if (phase == AppState::Home) {
            rig.state->logout();
            // With an empty store, logout is expected to stay on Home; with a stored login it goes
            // to Login.
            QCOMPARE(rig.state->phase(), stored.isEmpty() ? AppState::Home : AppState::Login);
        }
        rig.disk->log.clear();
        rig.state->quit();
        QVERIFY(!rig.shortcut.held);
        QCOMPARE(rig.disk->log.last(), QStringLiteral("destroy"));
        // Since no write ever succeeded, the disk still holds exactly what the row seeded.
        QCOMPARE(rig.disk->stored, stored);
    }

    // Once the disk takes writes again, the next activation stores the login it could not.
    void firstLoginIsCreatedWhenTheDiskRecovers()
    {
        Rig rig;
        bool diskFull = true;
        rig.disk->failWhen = [&](const QVariantMap&) { return diskFull; };
        rig.state->start();
        // No credentials exist while the disk is full; the next resume after it recovers creates
        // them and shows the new-account screen.
        QVERIFY(!rig.state->newCredentials());
        diskFull = false;
        rig.state->onResumed();
        QCOMPARE(rig.state->phase(), AppState::NewAccount);
        const LoginPair created = *rig.state->newCredentials();
        QVERIFY(rig.diskHolds(created.userName, created.password));
    }
};

QTEST_MAIN(TestAppState)
#include "tst_appstate.moc"
