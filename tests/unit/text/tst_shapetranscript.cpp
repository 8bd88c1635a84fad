/*
 * Checks shapeTranscript, which turns raw recognised text into the text shown to the user and an
 * optional note, given the output language, the spoken language and a preferences store holding
 * corrections. The rows pin down three stages. White space is collapsed and noise annotations are
 * dropped. The language pair decides whether Bengali script is transliterated to Latin and whether
 * englishToBanglaNote is attached. Stored correction pairs are applied both before and after
 * transliteration.
 */
#include "corrections.h"
#include "shapetranscript.h"
#include "teststore.h"

#include <QTest>

using namespace sorvani::text;

using namespace Qt::StringLiterals;

using Note = std::optional<QString>;
// Registers the optional note as a QTest data column; an empty optional means no note is expected.
Q_DECLARE_METATYPE(Note)

namespace {
// Sample sentences in Bengali script and in English, shared by the language rows.
const QString bengali = u"আমি আসছি, পাঁচ মিনিট লাগবে।"_s;
const QString english = u"I am coming, it will take five minutes."_s;
} // namespace

class TestShapeTranscript : public QObject {
    Q_OBJECT

private slots:
    void cleansWhiteSpace_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shaped");
        // Runs of white space, line breaks included, become one space, and both ends are trimmed.
        QTest::newRow("lines, blanks and tabs") << u" Hello\n\nworld\t! "_s << u"Hello world !"_s;
        QTest::newRow("bangla segments on lines")
            << u"আমি আসছি\r\nপাঁচ মিনিট\n"_s << u"আমি আসছি পাঁচ মিনিট"_s;
        QTest::newRow("mixed with no-break and ideographic spaces")
            << u"ami\u00A0\u3000 আসছি\u2028ok\u2029"_s << u"ami আসছি ok"_s;
        // The characters that count as white space include the Unicode space separators, the line
        // and paragraph separators and the byte order mark; a run of all of them still becomes one
        // space.
        QTest::newRow("every white-space character collapses")
            << u"a\t\n\v\f\r \u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007"
               u"\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000\uFEFFb"_s
            << u"a b"_s;
        QTest::newRow("byte order mark is white space")
            << u"\uFEFFa\uFEFF\uFEFFb\uFEFF"_s << u"a b"_s;
        QTest::newRow("next line kept inside")
            << u"a\u0085b  a \u0085 b"_s << u"a\u0085b a \u0085 b"_s;
        QTest::newRow("next line trimmed at the ends") << u"\u0085 \u0085a\u0085 "_s << u"a"_s;
        QTest::newRow("separators are not white space")
            << u"\u001Ca\u001D\u001E b\u001F"_s << u"\u001Ca\u001D\u001E b\u001F"_s;
        QTest::newRow("zero-width space is not white space")
            << u"a\u200Bb \u200B"_s << u"a\u200Bb \u200B"_s;
        QTest::newRow("nothing recognised") << u"\n"_s << QString();
        QTest::newRow("empty file") << QString() << QString();
        // Bracketed or parenthesised annotations and words between asterisks are dropped, and when
        // nothing else remains the result is empty.
        QTest::newRow("blank audio alone is nothing") << u"[BLANK_AUDIO]\n"_s << QString();
        QTest::newRow("only noise annotations")
            << u" (music)\n[ Silence ]\n(wind blowing) *sigh* "_s << QString();
        QTest::newRow("annotation inside speech is dropped")
            << u"Meet me [BLANK_AUDIO] at five (music)"_s << u"Meet me at five"_s;
        QTest::newRow("bengali annotation") << u"[সংগীত] আমি আসছি"_s << u"আমি আসছি"_s;
        // Brackets holding digits or punctuation are kept as speech.
        QTest::newRow("brackets with digits or punctuation are speech")
            << u"Room (4B) and [see p. 2]"_s << u"Room (4B) and [see p. 2]"_s;
    }
    void cleansWhiteSpace()
    {
        QFETCH(QString, raw);
        QFETCH(QString, shaped);
        TestStore store;
        // Output en with spoken bn-BD and an empty store leaves only the clean-up stage, so no row
        // expects a note.
        QCOMPARE(shapeTranscript(raw, u"en"_s, u"bn-BD"_s, *store),
                 (ShapedTranscript{shaped, std::nullopt}));
    }

    // The six combinations of the language card, plus stored values that are not exactly
    // the known ones.
    void languagesDecideTransliterationAndNote_data()
    {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shaped");
        QTest::addColumn<Note>("note");
        const Note none;
        // Rows below expect the note when spoken is exactly en-US and the output is not exactly
        // en, except where Bengali script was transliterated.
        const Note note = englishToBanglaNote;
        const QString banglish = u"ami aschi, pach minit lagbe."_s;

        QTest::newRow("bangla speech, english text")
            << u"bn-BD"_s << u"en"_s << english << english << none;
        QTest::newRow("bangla speech, bangla text")
            << u"bn-BD"_s << u"bn"_s << bengali << bengali << none;
        // Banglish output transliterates text that is mostly Bengali script; mostly Latin text,
        // including the Latin-led mixed row, passes through unchanged.
        QTest::newRow("bangla speech, banglish from bengali")
            << u"bn-BD"_s << u"banglish"_s << bengali << banglish << none;
        QTest::newRow("bangla speech, banglish from latin")
            << u"bn-BD"_s << u"banglish"_s << english << english << none;
        QTest::newRow("bangla speech, banglish from mixed, mostly latin")
            << u"bn-BD"_s << u"banglish"_s << u"Hello ভাই"_s << u"Hello ভাই"_s << none;
        QTest::newRow("bangla speech, banglish from mixed, mostly bengali")
            << u"bn-BD"_s << u"banglish"_s << u"আমি ok"_s << u"ami ok"_s << none;
        QTest::newRow("english speech, english text")
            << u"en-US"_s << u"en"_s << english << english << none;
        QTest::newRow("english speech, bangla text")
            << u"en-US"_s << u"bn"_s << english << english << note;
        QTest::newRow("english speech, bangla text of bengali")
            << u"en-US"_s << u"bn"_s << bengali << bengali << note;
        QTest::newRow("english speech, banglish from latin")
            << u"en-US"_s << u"banglish"_s << english << english << note;
        // Under English speech, Bengali text transliterated to banglish gets no note, unlike the
        // Latin row above.
        QTest::newRow("english speech, banglish from bengali")
            << u"en-US"_s << u"banglish"_s << bengali << banglish << none;
        // The note is attached even when nothing was recognised and the text is empty.
        QTest::newRow("english speech, nothing recognised")
            << u"en-US"_s << u"bn"_s << u" \n"_s << QString() << note;
        QTest::newRow("spoken bn counts as bangla")
            << u"bn"_s << u"bn"_s << english << english << none;
        // Spoken matching is case-sensitive: en-us is not en-US, so it counts as Bangla speech and
        // gets no note.
        QTest::newRow("spoken en-us in lower case counts as bangla")
            << u"en-us"_s << u"bn"_s << english << english << none;
        // Output matching is case-sensitive too: Banglish is neither banglish nor en, so there is
        // no transliteration and the note appears.
        QTest::newRow("output Banglish in capitals is not banglish")
            << u"en-US"_s << u"Banglish"_s << bengali << bengali << note;
        QTest::newRow("output EN in capitals is not english")
            << u"en-US"_s << u"EN"_s << english << english << note;
    }
    void languagesDecideTransliterationAndNote()
    {
        QFETCH(QString, spoken);
        QFETCH(QString, output);
        QFETCH(QString, raw);
        QFETCH(QString, shaped);
        QFETCH(Note, note);
        TestStore store;
        QCOMPARE(shapeTranscript(raw, output, spoken, *store), (ShapedTranscript{shaped, note}));
    }

    // Corrections are stored as tab-separated pairs, one per line. The rows show whole-word
    // matching (হারে is untouched) and matching on the collapsed text, so a pair can span a line
    // break. They also show a Bengali pair applied before transliteration, a Latin pair after it,
    // case-insensitive matching on English text, and chains that resolve whichever order the pairs
    // are stored in.
    void correctionsActBeforeAndAfterTransliteration_data()
    {
        QTest::addColumn<QString>("corrections");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shaped");
        QTest::newRow("bangla pair, inserted word untouched by second pass")
            << u"হার\tনাহার"_s << u"bn"_s << u"হার নাহার হারে"_s << u"নাহার নাহার হারে"_s;
        QTest::newRow("bangla pair before banglish")
            << u"আমি\tতুমি"_s << u"banglish"_s << u"আমি আসছি"_s << u"tumi aschi"_s;
        QTest::newRow("latin pair on the banglish")
            << u"aschi\tashchi"_s << u"banglish"_s << u"আমি আসছি"_s << u"ami ashchi"_s;
        QTest::newRow("english pair on english text")
            << u"mirpur\tMirpur"_s << u"en"_s << u"I live in\nMIRPUR."_s << u"I live in Mirpur."_s;
        QTest::newRow("chain in order") << u"a\tb\nb\tc"_s << u"en"_s << u"a"_s << u"c"_s;
        QTest::newRow("chain in reverse order") << u"b\tc\na\tb"_s << u"en"_s << u"a"_s << u"c"_s;
        QTest::newRow("pair across a collapsed line break")
            << u"new york\tNew York"_s << u"en"_s << u"new\n\nyork"_s << u"New York"_s;
        // A correction can turn Latin text into mostly Bengali text, which is then transliterated.
        QTest::newRow("correction can make text mostly bengali")
            << u"ok\tঠিক আছে"_s << u"banglish"_s << u"ok"_s << u"thik ache"_s;
    }
    void correctionsActBeforeAndAfterTransliteration()
    {
        QFETCH(QString, corrections);
        QFETCH(QString, output);
        QFETCH(QString, raw);
        QFETCH(QString, shaped);
        TestStore store;
        store->setString(correctionsKey, corrections);
        // Only the text is compared, so notes are not checked here; spoken is fixed at bn-BD.
        QCOMPARE(shapeTranscript(raw, output, u"bn-BD"_s, *store).text, shaped);
    }
};

QTEST_GUILESS_MAIN(TestShapeTranscript)
#include "tst_shapetranscript.moc"
