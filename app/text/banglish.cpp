#include "banglish.h"

#include <array>

namespace sorvani::text {

namespace {

constexpr char16_t blockFirst = 0x0980;
constexpr char16_t blockLast = 0x09FF;
constexpr char16_t virama = 0x09CD;
constexpr char16_t nukta = 0x09BC;
constexpr char16_t ya = 0x09AF;
constexpr char16_t danda = 0x0964;
constexpr char16_t doubleDanda = 0x0965;

bool isBengali(char16_t c)
{
    return c >= blockFirst && c <= blockLast;
}

// Latin spellings, at most two letters; `size` 0 with `known` set is the candrabindu, which
// is written as nothing.
struct Latin {
    char16_t letters[2] = {};
    unsigned char size = 0;
    bool known = false;
};

constexpr Latin latin(const char* text)
{
    Latin result;
    result.known = true;
    while (text[result.size] != '\0')
        result.letters[result.size] = static_cast<char16_t>(text[result.size]), ++result.size;
    return result;
}

using BlockTable = std::array<Latin, blockLast - blockFirst + 1>;

struct Entry {
    char16_t code;
    const char* text;
};

template <std::size_t N> constexpr BlockTable makeTable(const Entry (&entries)[N])
{
    BlockTable table{};
    for (const Entry& entry : entries)
        table[entry.code - blockFirst] = latin(entry.text);
    return table;
}

constexpr Entry consonantEntries[] = {
    {0x0995, "k"},  {0x0996, "kh"}, {0x0997, "g"},  {0x0998, "gh"}, {0x0999, "ng"}, {0x099A, "ch"},
    {0x099B, "ch"}, {0x099C, "j"},  {0x099D, "jh"}, {0x099E, "n"},  {0x099F, "t"},  {0x09A0, "th"},
    {0x09A1, "d"},  {0x09A2, "dh"}, {0x09A3, "n"},  {0x09A4, "t"},  {0x09A5, "th"}, {0x09A6, "d"},
    {0x09A7, "dh"}, {0x09A8, "n"},  {0x09AA, "p"},  {0x09AB, "f"},  {0x09AC, "b"},  {0x09AD, "bh"},
    {0x09AE, "m"},  {0x09AF, "j"},  {0x09B0, "r"},  {0x09B2, "l"},  {0x09B6, "sh"}, {0x09B7, "sh"},
    {0x09B8, "s"},  {0x09B9, "h"},  {0x09DC, "r"},  {0x09DD, "rh"}, {0x09DF, "y"},  {0x09CE, "t"},
};

constexpr Entry vowelEntries[] = {
    {0x0985, "o"},  {0x0986, "a"}, {0x0987, "i"},  {0x0988, "i"}, {0x0989, "u"},  {0x098A, "u"},
    {0x098B, "ri"}, {0x098F, "e"}, {0x0990, "oi"}, {0x0993, "o"}, {0x0994, "ou"},
};

constexpr Entry vowelSignEntries[] = {
    {0x09BE, "a"},  {0x09BF, "i"}, {0x09C0, "i"},  {0x09C1, "u"}, {0x09C2, "u"},
    {0x09C3, "ri"}, {0x09C7, "e"}, {0x09C8, "oi"}, {0x09CB, "o"}, {0x09CC, "ou"},
};

// The two dandas of the mark table lie outside the block; they are handled in markOf.
constexpr Entry blockMarkEntries[] = {{0x0982, "ng"}, {0x0983, "h"}, {0x0981, ""}};

constexpr BlockTable consonants = makeTable(consonantEntries);
constexpr BlockTable vowels = makeTable(vowelEntries);
constexpr BlockTable vowelSigns = makeTable(vowelSignEntries);
constexpr BlockTable blockMarks = makeTable(blockMarkEntries);
constexpr Latin dandaLatin = latin(".");
constexpr Latin none{};

const Latin& lookUp(const BlockTable& table, char16_t c)
{
    return isBengali(c) ? table[c - blockFirst] : none;
}

const Latin& consonantOf(char16_t c)
{
    return lookUp(consonants, c);
}
const Latin& vowelSignOf(char16_t c)
{
    return lookUp(vowelSigns, c);
}
bool isVowelSign(char16_t c)
{
    return vowelSignOf(c).known;
}

const Latin& markOf(char16_t c)
{
    if (c == danda || c == doubleDanda)
        return dandaLatin;
    return lookUp(blockMarks, c);
}

bool isMark(char16_t c)
{
    return markOf(c).known;
}

// Letters with nukta may arrive as the base letter followed by U+09BC; the rules work on the
// precomposed letters. The three replacements cannot create one another's input, so one
// pass does what three successive ones would.
QString composeNukta(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool nuktaNext = i + 1 < text.size() && text[i + 1].unicode() == nukta;
        if (nuktaNext && (c == 0x09A1 || c == 0x09A2 || c == 0x09AF)) {
            result.append(QChar(c == 0x09A1 ? 0x09DC : c == 0x09A2 ? 0x09DD : 0x09DF));
            ++i;
        } else {
            result.append(text[i]);
        }
    }
    return result;
}

// Appends without bounds checks; the caller sized the buffer for the longest output.
class Writer {
public:
    explicit Writer(char16_t* out) : m_out(out) {}
    void put(const Latin& value)
    {
        for (unsigned char k = 0; k < value.size; ++k)
            *m_out++ = value.letters[k];
    }
    void put(char16_t c) { *m_out++ = c; }
    char16_t* position() const { return m_out; }

private:
    char16_t* m_out;
};

} // namespace

bool isMostlyBengali(QStringView text)
{
    // Surrogates are neither Bengali nor ASCII, so counting code units counts code points.
    qsizetype bengali = 0;
    qsizetype latinLetters = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (isBengali(c))
            ++bengali;
        else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            ++latinLetters;
    }
    return bengali > latinLetters;
}

QString toBanglish(QStringView input)
{
    QString composed;
    QStringView text = input;
    if (input.contains(QChar(nukta))) {
        composed = composeNukta(input);
        text = composed;
    }

    const qsizetype n = text.size();
    // Code unit 0 stands for "no character" past the end: like a real U+0000 it is neither
    // Bengali nor in any table, so every rule treats the two alike.
    auto at = [&](qsizetype k) -> char16_t { return k < n ? text[k].unicode() : 0; };
    auto wordInitial = [&](qsizetype k) { return k == 0 || !isBengali(text[k - 1].unicode()); };

    // No rule writes more than three letters per code unit it consumes (a consonant with its
    // inherent vowel, "kho").
    QString result(n * 3, Qt::Uninitialized);
    Writer out(reinterpret_cast<char16_t*>(result.data()));

    qsizetype i = 0;
    while (i < n) {
        const char16_t c = text[i].unicode();
        const char16_t next = at(i + 1);
        const Latin& consonant = consonantOf(c);
        if (!consonant.known) {
            if (const Latin& vowel = lookUp(vowels, c); vowel.known)
                out.put(vowel);
            else if (const Latin& sign = vowelSignOf(c); sign.known)
                out.put(sign);
            else if (const Latin& mark = markOf(c); mark.known)
                out.put(mark);
            else if (c >= 0x09E6 && c <= 0x09EF)
                out.put(char16_t(u'0' + (c - 0x09E6)));
            else if (c != virama && c != nukta)
                out.put(c);
            ++i;
            continue;
        }

        // What follows a consonant decides its vowel: a vowel sign replaces the inherent "o", a
        // virama removes it, and a bare consonant keeps it unless Bengali speech drops it.
        out.put(consonant);
        if (isVowelSign(next)) { // a vowel sign replaces the inherent vowel
            out.put(vowelSignOf(next));
            i += 2;
        } else if (next == virama && at(i + 2) != ya) { // virama: no vowel (a conjunct)
            i += 2;
        } else if (next == virama) {
            // Virama and ya (ya-phala): "y" after a word-initial consonant, else the
            // consonant doubled, then the vowel that follows.
            if (wordInitial(i))
                out.put(u'y');
            else
                out.put(consonant);
            const char16_t after = at(i + 3);
            if (isVowelSign(after)) {
                out.put(vowelSignOf(after));
                i += 4;
            } else {
                if (isBengali(after) && !isMark(after))
                    out.put(u'o');
                i += 3;
            }
        } else if (!isBengali(next) && !wordInitial(i)) { // word-final: the vowel is not said
            ++i;
        } else if (isMark(next) || wordInitial(i)) {
            // Before a nasal or visarga mark or a danda, and at the start of a word, the "o"
            // is said.
            out.put(u'o');
            ++i;
        } else if (consonantOf(next).known && isVowelSign(at(i + 2))) {
            // Inside a word, before a consonant that carries a vowel sign, it is dropped.
            ++i;
        } else { // otherwise inside a word the inherent vowel stays
            out.put(u'o');
            ++i;
        }
    }
    result.truncate(out.position() - reinterpret_cast<const char16_t*>(result.constData()));
    return result;
}

} // namespace sorvani::text
