/*
 * Builds repeatable text for the benchmarks: Bengali prose of a given length, a mixed Bengali and
 * English transcript, and a stored corrections list. Each generator seeds its own std::mt19937
 * with a fixed number, so every run yields the same text. Words are drawn from two fixed
 * vocabularies split on single spaces.
 */
#include "textcorpus.h"

#include <QStringList>
#include <random>

namespace {

QStringList bangla()
{
    return QStringLiteral(u"আমি আসছি পাঁচ মিনিট লাগবে তোমার বই বাংলাদেশ কলম বলতে বন্ধু স্কুল "
                          u"ত্যাগ বিদ্যা সত্যবাদী রং হঠাৎ এক সাল ভালো আছি কোথায় যাচ্ছ আজকে "
                          u"বাজারে গিয়েছিলাম মিরপুর নাহার ওয়াফি দুঃখ কাঁদে বড়ো রাস্তা অফিস "
                          u"খাবার পানি ঠিক আছে দেখা হবে কাল সকালে বাড়িতে ফিরব")
        .split(u' ');
}

QStringList english()
{
    return QStringLiteral(u"ok please send the file meeting today office traffic bus phone "
                          u"call later thanks Mirpur Dhanmondi road number seven price money")
        .split(u' ');
}

} // namespace

QString bengaliProse(qsizetype chars)
{
    const QStringList words = bangla();
    std::mt19937 random(7);
    QString text;
    text.reserve(chars + 64);
    int inSentence = 0;
    // The loop stops once the length reaches chars, so the text overshoots by up to one word and
    // its separator; the 64 extra reserved characters allow for that.
    while (text.size() < chars) {
        text += words[random() % words.size()];
        ++inSentence;
        // A sentence ends with the danda only after at least seven words, and then with a chance
        // of one in four.
        if (inSentence > 6 && random() % 4 == 0) {
            text += QStringLiteral(u"। ");
            inSentence = 0;
        } else {
            text += random() % 9 == 0 ? u", " : u" ";
        }
    }
    return text;
}

QString mixedTranscript(int words)
{
    const QStringList bn = bangla();
    const QStringList en = english();
    std::mt19937 random(11);
    QString text;
    for (int i = 0; i < words; ++i) {
        // About one word in four is English. Every fifteenth word is followed by a line feed
        // instead of a space, so shaping meets line breaks.
        text += random() % 4 == 0 ? en[random() % en.size()] : bn[random() % bn.size()];
        text += i % 15 == 14 ? u'\n' : u' ';
    }
    return text;
}

QString storedCorrections(int pairs)
{
    const QStringList bn = bangla();
    const QStringList en = english();
    // Words that never occur: Bangla syllables and Latin letters put together at random.
    const QString consonants = QStringLiteral(u"কখগঘচছজঝটঠডঢতথদধনপফবভমযরলশষসহ");
    const QString signs = QStringLiteral(u"াি ীুূেৈোৌ");
    std::mt19937 random(13);
    QStringList lines;
    for (int i = 0; i < pairs; ++i) {
        QString from;
        // Every tenth pair uses a real word, Bengali when i is divisible by 20 and English
        // otherwise. The rest alternate between four made-up syllables and seven random lowercase
        // letters.
        if (i % 10 == 0) {
            from = i % 20 == 0 ? bn[random() % bn.size()] : en[random() % en.size()];
        } else if (i % 2 == 0) {
            for (int k = 0; k < 4; ++k)
                from += consonants[random() % consonants.size()] +
                        QString(signs[random() % signs.size()]).trimmed();
        } else {
            for (int k = 0; k < 7; ++k)
                from += QChar(char16_t(u'a' + random() % 26));
        }
        // The appended index makes every replacement distinct, even for Bengali, which has no
        // uppercase; pair 3 "abcdefg" becomes "ABCDEFG3".
        lines += from + u'\t' + from.toUpper() + QString::number(i);
    }
    return lines.join(u'\n');
}
