#include "credentials.h"
#include "languagechoice.h"
#include "mywordslists.h"
#include "mywordsrules.h"
#include "preferencesfile.h"
#include "preferencesstore.h"
#include "selectedengineinfo.h"
#include "storedusername.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace sorvani::engines;
using namespace sorvani::settings;
using namespace sorvani::shell;
using namespace sorvani::text;

namespace {

// Keeps what the real file holds, but refuses writes while `failing` is set.
class FlakyBackend final : public PreferencesBackend {
public:
    explicit FlakyBackend(QString path, bool* failing) : m_file(std::move(path)), m_failing(failing)
    {
    }
    QVariantMap readAll() const override { return m_file.readAll(); }
    void writeAll(const QVariantMap& entries) override
    {
        if (*m_failing)
            throw PreferencesError("No space left on device");
        m_file.writeAll(entries);
    }

private:
    PreferencesFile m_file;
    bool* m_failing;
};

} // namespace

// The state objects behind the home screen, the language card and the My Words page, over a
// real preferences file: what they show, what they store, and what a reopened store reads.
class TestScreenState : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    bool m_failing = false;

    QString path() const { return m_dir.filePath(QStringLiteral("preferences.json")); }
    std::unique_ptr<PreferencesStore> m_store;
    PreferencesStore& store() { return *m_store; }
    // The next start of the program: the file read into a fresh store.
    PreferencesStore reopened() const
    {
        return PreferencesStore(std::make_unique<PreferencesFile>(path()));
    }

private slots:
    void init()
    {
        QFile::remove(path());
        m_failing = false;
        m_store =
            std::make_unique<PreferencesStore>(std::make_unique<FlakyBackend>(path(), &m_failing));
    }

    void languageDefaults()
    {
        LanguageChoice choice;
        choice.setStore(&store());
        QCOMPARE(choice.outputLanguage(), QStringLiteral("en"));
        QCOMPARE(choice.spokenLanguage(), QStringLiteral("bn-BD"));
        QCOMPARE(choice.saveError(), QString());
    }

    // Picking Bangla output while English is spoken stores both, output first; picking English
    // speech afterwards keeps the Bangla output.
    void languageCoupling()
    {
        store().setString(QStringLiteral("sv_speak_lang"), QStringLiteral("en-US"));
        LanguageChoice choice;
        choice.setStore(&store());
        QSignalSpy output(&choice, &LanguageChoice::outputLanguageChanged);
        QSignalSpy spoken(&choice, &LanguageChoice::spokenLanguageChanged);

        choice.pickOutputLanguage(QStringLiteral("bn"));
        QCOMPARE(choice.outputLanguage(), QStringLiteral("bn"));
        QCOMPARE(choice.spokenLanguage(), QStringLiteral("bn-BD"));
        QCOMPARE(output.count(), 1);
        QCOMPARE(spoken.count(), 1);
        QCOMPARE(reopened().getString(QStringLiteral("sv_language")), QStringLiteral("bn"));
        QCOMPARE(reopened().getString(QStringLiteral("sv_speak_lang")), QStringLiteral("bn-BD"));

        choice.pickSpokenLanguage(QStringLiteral("en-US"));
        QCOMPARE(choice.outputLanguage(), QStringLiteral("bn"));
        QCOMPARE(choice.spokenLanguage(), QStringLiteral("en-US"));
        QCOMPARE(output.count(), 1);
        QCOMPARE(reopened().getString(QStringLiteral("sv_speak_lang")), QStringLiteral("en-US"));

        // English output leaves English speech alone.
        choice.pickOutputLanguage(QStringLiteral("en"));
        QCOMPARE(choice.spokenLanguage(), QStringLiteral("en-US"));
    }

    // A value stored by another part of the program, or read back from the file on a reload,
    // shows at once with one notification; other keys and refreshes notify nothing.
    void languageFollowsTheStore()
    {
        LanguageChoice choice;
        choice.setStore(&store());
        QSignalSpy output(&choice, &LanguageChoice::outputLanguageChanged);
        store().setString(QStringLiteral("sv_language"), QStringLiteral("banglish"));
        QCOMPARE(choice.outputLanguage(), QStringLiteral("banglish"));
        QCOMPARE(output.count(), 1);
        store().setBool(QStringLiteral("sv_running"), true);
        choice.refresh();
        QCOMPARE(output.count(), 1);

        PreferencesStore other(std::make_unique<PreferencesFile>(path()));
        other.setString(QStringLiteral("sv_language"), QStringLiteral("bn"));
        store().reload();
        QCOMPARE(choice.outputLanguage(), QStringLiteral("bn"));
        QCOMPARE(output.count(), 2);

        // A store taken away is no longer followed.
        choice.setStore(nullptr);
        store().setString(QStringLiteral("sv_language"), QStringLiteral("en"));
        QCOMPARE(choice.outputLanguage(), QStringLiteral("bn"));
    }

    // A write that fails is said on the card; the value still applies to this run.
    void languageWriteFailure()
    {
        LanguageChoice choice;
        choice.setStore(&store());
        m_failing = true;
        choice.pickOutputLanguage(QStringLiteral("banglish"));
        QCOMPARE(choice.saveError(), QStringLiteral("Not saved: No space left on device"));
        QCOMPARE(choice.outputLanguage(), QStringLiteral("banglish"));
        m_failing = false;
        choice.pickOutputLanguage(QStringLiteral("bn"));
        QCOMPARE(choice.saveError(), QString());
        QCOMPARE(reopened().getString(QStringLiteral("sv_language")), QStringLiteral("bn"));
    }

    // The page reads both lists when it opens, as stored (duplicates included), and stores
    // each change at once in the stored formats.
    void wordListsStoreAtOnce()
    {
        store().setString(QStringLiteral("sv_my_words"),
                          QStringLiteral("Mirpur\n  \nনাহার\nMirpur"));
        store().setString(QStringLiteral("sv_corrections"), QStringLiteral("TEH\ttea\nহার\tনাহার"));
        MyWordsLists lists;
        lists.setStore(&store());
        QCOMPARE(lists.words(), (QStringList{"Mirpur", "নাহার", "Mirpur"}));
        QCOMPARE(MyWordsRules::fromVariant(lists.corrections()),
                 (QList<CorrectionPair>{{"TEH", "tea"}, {"হার", "নাহার"}}));

        QSignalSpy words(&lists, &MyWordsLists::wordsChanged);
        QCOMPARE(lists.saveWords({"Mirpur", "নাহার", "mirpur"}), QString());
        QCOMPARE(words.count(), 1);
        QCOMPARE(reopened().getString(QStringLiteral("sv_my_words")),
                 QStringLiteral("Mirpur\nনাহার\nmirpur"));

        QSignalSpy corrections(&lists, &MyWordsLists::correctionsChanged);
        const QList<CorrectionPair> pairs{{"হার", "নাহার"}, {"teh", "the"}};
        QCOMPARE(lists.saveCorrections(MyWordsRules::toVariant(pairs)), QString());
        QCOMPARE(corrections.count(), 1);
        QCOMPARE(reopened().getString(QStringLiteral("sv_corrections")),
                 QStringLiteral("হার\tনাহার\nteh\tthe"));

        QCOMPARE(lists.saveCorrections({}), QString());
        QCOMPARE(reopened().getString(QStringLiteral("sv_corrections")), QString());
        QCOMPARE(lists.corrections(), QVariantList());
    }

    void wordListWriteFailure()
    {
        MyWordsLists lists;
        lists.setStore(&store());
        m_failing = true;
        QCOMPARE(lists.saveWords({"Mirpur"}), QStringLiteral("Not saved: No space left on device"));
        QCOMPARE(lists.words(), QStringList{"Mirpur"});
        const QList<CorrectionPair> pairs{{"teh", "the"}};
        QCOMPARE(lists.saveCorrections(MyWordsRules::toVariant(pairs)),
                 QStringLiteral("Not saved: No space left on device"));
        QVERIFY(!reopened().contains(QStringLiteral("sv_my_words")));
    }

    void selectedEngine_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");

        QTest::newRow("nothing stored")
            << QString() << QString() << QStringLiteral("English speech engine") << 466;
        QTest::newRow("Bangla speech, Bangla text")
            << "bn"
            << "bn-BD" << QStringLiteral("Bangla speech engine") << 424;
        QTest::newRow("Bangla speech, Banglish")
            << "banglish" << QString() << QStringLiteral("Bangla speech engine") << 424;
        QTest::newRow("English speech, Bangla text")
            << "bn"
            << "en-US" << QStringLiteral("English speech engine") << 466;
    }

    // The set-up card names the engine that the stored languages select, followed as they
    // change.
    void selectedEngine()
    {
        QFETCH(QString, output);
        QFETCH(QString, spoken);
        QFETCH(QString, name);
        QFETCH(int, size);

        SelectedEngineInfo engine;

        engine.setStore(&store());
        QSignalSpy changed(&engine, &SelectedEngineInfo::changed);
        QVariantMap languages;
        if (!output.isEmpty())
            languages.insert(QStringLiteral("sv_language"), output);
        if (!spoken.isEmpty())
            languages.insert(QStringLiteral("sv_speak_lang"), spoken);
        store().setValues(languages);
        QCOMPARE(engine.displayName(), name);
        QCOMPARE(engine.sizeMb(), size);
        QCOMPARE(changed.count(), name == QStringLiteral("English speech engine") ? 0 : 1);
    }

    void userName()
    {
        StoredUserName user;
        user.setStore(&store());
        QCOMPARE(user.name(), QString());
        QSignalSpy changed(&user, &StoredUserName::nameChanged);
        store().setString(QStringLiteral("sv_user"), QStringLiteral("sv_AB1234"));
        user.refresh();
        QCOMPARE(user.name(), QStringLiteral("sv_AB1234"));
        QCOMPARE(changed.count(), 1);

        // A changed login stores the name with the salt and hash in one write.
        sorvani::account::Credentials(store()).storeLogin(QStringLiteral("rahim"),
                                                          QStringLiteral("secret 12"));
        QCOMPARE(user.name(), QStringLiteral("rahim"));
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestScreenState)
#include "tst_screenstate.moc"
