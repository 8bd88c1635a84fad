#pragma once

#include <QString>
#include <QStringView>

namespace sorvani::text {

// Whether a transcript is mainly Bengali: more code points of the Bengali block U+0980-U+09FF
// than ASCII letters. Dandas, punctuation, ASCII digits and accented Latin letters count
// towards neither side; equal counts give false.
bool isMostlyBengali(QStringView text);

// Bengali script in Latin letters ("আমি আসছি" -> "ami aschi"), letter by letter with context
// rules for the inherent vowel, the virama and the ya-phala. Everything that is not Bengali
// is copied unchanged; the result is lower case wherever the input was Bengali.
QString toBanglish(QStringView text);

} // namespace sorvani::text
