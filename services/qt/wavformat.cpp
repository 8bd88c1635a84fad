/*
 * Builds the 44-byte WAV header from the fixed format constants, writing each number little-endian
 * as RIFF requires.
 */
#include "wavformat.h"

#include <QtEndian>

namespace sorvani::services {

namespace {

void append32(QByteArray& bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

void append16(QByteArray& bytes, quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 2);
}

} // namespace

QByteArray WavFormat::header(quint32 dataBytes)
{
    // The bytes in one sample frame: 1 channel times 16 bits, divided by 8, gives 2, so the byte
    // rate below is 16000 x 2 = 32000.
    constexpr quint16 blockAlign = Channels * BitsPerSample / 8;
    // RIFF chunks are word aligned: an odd data chunk is followed by one pad byte.
    const quint32 padded = dataBytes + (dataBytes & 1u);
    QByteArray bytes;
    bytes.reserve(HeaderSize);
    bytes.append("RIFF", 4);
    // The RIFF size counts everything after its own first 8 bytes: 36 header bytes plus the padded
    // data. For 1001 data bytes that is 36 + 1002 = 1038.
    append32(bytes, 36 + padded);
    bytes.append("WAVE", 4);
    bytes.append("fmt ", 4);
    append32(bytes, 16);
    append16(bytes, 1); // PCM
    append16(bytes, Channels);
    append32(bytes, SampleRate);
    append32(bytes, SampleRate * blockAlign);
    append16(bytes, blockAlign);
    append16(bytes, BitsPerSample);
    bytes.append("data", 4);
    // The data chunk size stays unpadded; the pad byte counts only in the RIFF size.
    append32(bytes, dataBytes);
    return bytes;
}

} // namespace sorvani::services
