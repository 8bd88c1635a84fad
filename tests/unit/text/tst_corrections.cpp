/*
 * Tests the correction list. parseCorrections reads the stored text, one from/tab/to pair per
 * line, and formatCorrections writes it back. Lists are saved and loaded through a file-backed
 * store, and applyCorrections replaces whole words. The application rows pin down what counts as a
 * word boundary, that from is matched literally and case-insensitively with simple folding, and
 * that to is inserted as typed. They also show that matches do not overlap and that pairs run in
 * list order, each on the previous result. The last test shows that the store-based overload reads
 * the list at every call.
 */
#include "corrections.h"
#include "teststore.h"

#include <QTest>

using namespace sorvani::text;

using namespace Qt::StringLiterals;

using Pairs = QList<CorrectionPair>;
Q_DECLARE_METATYPE(CorrectionPair)

namespace QTest {
// Lets a failing QCOMPARE print a pair as "(from -> to)". QTest takes ownership of the qstrdup
// copy.
template <> char* toString(const CorrectionPair& pair)
{
    return qstrdup(qPrintable(u"("_s + pair.from + u" -> "_s + pair.to + u")"_s));
}
} // namespace QTest

class TestCorrections : public QObject {
    Q_OBJECT

private slots:
    void parsesStoredText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Pairs>("pairs");
        // "notab" has no tab. "\tbaz" loses its tab to the whole-line trim and then has none. In
        // "x\ty\tz" whatever follows a second tab is dropped.
        QTest::newRow("odd lines dropped")
            << u"  foo\tbar  \n\nnotab\n\tbaz\nx\ty\tz"_s << Pairs{{"foo", "bar"}, {"x", "y"}};
        QTest::newRow("empty") << QString() << Pairs{};
        QTest::newRow("only blank lines") << u" \n\t\n\u00A0"_s << Pairs{};
        QTest::newRow("bangla") << u"হার\tনাহার\nওয়াপি\tওয়াফি"_s
                                << Pairs{{u"হার"_s, u"নাহার"_s}, {u"ওয়াপি"_s, u"ওয়াফি"_s}};
        QTest::newRow("mixed, spaces around the tab")
            << u"teh \t the\nআমি\tami"_s << Pairs{{"teh", "the"}, {u"আমি"_s, "ami"}};
        QTest::newRow("carriage returns") << u"a\tb\r\nc\td\r"_s << Pairs{{"a", "b"}, {"c", "d"}};
        // Trimming the line strips the trailing tab and space, so "word" has no tab and is
        // dropped. Compare "a\t\tb", whose inner tab survives and gives an empty to.
        QTest::newRow("blank to has no tab left") << u"word\t \nok\tOK"_s << Pairs{{"ok", "OK"}};
        QTest::newRow("empty to between two tabs") << u"a\t\tb"_s << Pairs{{"a", ""}};
        // The to field holds only a space, which trims to empty.
        QTest::newRow("blank from between tabs") << u"x\t \t\ty"_s << Pairs{{"x", ""}};
        QTest::newRow("leading tab trimmed off the line")
            << u" \u3000 \tz\tq"_s << Pairs{{"z", "q"}};
        // U+0085 and U+FEFF are treated as white space by the trim.
        QTest::newRow("next line and bom trimmed") << u"\u0085a\tb\uFEFF"_s << Pairs{{"a", "b"}};
        QTest::newRow("inner spaces kept")
            << u"new york\tNew York"_s << Pairs{{"new york", "New York"}};
        // Duplicate from values are not merged; each is kept in place.
        QTest::newRow("duplicates keep their order")
            << u"a\t1\nb\t2\na\t3"_s << Pairs{{"a", "1"}, {"b", "2"}, {"a", "3"}};
    }
    void parsesStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(Pairs, pairs);
        QCOMPARE(parseCorrections(stored), pairs);
    }

    void formatsForStorage_data()
    {
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<QString>("stored");
        // A tab inside a field is written as a space, so the line still reads back as two fields.
        QTest::newRow("tab inside from") << Pairs{{"a\tb", "c"}} << u"a b\tc"_s;
        QTest::newRow("fields trimmed")
            << Pairs{{u"  হার "_s, u"\u00A0নাহার\n"_s}} << u"হার\tনাহার"_s;
        // Pairs whose from is empty after trimming are not written.
        QTest::newRow("empty from left out")
            << Pairs{{"", "x"}, {" \t ", "y"}, {"ok", "OK"}} << u"ok\tOK"_s;
        QTest::newRow("empty list") << Pairs{} << QString();
        QTest::newRow("order kept, no line feed at the end")
            << Pairs{{"b", "c"}, {"a", "b"}} << u"b\tc\na\tb"_s;
        QTest::newRow("line feed inside a field")
            << Pairs{{"new\nyork", "NY\nC"}} << u"new york\tNY C"_s;
    }
    void formatsForStorage()
    {
        QFETCH(Pairs, pairs);
        QFETCH(QString, stored);
        QCOMPARE(formatCorrections(pairs), stored);
    }

    // reopen() reads the file into a fresh store, so the comparisons check what reached disk. "$1"
    // and backslashes are stored as typed. Saving an empty list stores an empty string rather than
    // removing the key.
    void storeRoundTrip()
    {
        TestStore store;
        QVERIFY(loadCorrections(*store).isEmpty()); // nothing saved yet
        QVERIFY(!store->contains(correctionsKey));

        const Pairs pairs{
            {u"হার"_s, u"নাহার"_s}, {"teh", "the"}, {"a.b", "$1 \\1"}, {u"mirpur"_s, u"Mirpur"_s}};
        saveCorrections(*store, pairs);
        QCOMPARE(store.reopen().getString(correctionsKey),
                 std::optional<QString>(u"হার\tনাহার\nteh\tthe\na.b\t$1 \\1\nmirpur\tMirpur"_s));
        QCOMPARE(loadCorrections(*store), pairs);

        saveCorrections(*store, {});
        QCOMPARE(store.reopen().getString(correctionsKey), std::optional<QString>(QString()));
        QVERIFY(loadCorrections(*store).isEmpty());
    }

    void appliesAsWholeWords_data()
    {
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        const Pairs har{{u"হার"_s, u"নাহার"_s}};
        QTest::newRow("bangla word, not inside longer words")
            << har << u"হার নাহার হারে"_s << u"নাহার নাহার হারে"_s;
        QTest::newRow("bangla word at punctuation")
            << har << u"(হার), হার।"_s << u"(নাহার), নাহার।"_s;
        QTest::newRow("english any case")
            << Pairs{{"mirpur", "Mirpur"}} << u"I live in MIRPUR."_s << u"I live in Mirpur."_s;
        // "ok1" matches because a digit ends the word, while "okay" does not because a letter
        // follows.
        QTest::newRow("digit is a boundary, letter is not")
            << Pairs{{"ok", "OK"}} << u"ok1 okay"_s << u"OK1 okay"_s;
        QTest::newRow("underscore is a boundary") << Pairs{{"ok", "OK"}} << u"_ok_"_s << u"_OK_"_s;
        QTest::newRow("emoji is a boundary") << Pairs{{"ok", "OK"}} << u"ok😀"_s << u"OK😀"_s;
        // Accented letters count as letters, so neither side matches.
        QTest::newRow("accented letter is not a boundary")
            << Pairs{{"ok", "OK"}} << u"okà àok"_s << u"okà àok"_s;
        QTest::newRow("combining mark is not a boundary")
            << Pairs{{"ok", "OK"}} << u"ok\u0301 ok"_s << u"ok\u0301 OK"_s;
        // A letter outside the BMP, written as a surrogate pair, also blocks a match.
        QTest::newRow("letter beyond the BMP is not a boundary")
            << Pairs{{"ok", "OK"}} << u"𝐀ok ok𝐀 ok"_s << u"𝐀ok ok𝐀 OK"_s;
        QTest::newRow("mixed: latin pair in bangla text")
            << Pairs{{"ok", u"ঠিক"_s}} << u"আমি ok আছি"_s << u"আমি ঠিক আছি"_s;
        QTest::newRow("dot matched literally") << Pairs{{"a.b", "x"}} << u"a.b acb"_s << u"x acb"_s;
        QTest::newRow("parentheses literally") << Pairs{{"(x)", "y"}} << u"(x) x"_s << u"y x"_s;
        QTest::newRow("plus literally") << Pairs{{"a+b", "c"}} << u"a+b aab"_s << u"c aab"_s;
        QTest::newRow("pattern syntax literally")
            << Pairs{{"\\d[^]$|*?{2}", "z"}} << u"1 \\d[^]$|*?{2}"_s << u"1 z"_s;
        QTest::newRow("references in to stay as typed")
            << Pairs{{"teh", "$1 \\1 $0 \\0 ${x}"}} << u"teh"_s << u"$1 \\1 $0 \\0 ${x}"_s;
        QTest::newRow("cyrillic case folding")
            << Pairs{{u"привет"_s, "hi"}} << u"ПРИВЕТ!"_s << u"hi!"_s;
        // Simple folding maps ẞ to ß, so STRAẞE matches straße, but STRASSE does not.
        QTest::newRow("simple folding of capital sharp s")
            << Pairs{{u"straße"_s, "X"}} << u"STRAẞE STRASSE"_s << u"X STRASSE"_s;
        // The first match uses "a a" at the start, and the " a" left over cannot start another
        // match, giving "x a".
        QTest::newRow("no overlaps, left to right")
            << Pairs{{"a a", "x"}} << u"a a a"_s << u"x a"_s;
        // "a b" first becomes "b b" and then "c c".
        QTest::newRow("pairs in list order, each on the last result")
            << Pairs{{"a", "b"}, {"b", "c"}} << u"a b"_s << u"c c"_s;
        // b to c runs first, giving "a c", and then a to b gives "b c".
        QTest::newRow("reverse order goes one step")
            << Pairs{{"b", "c"}, {"a", "b"}} << u"a b"_s << u"b c"_s;
        QTest::newRow("from with spaces") << Pairs{{"new york", "New York"}}
                                          << u"NEW YORK, new yorker"_s << u"New York, new yorker"_s;
        QTest::newRow("empty text") << har << QString() << QString();
        QTest::newRow("no pairs") << Pairs{} << u"unchanged হার"_s << u"unchanged হার"_s;
        // Only the word is removed; the comma and the space after it stay.
        QTest::newRow("empty to deletes") << Pairs{{"um", ""}} << u"um, yes"_s << u", yes"_s;
        // A pair that cannot match does not stop the pairs after it.
        QTest::newRow("from with a lone surrogate matches nothing, the rest still work")
            << Pairs{{u"\xD800x"_s, "y"}, {"ok", "OK"}} << u"x ok"_s << u"x OK"_s;
        // "\0" then "1" must not become the octal escape "\01".
        QTest::newRow("nul in from") << Pairs{{u"a\0001"_s, "n"}} << u"a\0001 a\1"_s << u"n a\1"_s;
    }
    void appliesAsWholeWords()
    {
        QFETCH(Pairs, pairs);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(applyCorrections(text, pairs), expected);
    }

    // An edit takes effect at the next call, without anything to refresh.
    void readsTheStoreAtEveryCall()
    {
        // Each setString replaces the whole list, so after the third one "teh" is no longer
        // corrected and the line without a tab is ignored.
        TestStore store;
        QCOMPARE(applyCorrections(u"teh end"_s, *store), u"teh end"_s);
        store->setString(correctionsKey, u"teh\tthe"_s);
        QCOMPARE(applyCorrections(u"teh end"_s, *store), u"the end"_s);
        store->setString(correctionsKey, u"end\tEND\nbroken line"_s);
        QCOMPARE(applyCorrections(u"teh end"_s, *store), u"teh END"_s);
    }
};

QTEST_GUILESS_MAIN(TestCorrections)
#include "tst_corrections.moc"
