#pragma once

#include <QString>
#include <functional>

namespace sorvani::account {

// A source of independent 32-bit words, each value equally likely.
using RandomWords = std::function<quint32()>;

// The platform's cryptographically secure generator.
RandomWords systemRandomWords();

// A uniform draw from 0 to bound - 1 (bound >= 1). A word is masked down to the smallest
// power of two that covers the range and drawn again when it lands outside; folding it with
// a remainder, or scaling it, would make some values more likely than others.
quint32 uniformBelow(quint32 bound, const RandomWords& words);

// `length` characters, each drawn uniformly from `alphabet` (which must not be empty).
QString randomText(const QString& alphabet, int length, const RandomWords& words);

} // namespace sorvani::account
