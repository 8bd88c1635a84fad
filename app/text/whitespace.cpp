/*
 * Classifies UTF-16 code units against a fixed white-space set, then trims the ends and collapses
 * runs inside a text. Trimming also drops U+0085; collapsing leaves it in place.
 */
#include "whitespace.h"

namespace sorvani::text {

bool isWhiteSpace(char16_t c)
{
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    // Every unit from U+0021 to U+009F is rejected here, U+0085 included.
    if (c < 0xA0)
        return false;
    switch (c) {
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool isTrimmable(char16_t c)
{
    return c == 0x0085 || isWhiteSpace(c);
}

QString trimWhiteSpace(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text[begin].unicode()))
        ++begin;
    while (end > begin && isTrimmable(text[end - 1].unicode()))
        --end;
    // When every character is trimmable, begin meets end and an empty string is returned.
    return text.sliced(begin, end - begin).toString();
}

QString collapseWhiteSpace(QStringView text)
{
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (isWhiteSpace(c.unicode())) {
            // For example "a \t\n b" gives "a b". A leading run also stays as one space, so
            // trimming comes after.
            if (!inRun)
                result.append(u' ');
            inRun = true;
        } else {
            result.append(c);
            inRun = false;
        }
    }
    return result;
}

} // namespace sorvani::text
