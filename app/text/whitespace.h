#pragma once

#include <QString>
#include <QStringView>

namespace sorvani::text {

// The white space of transcripts, corrections and word lists. It is written out rather than
// taken from a library class, because it must be exactly this set: U+0009-U+000D, U+0020,
// U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF.
// U+0085 is removed at the ends by trimming but is not white space inside a text, and the
// information separators U+001C-U+001F are not white space at all.
bool isWhiteSpace(char16_t c);

// White space plus U+0085, removed at both ends of a text.
bool isTrimmable(char16_t c);

QString trimWhiteSpace(QStringView text);

// Every run of one or more white-space characters becomes one space " ".
QString collapseWhiteSpace(QStringView text);

} // namespace sorvani::text
