// libFuzzer target over the text rules: toBanglish and isMostlyBengali, the corrections
// storage format, applyCorrections through the store (with its compiled-expression cache)
// and the whole of shapeTranscript. Built with clang and address + undefined-behaviour
// sanitizers; besides crashes it stops on a broken invariant (abort).
//
// Input layout: byte 0 picks the languages (bits 0-2) and how the text bytes are decoded
// (bits 3-4), byte 1 where the bytes of the stored corrections end and the transcript's begin.
#include "banglish.h"
#include "corrections.h"
#include "nonspeech.h"
#include "memorypreferences.h"
#include "preferencesstore.h"
#include "shapetranscript.h"
#include "whitespace.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace sorvani::settings;
using namespace sorvani::text;

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

enum class Encoding { utf8, utf16, bengaliBytes };

// Characters that Bengali text meets besides its own block, for the Bengali byte encoding.
constexpr char16_t otherUnits[] = {
    u' ',   u'\t',  u'\n',  u'\r',  u'a',   u'Z',   u'0',   u'.',   u',',   u'_',   u'$',
    u'\\',  u'(',   u'\0',  0x0964, 0x0965, 0x200C, 0x200D, 0x0085, 0x00A0, 0x2028, 0x3000,
    0xFEFF, 0x001C, 0x0301, 0x00E9, 0xD835, 0xDC00, 0xD83D, 0xDE00, 0xFFFD, 0x1E9E,
};

// UTF-8 as the transcriber decodes whisper-cli's file; raw UTF-16, which can also carry
// lone surrogates and NULs; or one code unit per byte, mostly from the Bengali block, so that
// random bytes make dense Bengali clusters rather than a rare letter among ASCII.
QString decode(const uint8_t* data, size_t size, Encoding encoding)
{
    if (encoding == Encoding::utf8)
        return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString text;
    if (encoding == Encoding::utf16) {
        for (size_t i = 0; i + 1 < size; i += 2)
            text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
        return text;
    }
    constexpr size_t others = sizeof otherUnits / sizeof otherUnits[0];
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        text.append(QChar(b < 0x80 ? char16_t(0x0980 + b) : otherUnits[(b - 0x80) % others]));
    }
    return text;
}

bool hasBengaliBlockOrDanda(const QString& text)
{
    for (const QChar c : text) {
        if ((c.unicode() >= 0x0980 && c.unicode() <= 0x09FF) || c == u'\u0964' || c == u'\u0965')
            return true;
    }
    return false;
}

void fuzzBanglish(const QString& text)
{
    const QString latin = toBanglish(text);
    isMostlyBengali(text);
    check(latin.size() <= 3 * text.size(), "toBanglish writes at most three letters per unit");
    if (!hasBengaliBlockOrDanda(text))
        check(latin == text, "toBanglish leaves text without Bengali alone");
    check(!hasBengaliBlockOrDanda(latin) || hasBengaliBlockOrDanda(text),
          "toBanglish writes no Bengali of its own");
}

void fuzzStorageFormat(const QString& stored)
{
    const QList<CorrectionPair> pairs = parseCorrections(stored);
    QList<CorrectionPair> lasting;
    for (const CorrectionPair& pair : pairs) {
        check(!pair.from.isEmpty(), "a loaded pair has a from");
        check(!pair.from.contains(u'\t') && !pair.to.contains(u'\t'), "no tab in a field");
        check(!pair.from.contains(u'\n') && !pair.to.contains(u'\n'), "no line feed in a field");
        check(trimWhiteSpace(pair.from) == pair.from && trimWhiteSpace(pair.to) == pair.to,
              "fields are trimmed");
        // A pair whose `to` is empty is written as "from\t", which reads back as nothing.
        if (!pair.to.isEmpty())
            lasting.append(pair);
    }
    check(parseCorrections(formatCorrections(pairs)) == lasting, "storage round trip");
}

// Each pair can make the text at most |to|/|from| times longer, and the pairs act on each
// other's output, so a list like (a, "a a"), (a, "a a"), ... doubles the text per pair. That
// is what the rules say for such a list; the fuzzer leaves out the inputs that would only
// measure it, and still fuzzes their parsing.
bool growsTooMuch(const QString& raw, const QList<CorrectionPair>& pairs)
{
    double length = std::max<double>(1, raw.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (const CorrectionPair& pair : pairs) {
            length *= std::max<double>(1, double(pair.to.size()) / double(pair.from.size()));
            if (length > 100000)
                return true;
        }
    }
    return false;
}

void fuzzShaping(const QString& stored, const QString& raw, const QString& output,
                 const QString& spoken)
{
    QVariantMap entries;
    entries.insert(correctionsKey, stored);
    PreferencesStore store(std::make_unique<MemoryPreferences>(entries));
    const ShapedTranscript shaped = shapeTranscript(raw, output, spoken, store);
    applyCorrections(raw, store);

    const QString cleaned = trimWhiteSpace(collapseWhiteSpace(removeNonSpeechTags(raw)));
    check(cleaned.size() <= raw.size(), "cleaning never lengthens");
    if (loadCorrections(store).isEmpty()) {
        const bool transliterate = output == u"banglish" && isMostlyBengali(cleaned);
        check(shaped.text == (transliterate ? toBanglish(cleaned) : cleaned),
              "without corrections shaping is clean-up and transliteration only");
        check(shaped.note.has_value() == (!transliterate && output != u"en" && spoken == u"en-US"),
              "note only for English speech with Bangla output");
    }
    // Edits apply at the next call: an emptied list leaves the text alone.
    store.setString(correctionsKey, QString());
    check(applyCorrections(cleaned, store) == cleaned, "no corrections, no change");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const QStringList outputs{"en", "bn", "banglish", "Banglish"};
    static const QStringList spokens{"bn-BD", "en-US"};
    const uint8_t mode = data[0];
    const size_t split = (size - 2) * data[1] / 255;
    const Encoding encoding = (mode & 0x18) == 0      ? Encoding::utf8
                              : (mode & 0x18) == 0x08 ? Encoding::utf16
                                                      : Encoding::bengaliBytes;
    const QString stored = decode(data + 2, split, encoding);
    const QString raw = decode(data + 2 + split, size - 2 - split, encoding);

    fuzzBanglish(raw);
    fuzzStorageFormat(stored);
    if (!growsTooMuch(raw, parseCorrections(stored)))
        fuzzShaping(stored, raw, outputs[mode & 0x03], spokens[(mode >> 2) & 0x01]);
    return 0;
}
