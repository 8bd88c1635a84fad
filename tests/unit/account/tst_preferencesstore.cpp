/*
 * Tests PreferencesStore over two backends. The real PreferencesFile, in a temporary folder,
 * covers persistence, file permissions, cleanup after an interrupted write, reload and broken
 * files. RecordingBackend counts writes and can refuse them on demand. A store reads its backend
 * when constructed and answers reads from memory afterwards. Each change is written at once, so
 * the tests compare what memory and disk hold when that write succeeds or throws PreferencesError.
 */
#include "preferencesfile.h"
#include "preferencesstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace sorvani::settings;

namespace {

// Counts writes and can be told to fail them, to show what the store does meanwhile.
class RecordingBackend final : public PreferencesBackend {
public:
    // stored is what the backend holds, writes counts successful writes, and failWrites makes each
    // write throw before anything is stored.
    QVariantMap stored;
    int writes = 0;
    bool failWrites = false;

    QVariantMap readAll() const override { return stored; }
    void writeAll(const QVariantMap& entries) override
    {
        if (failWrites)
            throw PreferencesError("disk full");
        stored = entries;
        ++writes;
    }
};

} // namespace

class TestPreferencesStore : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path() const
    {
        // A nested path, so the folders above the file do not exist until the store creates them.
        return dir.filePath(QStringLiteral("Velmora/Sorvani/preferences.json"));
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        // Creates the missing folders first, so tests can place a file where no store has written
        // yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    // All tests share one temporary folder, so the settings folder is removed before each test
    // starts.
    void init() { QDir(QFileInfo(path()).absolutePath()).removeRecursively(); }

    void emptyStoreHasNoValues()
    {
        PreferencesStore store(std::make_unique<PreferencesFile>(path()));
        // A missing key reads as nullopt for a string and as false for a bool.
        QCOMPARE(store.getString("sv_user"), std::nullopt);
        QCOMPARE(store.getBool("sv_logged_in"), false);
        QVERIFY(!QFile::exists(path())); // reading creates nothing
    }

    void valuesSurviveARestartWithTheirTypes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("english") << QStringLiteral("Mirpur");
        QTest::newRow("bangla") << QStringLiteral("নাহার\nমিরপুর");
        QTest::newRow("mixed with tab") << QStringLiteral("teh\tthe\nআমি\tami");
        // An empty string must survive too, read back as a present value rather than nullopt.
        QTest::newRow("empty") << QString();
    }
    void valuesSurviveARestartWithTheirTypes()
    {
        QFETCH(QString, text);
        {
            PreferencesStore store(std::make_unique<PreferencesFile>(path()));
            store.setString("sv_my_words", text);
            store.setBool("sv_logged_in", true);
            store.setBool("sv_running", false);
        }
        PreferencesStore again(std::make_unique<PreferencesFile>(path()));
        QCOMPARE(again.getString("sv_my_words"), std::optional<QString>(text));
        QCOMPARE(again.getBool("sv_logged_in"), true);
        QVERIFY(again.contains("sv_running"));
        QCOMPARE(again.getBool("sv_running"), false);
        // A bool is not a string and a string is not a bool.
        QCOMPARE(again.getString("sv_logged_in"), std::nullopt);
        QCOMPARE(again.getBool("sv_my_words"), false);
    }

    void otherValueTypesAreRead()
    {
        // JSON numbers and arrays come back through value() as their own types.
        writeFile(path(), "{\"sv_n\": 3, \"sv_x\": 2.5, \"sv_list\": [\"a\", \"বা\"]}");
        PreferencesStore store(std::make_unique<PreferencesFile>(path()));
        QCOMPARE(store.value("sv_n").toInt(), 3);
        QCOMPARE(store.value("sv_x").toDouble(), 2.5);
        QCOMPARE(store.value("sv_list").toStringList(), QStringList({"a", "বা"}));
    }

    void readsComeFromMemoryEvenWhenTheWriteFails()
    {
        auto backend = std::make_unique<RecordingBackend>();
        RecordingBackend& disk = *backend;
        PreferencesStore store(std::move(backend));
        disk.failWrites = true;
        // setString throws, yet memory already holds the new value while the backend holds
        // nothing.
        QVERIFY_THROWS_EXCEPTION(PreferencesError, store.setString("sv_language", "bn"));
        QCOMPARE(store.getString("sv_language"), std::optional<QString>("bn"));
        QVERIFY(disk.stored.isEmpty());
    }

    // Values that belong together are stored whole or not at all, in memory as on disk.
    void setValuesIsOneWriteOrNone_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("stored") << false;
        QTest::newRow("refused") << true;
    }
    // Unlike setString, setValues changes memory only when the write succeeds. On refusal, the old
    // values remain and sv_user stays absent. On success, one write carries the new values along
    // with the untouched sv_language.
    void setValuesIsOneWriteOrNone()
    {
        QFETCH(bool, fail);
        auto backend = std::make_unique<RecordingBackend>();
        RecordingBackend& disk = *backend;
        disk.stored = {{"sv_salt", "old"}, {"sv_pass_hash", "oldhash"}, {"sv_language", "bn"}};
        PreferencesStore store(std::move(backend));
        const QVariantMap before = disk.stored;
        const QVariantMap values{
            {"sv_salt", "new"}, {"sv_pass_hash", "newhash"}, {"sv_user", "rahim"}};
        disk.failWrites = fail;
        if (fail) {
            QVERIFY_THROWS_EXCEPTION(PreferencesError, store.setValues(values));
            QCOMPARE(disk.writes, 0);
            QCOMPARE(disk.stored, before);
            for (const QString& key : QStringList{"sv_salt", "sv_pass_hash", "sv_language"})
                QCOMPARE(store.value(key), before.value(key));
            QVERIFY(!store.contains("sv_user"));
        } else {
            store.setValues(values);
            QCOMPARE(disk.writes, 1);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                QCOMPARE(disk.stored.value(it.key()), it.value());
            QCOMPARE(disk.stored.value("sv_language"), QVariant("bn"));
        }
    }

#ifdef Q_OS_UNIX
    // The file holds the password hash: only its owner may read it, and a folder made for it
    // is closed to others too, while a folder that was already there keeps its mode.
    void fileAndNewFolderAreTheOwnersOnly()
    {
        const QFile::Permissions ownerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        const QFile::Permissions folderOwnerOnly = ownerOnly | QFile::ExeOwner | QFile::ExeUser;
        QTemporaryDir base;
        // The base folder is opened to group and others to show that a folder already there keeps
        // its mode.
        QVERIFY(QFile::setPermissions(base.path(), folderOwnerOnly | QFile::ReadOther |
                                                       QFile::ExeOther | QFile::ReadGroup |
                                                       QFile::ExeGroup));
        const QString file = base.filePath("Velmora/Sorvani/preferences.json");
        PreferencesStore store(std::make_unique<PreferencesFile>(file));
        store.setString("sv_user", "rahim");
        QCOMPARE(QFileInfo(file).permissions(), ownerOnly);
        QCOMPARE(QFileInfo(base.filePath("Velmora/Sorvani")).permissions(), folderOwnerOnly);
        QCOMPARE(QFileInfo(base.filePath("Velmora")).permissions(), folderOwnerOnly);
        QVERIFY(QFileInfo(base.path()).permissions() & QFile::ReadOther);

        // A file left readable by an older version is closed at the next write.
        QVERIFY(QFile::setPermissions(file, ownerOnly | QFile::ReadOther | QFile::ReadGroup));
        // Setting a value again rewrites the file, which is when its permissions are narrowed
        // back.
        store.setString("sv_user", "karim");
        QCOMPARE(QFileInfo(file).permissions(), ownerOnly);
    }
#endif

    // A write killed between creating its temporary file and the rename leaves that file
    // next to the settings; the next load removes it and nothing else.
    void loadRemovesTemporaryFilesOfAnInterruptedWrite()
    {
        writeFile(path(), "{\"sv_user\": \"rahim\"}");
        const QString folder = QFileInfo(path()).absolutePath();
        // Only names made of preferences.json, a dot and six characters are removed; a shorter or
        // longer suffix, or another base name, is kept.
        const QStringList leftovers{"preferences.json.aBcDeF", "preferences.json.Zq9x2k"};
        const QStringList kept{"preferences.json.bak", "preferences.json.toolongname",
                               "other.json.aBcDeF", "preferences.json"};
        for (const QString& name : leftovers + kept)
            if (name != "preferences.json")
                writeFile(folder + "/" + name, "{\"sv_user\": \"sv_AB");
        PreferencesStore store(std::make_unique<PreferencesFile>(path()));
        // The real file still loads normally alongside the leftovers.
        QCOMPARE(store.getString("sv_user"), std::optional<QString>("rahim"));
        QStringList present = QDir(folder).entryList(QDir::Files);
        present.sort();
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(present, expected);
    }

    void reloadDropsKeysRemovedElsewhere()
    {
        PreferencesStore store(std::make_unique<PreferencesFile>(path()));
        store.setBool("sv_logged_in", true);
        store.setString("sv_user", "sv_AB1234");
        // Another process rewrites the file without sv_logged_in and with a new language.
        writeFile(path(), "{\"sv_user\": \"sv_AB1234\", \"sv_language\": \"banglish\"}");
        // Until reload, memory still answers with the value it held.
        QCOMPARE(store.getBool("sv_logged_in"), true);
        store.reload();
        // After reload, memory matches the file exactly: the missing key is gone and the new one
        // is present.
        QVERIFY(!store.contains("sv_logged_in"));
        QCOMPARE(store.getString("sv_language"), std::optional<QString>("banglish"));
    }

    void unreadableFileIsReportedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("torn json") << QByteArray("{\"sv_user\": \"sv_AB12");
        QTest::newRow("not an object") << QByteArray("[\"sv_user\"]");
        // The explicit length keeps the zero byte, which would otherwise end the literal.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3);
    }
    void unreadableFileIsReportedAndLeftAlone()
    {
        QFETCH(QByteArray, content);
        writeFile(path(), content);
        try {
            PreferencesStore store(std::make_unique<PreferencesFile>(path()));
            QFAIL("a broken settings file was accepted");
        } catch (const PreferencesError& error) {
            const QString message = QString::fromStdString(error.what());
            // The message names the file in native separators and tells the user to move it.
            QVERIFY2(message.contains(QDir::toNativeSeparators(path())), qPrintable(message));
            QVERIFY2(message.contains("Move it"), qPrintable(message));
        }
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The broken file keeps its exact bytes, so loading never overwrote it.
        QCOMPARE(file.readAll(), content);
    }
};

QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferencesstore.moc"
