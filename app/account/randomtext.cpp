/*
 * Turns a source of 32-bit words into uniform draws below a bound and into random strings over an
 * alphabet, with randomText drawing one index per character through uniformBelow.
 */
#include "randomtext.h"

#include <QRandomGenerator>
#include <bit>
#include <stdexcept>

namespace sorvani::account {

RandomWords systemRandomWords()
{
    return [] { return QRandomGenerator::system()->generate(); };
}

quint32 uniformBelow(quint32 bound, const RandomWords& words)
{
    if (bound == 0)
        throw std::invalid_argument("uniformBelow needs a non-empty range");
    // For bound 9000, bit_ceil gives 16384 and the mask 16383, so draws 9000 to 16383 are
    // rejected. Above 2^31, bit_ceil would overflow, so all bits are kept.
    const quint32 mask = bound > (1u << 31) ? ~0u : std::bit_ceil(bound) - 1;
    for (;;) {
        const quint32 value = words() & mask;
        if (value < bound)
            return value;
    }
}

QString randomText(const QString& alphabet, int length, const RandomWords& words)
{
    if (alphabet.isEmpty())
        throw std::invalid_argument("randomText needs a non-empty alphabet");
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(alphabet.at(uniformBelow(quint32(alphabet.size()), words)));
    return text;
}

} // namespace sorvani::account
