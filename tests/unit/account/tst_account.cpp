/*
 * Drives an Account through a QJSEngine, the way scripts reach it, over Credentials whose store
 * writes to a MemoryDisk. init builds a fresh disk, store, credentials and account before every
 * test and stores a known login. It then clears the logged-in mark, so each test starts logged
 * out. run evaluates a script and returns its value. Each test checks the script result, then
 * looks beneath it at the Credentials state and at what the disk holds.
 */
#include "account.h"
#include "memorybackend.h"
#include "preferencesstore.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

using namespace sorvani::account;
using namespace sorvani::settings;

// The account as scripts call it: results come back as values, and a settings file that
// cannot be written comes back as a thrown Error with the message for the user.
class TestAccount : public QObject {
    Q_OBJECT

    std::shared_ptr<MemoryDisk> disk;
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<Credentials> credentials;
    std::unique_ptr<Account> account;
    std::unique_ptr<QJSEngine> engine;

    // evaluate does not throw on a script error; it returns an Error value, so the text is logged
    // here and the value is still returned for the test to compare.
    QJSValue run(const QString& script)
    {
        const QJSValue result = engine->evaluate(script);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }

private slots:
    void init()
    {
        disk = std::make_shared<MemoryDisk>();
        store = std::make_unique<PreferencesStore>(std::make_unique<MemoryBackend>(disk));
        credentials = std::make_unique<Credentials>(*store);
        // The logged-in mark is cleared right after, so every test begins logged out with this
        // login.
        credentials->storeLogin(QStringLiteral("sv_AB2345"), QStringLiteral("Pass word7"));
        credentials->clearLoggedIn();
        account = std::make_unique<Account>(*credentials);
        engine = std::make_unique<QJSEngine>();
        // The account belongs to the unique_ptr; CppOwnership stops the engine's garbage collector
        // from deleting it through the wrapper made below.
        QJSEngine::setObjectOwnership(account.get(), QJSEngine::CppOwnership);
        engine->globalObject().setProperty(QStringLiteral("account"),
                                           engine->newQObject(account.get()));
    }
    void cleanup()
    {
        // The engine is destroyed first, so its wrapper never outlives the account it refers to;
        // store and credentials are replaced by the next init.
        engine.reset();
        account.reset();
    }

    void verifyLoginAnswersTrueOrFalse()
    {
        QCOMPARE(run("account.verifyLogin('sv_AB2345', 'wrong')").toBool(), false);
        QVERIFY(!credentials->isLoggedIn());
        // The spaces around the user name are trimmed before it is compared, so this still logs
        // in.
        QCOMPARE(run("account.verifyLogin(' sv_AB2345 ', 'Pass word7')").toBool(), true);
        QVERIFY(credentials->isLoggedIn());
    }

    // A settings folder that refuses writes never locks the user out: the right password
    // logs in for this run, a wrong one is still refused, and nothing reaches the disk.
    void loginWorksWhileTheDiskRefusesWrites()
    {
        const QVariantMap stored = disk->stored;
        disk->failWhen = [](const QVariantMap&) { return true; };
        QCOMPARE(run("account.verifyLogin('sv_AB2345', 'wrong')").toBool(), false);
        QVERIFY(!credentials->isLoggedIn());
        QCOMPARE(run("account.verifyLogin('sv_AB2345', 'Pass word7')").toBool(), true);
        QVERIFY(credentials->isLoggedIn());
        // The accepted login counts for this run only, while the disk keeps exactly what it held
        // before.
        QCOMPARE(disk->stored, stored);
    }

    void failedWriteReachesTheScriptAsAnError()
    {
        disk->failWhen = [](const QVariantMap&) { return true; };
        // The value of the script is that of its last expression: 'no error' if changeLogin
        // returned, the error's message if it threw.
        const QJSValue change =
            run("try { account.changeLogin('Pass word7', 'new secret', 'rahim');"
                " 'no error' } catch (error) { error.message }");
        QCOMPARE(change.toString(),
                 QStringLiteral("Sorvani cannot save its settings file (disk full)."));
    }

    void changeLoginGivesEmptyTextOrTheMessage()
    {
        QSignalSpy userNameChanged(account.get(), &Account::userNameChanged);
        // A refusal comes back as the message and emits no userNameChanged; success comes back as
        // an empty string, with the new name trimmed.
        QCOMPARE(run("account.changeLogin('wrong', 'new secret', 'rahim')").toString(),
                 QStringLiteral("Current password is wrong."));
        QCOMPARE(userNameChanged.count(), 0);
        QCOMPARE(run("account.changeLogin('Pass word7', 'নতুন পাসওয়ার্ড', ' রহিম ')").toString(),
                 QString());
        QCOMPARE(run("account.userName").toString(), QStringLiteral("রহিম"));
        QCOMPARE(userNameChanged.count(), 1);
        QVERIFY(credentials->verifyLogin(QStringLiteral("রহিম"), QStringLiteral("নতুন পাসওয়ার্ড")));
    }
};

QTEST_GUILESS_MAIN(TestAccount)
#include "tst_account.moc"
