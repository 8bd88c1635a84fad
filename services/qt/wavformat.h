#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace sorvani::services {

// The one audio format Sorvani records and whisper-cli reads: PCM, 16 kHz, mono, 16 bit.
namespace WavFormat {
inline constexpr int SampleRate = 16000;
inline constexpr int Channels = 1;
inline constexpr int BitsPerSample = 16;
inline constexpr int HeaderSize = 44;

// The canonical 44-byte RIFF/WAVE header for dataBytes bytes of samples.
QByteArray header(quint32 dataBytes);
} // namespace WavFormat

} // namespace sorvani::services
