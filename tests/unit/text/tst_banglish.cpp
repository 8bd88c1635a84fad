/*
 * Table-driven tests of toBanglish, which writes Bengali script in Latin letters, and
 * isMostlyBengali, which decides whether Bengali units outnumber ASCII letters. The
 * transliteration rows cover the inherent vowel, conjuncts joined by virama, ya-phala, nukta
 * letters in both precomposed and decomposed form, and the other marks, digits and dandas. Other
 * rows cover text that must come through unchanged: Latin, emoji, joiners, unknown letters, lone
 * surrogates and NULs. The mostlyBengali rows show that Bengali digits count as Bengali, while
 * ASCII digits, dandas, accented Latin and emoji count for neither side, and that equal counts
 * give false.
 */
#include "banglish.h"

#include <QTest>

using namespace sorvani::text;

using namespace Qt::StringLiterals;

class TestBanglish : public QObject {
    Q_OBJECT

private slots:
    void transliterates_data()
    {
        QTest::addColumn<QString>("bengali");
        QTest::addColumn<QString>("banglish");

        // The worked examples.
        QTest::newRow("sentence with danda")
            << u"আমি আসছি, পাঁচ মিনিট লাগবে।"_s << u"ami aschi, pach minit lagbe."_s;
        QTest::newRow("two words") << u"তোমার বই"_s << u"tomar boi"_s;
        QTest::newRow("anusvara mid-word") << u"বাংলাদেশ"_s << u"bangladesh"_s;
        // Each consonant but the last keeps the inherent o, giving k-o-l-o-m.
        QTest::newRow("medial inherent vowel") << u"কলম"_s << u"kolom"_s;
        // The o of ল is dropped because the next consonant carries a vowel sign, giving bolte, not
        // bolote.
        QTest::newRow("vowel dropped before signed consonant") << u"বলতে"_s << u"bolte"_s;
        QTest::newRow("virama cluster") << u"বন্ধু"_s << u"bondhu"_s;
        QTest::newRow("word-initial cluster") << u"স্কুল"_s << u"skul"_s;
        QTest::newRow("ya-phala word-initial") << u"ত্যাগ"_s << u"tyag"_s;
        // Mid-word the ya-phala doubles the consonant before it (দ্য gives dd); at the start of a
        // word it gives "ty" instead.
        QTest::newRow("ya-phala doubles") << u"বিদ্যা"_s << u"bidda"_s;
        // At the word end the ত is doubled with no vowel after it, while স keeps its o.
        QTest::newRow("ya-phala at word end") << u"সত্য"_s << u"sott"_s;
        QTest::newRow("ya-phala then consonant") << u"সত্যবাদী"_s << u"sottobadi"_s;
        QTest::newRow("anusvara after initial") << u"রং"_s << u"rong"_s;
        QTest::newRow("khanda ta") << u"হঠাৎ"_s << u"hothat"_s;
        // A word of one consonant keeps its vowel, so ক alone is "ko", not "k".
        QTest::newRow("one consonant") << u"ক"_s << u"ko"_s;
        QTest::newRow("final consonant before danda") << u"এক।"_s << u"ek."_s;
        QTest::newRow("one-letter word before danda") << u"ক।"_s << u"ko."_s;
        QTest::newRow("bengali digits") << u"২০২৪ সাল"_s << u"2024 sal"_s;
        QTest::newRow("mixed") << u"ami ভালো আছি"_s << u"ami bhalo achi"_s;

        // Nukta letters, precomposed or decomposed, give the same result.
        QTest::newRow("precomposed rra") << u"বড়"_s << u"bor"_s;
        // The decomposed form, base letter plus U+09BC nukta, gives the same result as the
        // precomposed letter.
        QTest::newRow("decomposed rra") << u"বড\u09BC"_s << u"bor"_s;
        QTest::newRow("decomposed rha") << u"আষাঢ\u09BC"_s << u"asharh"_s;
        QTest::newRow("decomposed yya") << u"যা\u09BC য\u09BC"_s << u"ja yo"_s;
        // A nukta after a letter with no nukta form is dropped.
        QTest::newRow("nukta after another letter vanishes") << u"ক\u09BCা"_s << u"koa"_s;
        QTest::newRow("virama after a vowel vanishes") << u"আ্মি"_s << u"ami"_s;
        QTest::newRow("stray virama and nukta") << u"a\u09CD b\u09BC"_s << u"a b"_s;
        QTest::newRow("double danda") << u"শেষ॥"_s << u"shesh."_s;

        // Marks and the other vowel rules.
        QTest::newRow("candrabindu writes nothing") << u"কাঁদে"_s << u"kade"_s;
        QTest::newRow("candrabindu after initial") << u"বঁটি"_s << u"boti"_s;
        // Visarga is written h, so দুঃখ gives duhkh.
        QTest::newRow("visarga") << u"দুঃখ"_s << u"duhkh"_s;
        QTest::newRow("independent vowels")
            << u"অ আ ই ঈ উ ঊ ঋ এ ঐ ও ঔ"_s << u"o a i i u u ri e oi o ou"_s;
        QTest::newRow("vowel signs")
            << u"কা কি কী কু কূ কৃ কে কৈ কো কৌ"_s << u"ka ki ki ku ku kri ke koi ko kou"_s;
        QTest::newRow("cha and chha both ch") << u"চা ছাতা"_s << u"cha chata"_s;
        QTest::newRow("ya and yya differ") << u"যায়"_s << u"jay"_s;

        // What is not Bengali, or not in the tables, stays where it was.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("latin capitals untouched") << u"OK ভাই!"_s << u"OK bhai!"_s;
        QTest::newRow("emoji surrogate pair") << u"ঢাকা 😀 ok"_s << u"dhaka 😀 ok"_s;
        QTest::newRow("zero-width joiner in a word") << u"ভা\u200Dলো"_s << u"bha\u200Dlo"_s;
        // The taka sign is kept as it is, even though its digits are converted.
        QTest::newRow("taka sign and digits") << u"৳৫০"_s << u"৳50"_s;
        QTest::newRow("unknown letters pass") << u"ঌ ৠ ঽ ৗ"_s << u"ঌ ৠ ঽ ৗ"_s;
        // A consonant before a character outside the tables keeps its vowel, as a one-consonant
        // word does.
        QTest::newRow("consonant before unknown letter") << u"ক৳"_s << u"ko৳"_s;
        // A lone surrogate is copied through and does not break the word that comes before it.
        QTest::newRow("lone surrogate kept") << u"ক\xD800"_s << u"ko\xD800"_s;
        QTest::newRow("nul inside") << u"ক\0ক"_s << u"ko\0ko"_s;
    }
    void transliterates()
    {
        QFETCH(QString, bengali);
        QFETCH(QString, banglish);
        QCOMPARE(toBanglish(bengali), banglish);
    }

    void mostlyBengali_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mostlyBengali");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("bengali with a latin word") << u"আমি ok"_s << true;
        QTest::newRow("english with a bengali word") << u"Hello ভাই"_s << false;
        QTest::newRow("equal counts") << u"I am আমি"_s << false;
        QTest::newRow("bengali digits") << u"১২৩"_s << true;
        // ASCII digits are not counted, so one Bengali letter against no ASCII letter gives true.
        QTest::newRow("ascii digits count for neither") << u"123 ক"_s << true;
        QTest::newRow("dandas count for neither") << u"।।॥ a"_s << false;
        // Accented letters are not counted as Latin, so ক alone decides the result.
        QTest::newRow("accented latin counts for neither") << u"éàü ক"_s << true;
        QTest::newRow("emoji counts for neither") << u"😀😀 a"_s << false;
    }
    void mostlyBengali()
    {
        QFETCH(QString, text);
        QFETCH(bool, mostlyBengali);
        QCOMPARE(isMostlyBengali(text), mostlyBengali);
    }
};

QTEST_GUILESS_MAIN(TestBanglish)
#include "tst_banglish.moc"
