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
    QString path() const { return dir.filePath(QStringLiteral("Velmora/Sorvani/preferences.json")); }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init() { QFile::remove(path()); }

    void emptyStoreHasNoValues()
    {
        PreferencesStore store(std::make_unique<PreferencesFile>(path()));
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
        QVERIFY_THROWS_EXCEPTION(PreferencesError, store.setString("sv_language", "bn"));
        QCOMPARE(store.getString("sv_language"), std::optional<QString>("bn"));
        QVERIFY(disk.stored.isEmpty());
    }

    void reloadDropsKeysRemovedElsewhere()
    {
        PreferencesStore store(std::make_unique<PreferencesFile>(path()));
        store.setBool("sv_logged_in", true);
        store.setString("sv_user", "sv_AB1234");
        // Another process rewrites the file without sv_logged_in and with a new language.
        writeFile(path(), "{\"sv_user\": \"sv_AB1234\", \"sv_language\": \"banglish\"}");
        QCOMPARE(store.getBool("sv_logged_in"), true);
        store.reload();
        QVERIFY(!store.contains("sv_logged_in"));
        QCOMPARE(store.getString("sv_language"), std::optional<QString>("banglish"));
    }

    void unreadableFileIsReportedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("torn json") << QByteArray("{\"sv_user\": \"sv_AB12");
        QTest::newRow("not an object") << QByteArray("[\"sv_user\"]");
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
            QVERIFY2(message.contains(QDir::toNativeSeparators(path())), qPrintable(message));
            QVERIFY2(message.contains("Move it"), qPrintable(message));
        }
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
};

QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferencesstore.moc"
