/*
 * Checks the language settings layer against a test preferences store. It covers reading the
 * stored output and spoken languages with their defaults, building recognition arguments from
 * those languages and the user's word list, loading, saving and splitting that word list, and how
 * picking an output language changes the stored spoken language. Each data-driven slot pairs a
 * _data function that adds rows with a test function that fetches them by column name and type.
 * Many checks read through store.reopen(), so the values are checked after the store is opened
 * again.
 */
#include "languagesettings.h"
#include "mywords.h"
#include "teststore.h"

#include <QTest>

using namespace sorvani::text;

using namespace Qt::StringLiterals;

using Stored = std::optional<QString>;
// Registers the optional string with Qt's meta-type system so it can be a QTest data column. An
// empty optional stands for a key never written, which is different from a stored empty string.
Q_DECLARE_METATYPE(Stored)

namespace {
// Writes the key only when the optional holds a value, so an empty optional leaves the key absent
// and the reader falls back to its default; an optional holding an empty QString is still written.
void storeIfAny(PreferencesStore& store, const QString& key, const Stored& value)
{
    if (value)
        store.setString(key, *value);
}
} // namespace

class TestLanguageSettings : public QObject {
    Q_OBJECT

private slots:
    // Rows pair what is stored under the two keys with what the readers return: absent keys give
    // the defaults en and bn-BD, while any stored string, unknown codes and the empty string
    // included, comes back unchanged.
    void languagesReadWithDefaults_data()
    {
        QTest::addColumn<Stored>("storedOutput");
        QTest::addColumn<Stored>("storedSpoken");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("first start") << Stored() << Stored() << u"en"_s << u"bn-BD"_s;
        QTest::newRow("stored values")
            << Stored(u"banglish"_s) << Stored(u"en-US"_s) << u"banglish"_s << u"en-US"_s;
        QTest::newRow("unknown values come back as stored")
            << Stored(u"bn"_s) << Stored(u"bn"_s) << u"bn"_s << u"bn"_s;
        // Because the empty string is stored rather than left absent, the readers must return it
        // instead of the defaults.
        QTest::newRow("empty strings are values, not absent")
            << Stored(QString()) << Stored(QString()) << QString() << QString();
    }
    void languagesReadWithDefaults()
    {
        QFETCH(Stored, storedOutput);
        QFETCH(Stored, storedSpoken);
        QFETCH(QString, output);
        QFETCH(QString, spoken);
        TestStore store;
        storeIfAny(*store, u"sv_language"_s, storedOutput);
        storeIfAny(*store, u"sv_speak_lang"_s, storedSpoken);
        // Output is read from the reopened store and spoken from the same handle afterwards; both
        // must see what was written before the reopen.
        QCOMPARE(OutputLanguage::read(store.reopen()), output);
        QCOMPARE(SpokenLanguage::read(*store), spoken);
    }

    // Rows show that only spoken en-US gives -l en; every other spoken value gives -l bn. -tr is
    // added only when that Bangla case meets output exactly en and the English engine flag is set.
    void recognitionArgumentsFollowTheLanguages_data()
    {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("englishEngine");
        QTest::addColumn<QStringList>("arguments");
        // The expected lists are complete argument vectors, since no words are passed and so no
        // prompt part is built.
        const QStringList bn{"-l", "bn"};
        const QStringList en{"-l", "en"};
        const QStringList bnTranslated{"-l", "bn", "-tr"};

        QTest::newRow("bangla speech, english text")
            << u"bn-BD"_s << u"en"_s << true << bnTranslated;
        QTest::newRow("bangla speech, bangla text") << u"bn-BD"_s << u"bn"_s << false << bn;
        QTest::newRow("bangla speech, banglish text") << u"bn-BD"_s << u"banglish"_s << false << bn;
        QTest::newRow("english speech, english text") << u"en-US"_s << u"en"_s << true << en;
        QTest::newRow("english speech, bangla text") << u"en-US"_s << u"bn"_s << true << en;
        QTest::newRow("english speech, banglish text") << u"en-US"_s << u"banglish"_s << true << en;
        QTest::newRow("spoken bn is bangla") << u"bn"_s << u"en"_s << true << bnTranslated;
        // Plain en is not en-US, so it counts as Bangla speech and, with English output and the
        // engine, gets translation.
        QTest::newRow("spoken en is bangla too") << u"en"_s << u"en"_s << true << bnTranslated;
        QTest::newRow("no translation without the english engine")
            << u"bn-BD"_s << u"en"_s << false << bn;
        // Output matching is case-sensitive: EN is not en, so no -tr is added even with the
        // English engine.
        QTest::newRow("output EN is not english") << u"bn-BD"_s << u"EN"_s << true << bn;
    }
    void recognitionArgumentsFollowTheLanguages()
    {
        QFETCH(QString, spoken);
        QFETCH(QString, output);
        QFETCH(bool, englishEngine);
        QFETCH(QStringList, arguments);
        // The empty word list must leave the prompt part empty, so all() equals the language part
        // alone.
        const RecognitionArguments built = recognitionArguments(spoken, output, englishEngine, {});
        QCOMPARE(built.language, arguments);
        QVERIFY(built.prompt.isEmpty());
        QCOMPARE(built.all(), arguments);
    }

    void recognitionArgumentsFromTheStore()
    {
        // A fresh store has no keys, so output defaults to en and spoken to bn-BD, which with the
        // English engine gives translation.
        TestStore store;
        // First start: Bangla speech typed in English, no words.
        QCOMPARE(recognitionArguments(*store, true).all(), QStringList({"-l", "bn", "-tr"}));

        store->setString(u"sv_language"_s, u"bn"_s);
        // The word list is stored one entry per line; the line of spaces and a tab is dropped, the
        // repeated Mirpur stays, and the words are joined with ", " into one prompt argument.
        store->setString(u"sv_my_words"_s, u"Mirpur\n \t \nনাহার\nMirpur"_s);
        // Output bn with the engine flag false gives no -tr, and all() puts the prompt after the
        // language part.
        const RecognitionArguments built = recognitionArguments(*store, false);
        QCOMPARE(built.language, QStringList({"-l", "bn"}));
        QCOMPARE(built.prompt, QStringList({"--prompt", u"Mirpur, নাহার, Mirpur"_s}));
        QCOMPARE(built.all(), QStringList({"-l", "bn", "--prompt", u"Mirpur, নাহার, Mirpur"_s}));
    }

    void promptKeepsWholeWordsInOrderWithinTheLimit()
    {
        // 200 words of 9 characters: ", " joined, 54 fit into 600 characters (54*9 + 53*2).
        QStringList words;
        for (int i = 0; i < 200; ++i)
            words << u"word%1"_s.arg(i, 5, 10, QChar(u'0'));
        // Words are taken from the front while the joined length stays within the limit: a 55th
        // word would give 55*9 + 54*2 = 603, above 600, so the list stops at 54.
        const QStringList kept = promptWords(words);
        QCOMPARE(kept, words.mid(0, 54));
        const RecognitionArguments built = recognitionArguments(u"bn-BD"_s, u"bn"_s, false, words);
        // value(1) is the joined text that follows the --prompt option.
        QVERIFY(built.prompt.value(1).size() <= PromptLimit);
        QVERIFY(built.prompt.value(1).endsWith(u"word00053"_s));

        // A word longer than the limit stops the prompt there; earlier words stay.
        QCOMPARE(promptWords({u"Mirpur"_s, QString(700, u'x'), u"নাহার"_s}),
                 QStringList{u"Mirpur"_s});
        // An empty list of words gives an empty prompt list.
        QCOMPARE(promptWords({}), QStringList());
    }

    // Rows give the stored string, the list loadMyWords returns and the string saveMyWords writes
    // back. Loading drops blank lines and trims entries but keeps duplicates, and saving keeps the
    // first of case-sensitive duplicates and joins with a line feed.
    void myWordsLoadAndSave_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QString>("savedAgain");
        QTest::newRow("blank line and duplicate")
            << u"Mirpur\n   \nনাহার\nMirpur"_s << QStringList{"Mirpur", u"নাহার"_s, "Mirpur"}
            << u"Mirpur\nনাহার"_s;
        QTest::newRow("entries trimmed, inner spaces kept")
            << u"  Dhanmondi 27 \r\n\u00A0ওয়াফি\u0085"_s << QStringList{"Dhanmondi 27", u"ওয়াফি"_s}
            << u"Dhanmondi 27\nওয়াফি"_s;
        QTest::newRow("duplicates are case-sensitive")
            << u"mirpur\nMirpur\nmirpur"_s << QStringList{"mirpur", "Mirpur", "mirpur"}
            << u"mirpur\nMirpur"_s;
        // Nothing stored and only blank lines both load as an empty list and save back as an empty
        // string.
        QTest::newRow("empty") << QString() << QStringList{} << QString();
        QTest::newRow("only blanks") << u"\n \n\t"_s << QStringList{} << QString();
    }
    void myWordsLoadAndSave()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, loaded);
        QFETCH(QString, savedAgain);
        TestStore store;
        store->setString(myWordsKey, stored);
        QCOMPARE(loadMyWords(store.reopen()), loaded);
        saveMyWords(*store, loaded);
        // The saved string is read back through a reopened store, so the save must have reached
        // the store itself.
        QCOMPARE(store.reopen().getString(myWordsKey), std::optional<QString>(savedAgain));
    }

    void myWordsSaveTrimsAndDeduplicates()
    {
        TestStore store;
        QVERIFY(loadMyWords(*store).isEmpty()); // absent: the empty list
        // Entries are trimmed before the duplicate check, so " Mirpur " and "Mirpur" become one
        // entry and "নাহার " joins "নাহার". Empty and ideographic-space-only entries are dropped,
        // and lower-case mirpur stays as a separate word.
        saveMyWords(*store, {u" Mirpur "_s, u""_s, u"নাহার"_s, u"Mirpur"_s, u"\u3000"_s,
                             u"নাহার "_s, u"mirpur"_s});
        QCOMPARE(store.reopen().getString(myWordsKey),
                 std::optional<QString>(u"Mirpur\nনাহার\nmirpur"_s));
        QCOMPARE(loadMyWords(*store), QStringList({"Mirpur", u"নাহার"_s, "mirpur"}));
    }

    // splitWordInput splits on the ASCII comma and line breaks, trims each entry and drops empty
    // ones. Unlike saving, it keeps duplicates, and other comma characters and the semicolon stay
    // inside an entry.
    void splitsTypedWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("commas and a line break")
            << u"Mirpur, Dhanmondi\nনাহার,,"_s << QStringList{"Mirpur", "Dhanmondi", u"নাহার"_s};
        QTest::newRow("only commas and spaces") << u" , ,\t,"_s << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("other commas are not separators")
            << u"Mirpur，Dhanmondi、Gulshan،Banani"_s
            << QStringList{u"Mirpur，Dhanmondi、Gulshan،Banani"_s};
        QTest::newRow("spaces inside an entry kept")
            << u"  Dhanmondi 27 , ওয়াফি "_s << QStringList{"Dhanmondi 27", u"ওয়াফি"_s};
        QTest::newRow("duplicates kept") << u"a,a"_s << QStringList{"a", "a"};
        QTest::newRow("carriage return trimmed") << u"a\r\nb"_s << QStringList{"a", "b"};
        QTest::newRow("semicolon is part of the word") << u"a;b"_s << QStringList{"a;b"};
    }
    void splitsTypedWords()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, entries);
        QCOMPARE(splitWordInput(typed), entries);
    }

    // Picking an output language stores it and moves English speech to Bangla speech when
    // the new output is not English; picking a spoken language touches nothing else.
    void outputPickCouplesSpokenLanguage_data()
    {
        // Each row gives the stored spoken value before the pick, the picked output and the spoken
        // value expected after it.
        QTest::addColumn<Stored>("spokenBefore");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<Stored>("spokenAfter");
        QTest::newRow("bangla with english speech")
            << Stored(u"en-US"_s) << u"bn"_s << Stored(u"bn-BD"_s);
        QTest::newRow("banglish with english speech")
            << Stored(u"en-US"_s) << u"banglish"_s << Stored(u"bn-BD"_s);
        QTest::newRow("english with english speech")
            << Stored(u"en-US"_s) << u"en"_s << Stored(u"en-US"_s);
        QTest::newRow("bangla with bangla speech")
            << Stored(u"bn-BD"_s) << u"bn"_s << Stored(u"bn-BD"_s);
        // With nothing stored the spoken key stays absent, so the pick does not write a default.
        QTest::newRow("bangla with nothing stored") << Stored() << u"bn"_s << Stored();
        // Only a stored en-US is moved to bn-BD; a stored bn stays as it is when the output
        // becomes banglish.
        QTest::newRow("english with other spoken value")
            << Stored(u"bn"_s) << u"banglish"_s << Stored(u"bn"_s);
    }
    void outputPickCouplesSpokenLanguage()
    {
        QFETCH(Stored, spokenBefore);
        QFETCH(QString, picked);
        QFETCH(Stored, spokenAfter);
        TestStore store;
        storeIfAny(*store, SpokenLanguage::key, spokenBefore);
        pickOutputLanguage(*store, picked);
        // The checks that follow go through the store after reopen(), so they see what the pick
        // wrote.
        store.reopen();
        QCOMPARE(store->getString(OutputLanguage::key), Stored(picked));
        QCOMPARE(store->getString(SpokenLanguage::key), spokenAfter);
    }

    void spokenPickKeepsOutput()
    {
        TestStore store;
        pickOutputLanguage(*store, u"bn"_s);
        pickSpokenLanguage(*store, u"en-US"_s);
        store.reopen();
        QCOMPARE(OutputLanguage::read(*store), u"bn"_s);
        QCOMPARE(SpokenLanguage::read(*store), u"en-US"_s);
        // Bangla output with English speech is the pair isEnglishSpeechForBanglaOutput must report
        // as true.
        QVERIFY(isEnglishSpeechForBanglaOutput(OutputLanguage::read(*store),
                                               SpokenLanguage::read(*store)));
    }
};

// Runs the slots with a non-GUI application object.
QTEST_GUILESS_MAIN(TestLanguageSettings)
#include "tst_languagesettings.moc"
