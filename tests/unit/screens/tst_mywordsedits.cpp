/*
 * Data-driven tests check the list edits behind the My Words page: adding typed words, removing a
 * word, and adding or removing correction pairs. Each _data slot builds rows of the current list,
 * the input, the expected list and the expected error text. The matching slot fetches a row, calls
 * the edit function and compares both the resulting list and the error text. An empty QString
 * stands for no error. English, Bangla and mixed rows pin down separators, case rules and the
 * order of entries.
 */
#include "mywordsedits.h"

#include <QTest>

using namespace sorvani::text;

// The My Words page's edits: which words and pairs are stored, and when the field shows an
// error instead.
class TestMyWordsEdits : public QObject {
    Q_OBJECT

private slots:
    void addWords_data()
    {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("error");

        // An accepted input expects an empty error string, which is what a default QString
        // compares equal to.
        const QString none;
        QTest::newRow("mixed: two entries into an empty list")
            << QStringList{} << QStringLiteral("Mirpur, নাহার") << QStringList{"Mirpur", "নাহার"}
            << none;
        QTest::newRow("English: an entry already in the list is skipped")
            << QStringList{"Mirpur", "নাহার"} << QStringLiteral("Mirpur")
            << QStringList{"Mirpur", "নাহার"} << none;
        QTest::newRow("English: the comparison is case-sensitive")
            << QStringList{"Mirpur", "নাহার"} << QStringLiteral("mirpur")
            << QStringList{"Mirpur", "নাহার", "mirpur"} << none;
        // "ওয়াফি, ওয়াফি ,নাহার" splits on the ASCII commas into three pieces, trimmed to ওয়াফি,
        // ওয়াফি, নাহার. The second ওয়াফি repeats the first and is dropped, so two words follow
        // Mirpur.
        QTest::newRow("Bangla: an entry typed twice is added once")
            << QStringList{"Mirpur"} << QStringLiteral("ওয়াফি, ওয়াফি ,নাহার")
            << QStringList{"Mirpur", "ওয়াফি", "নাহার"} << none;
        // Newlines split like commas, and the empty piece between ",," is dropped. "New Market"
        // keeps its inner space because only the ends of a piece are trimmed.
        QTest::newRow("mixed: line breaks separate, spaces inside an entry stay")
            << QStringList{} << QStringLiteral("Mirpur, Dhanmondi\nনাহার,,\nNew Market")
            << QStringList{"Mirpur", "Dhanmondi", "নাহার", "New Market"} << none;
        // The comma in this input is not the ASCII one, so nothing splits and the whole text is
        // one entry.
        QTest::newRow("Bangla: the Bengali comma is part of the word")
            << QStringList{} << QStringLiteral("ওয়াফি، নাহার") << QStringList{"ওয়াফি، নাহার"}
            << none;
        // When no piece is left after splitting and trimming, the edit carries the error and the
        // current list unchanged.
        QTest::newRow("only commas and spaces")
            << QStringList{"Mirpur"} << QStringLiteral(" , ,, ") << QStringList{"Mirpur"}
            << QStringLiteral("Type a name or word first");
        QTest::newRow("empty input") << QStringList{} << QString() << QStringList{}
                                     << QStringLiteral("Type a name or word first");
        // Only typed entries are checked against the list; duplicates already in the list are not
        // collapsed.
        QTest::newRow("duplicates loaded from the store stay as they are")
            << QStringList{"Mirpur", "নাহার", "Mirpur"} << QStringLiteral("Gulshan")
            << QStringList{"Mirpur", "নাহার", "Mirpur", "Gulshan"} << none;
    }

    void addWords()
    {
        QFETCH(QStringList, current);
        QFETCH(QString, typed);
        QFETCH(QStringList, words);
        QFETCH(QString, error);

        // Both fields are compared, because an edit that carries an error still holds a list,
        // which is the current one.
        const WordsEdit edit = addTypedWords(current, typed);
        QCOMPARE(edit.error, error);
        QCOMPARE(edit.words, words);
    }

    void removeWord_data()
    {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("words");

        // Removal compares exactly and removes every copy: both "Mirpur" go, while "mirpur"
        // differs in case and stays.
        QTest::newRow("English: every equal entry goes, other cases stay")
            << QStringList{"Mirpur", "mirpur", "নাহার", "Mirpur"} << QStringLiteral("Mirpur")
            << QStringList{"mirpur", "নাহার"};
        QTest::newRow("Bangla") << QStringList{"Mirpur", "নাহার"} << QStringLiteral("নাহার")
                                << QStringList{"Mirpur"};
        QTest::newRow("a word that is not there changes nothing")
            << QStringList{"Mirpur"} << QStringLiteral("Gulshan") << QStringList{"Mirpur"};
    }

    void removeWord()
    {
        QFETCH(QStringList, current);
        QFETCH(QString, word);
        QFETCH(QStringList, words);
        QCOMPARE(withoutWord(current, word), words);
    }

    void addCorrection_data()
    {
        using Pairs = QList<CorrectionPair>;
        QTest::addColumn<Pairs>("current");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Pairs>("corrections");
        QTest::addColumn<QString>("error");

        const QString none;
        const QString fill = QStringLiteral("Fill in both boxes");
        // The same three pairs feed several rows, including the error rows, which expect them back
        // untouched.
        const Pairs three{{"TEH", "tea"}, {"হার", "নাহার"}, {"ok", "OK"}};
        // "teh" matches "TEH" without case, so {"TEH","tea"} is removed and the new pair goes
        // last, giving হার, ok, teh.
        QTest::newRow("English: a pair with the same from in another case is replaced, new last")
            << three << QStringLiteral("teh") << QStringLiteral("the")
            << Pairs{{"হার", "নাহার"}, {"ok", "OK"}, {"teh", "the"}} << none;
        QTest::newRow("Bangla: appended after the others")
            << Pairs{{"TEH", "tea"}} << QStringLiteral("ওয়াপি") << QStringLiteral("ওয়াফি")
            << Pairs{{"TEH", "tea"}, {"ওয়াপি", "ওয়াফি"}} << none;
        QTest::newRow("mixed: same Bangla from replaces the old pair")
            << three << QStringLiteral("হার") << QStringLiteral("Nahar")
            << Pairs{{"TEH", "tea"}, {"ok", "OK"}, {"হার", "Nahar"}} << none;
        // Spaces and tabs around both boxes are trimmed before the pair is stored.
        QTest::newRow("inputs are trimmed")
            << Pairs{} << QStringLiteral("  mirpur \t") << QStringLiteral(" Mirpur ")
            << Pairs{{"mirpur", "Mirpur"}} << none;
        // The case-blind match also covers non-ASCII letters: "ärger" replaces "ÄRGER", and the
        // new pair goes after {"b","c"}.
        QTest::newRow("non-ASCII letters compare without case")
            << Pairs{{"ÄRGER", "x"}, {"b", "c"}} << QStringLiteral("ärger") << QStringLiteral("y")
            << Pairs{{"b", "c"}, {"ärger", "y"}} << none;
        QTest::newRow("empty to") << three << QStringLiteral("teh") << QString() << three << fill;
        // A from box holding only spaces counts as empty once trimmed.
        QTest::newRow("blank from")
            << three << QStringLiteral("   ") << QStringLiteral("the") << three << fill;
        QTest::newRow("both empty") << Pairs{} << QString() << QString() << Pairs{} << fill;
    }

    void addCorrection()
    {
        using Pairs = QList<CorrectionPair>;
        QFETCH(Pairs, current);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Pairs, corrections);
        QFETCH(QString, error);

        const CorrectionsEdit edit = addTypedCorrection(current, from, to);
        QCOMPARE(edit.error, error);
        QCOMPARE(edit.corrections, corrections);
    }

    // Removing matches `from` exactly: the row's own pair goes, a pair in another case stays.
    void removeCorrection()
    {
        // Unlike adding, removal here is case-sensitive, so "teh" leaves {"TEH","tea"} in place.
        const QList<CorrectionPair> pairs{{"teh", "the"}, {"TEH", "tea"}, {"হার", "নাহার"}};
        QCOMPARE(withoutCorrection(pairs, QStringLiteral("teh")),
                 (QList<CorrectionPair>{{"TEH", "tea"}, {"হার", "নাহার"}}));
        QCOMPARE(withoutCorrection(pairs, QStringLiteral("হার")),
                 (QList<CorrectionPair>{{"teh", "the"}, {"TEH", "tea"}}));
    }
};

QTEST_GUILESS_MAIN(TestMyWordsEdits)
#include "tst_mywordsedits.moc"
