/*
 * Renders a sound cue as PCM in the default output's format and plays it through a QAudioSink that
 * reads an in-memory QBuffer. play first tears down any earlier sink, then renders and starts the
 * sink. It also arms a single-shot timer that destroys the sink once the cue should have ended.
 * The sink, buffer and byte array are members because playback goes on after play returns.
 */
#include "cueplayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <cstring>

namespace sorvani::dictation {

namespace {

// Beyond the cue's own length: the output's buffering, a loaded machine.
constexpr int ReleaseMarginMs = 1000;

template <typename Sample> void put(char*& at, Sample value)
{
    // memcpy writes the sample at any alignment, in native byte order, and moves the cursor past
    // it.
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}

} // namespace

CuePlayer::CuePlayer()
{
    m_release.setSingleShot(true);
    QObject::connect(&m_release, &QTimer::timeout, [this] { m_sink.reset(); });
}

CuePlayer::~CuePlayer() = default;

void CuePlayer::play(SoundCue cue)
{
    m_release.stop();
    m_sink.reset(); // stops the earlier cue before its buffer changes
    // QBuffer::setData does nothing on an open buffer, so it is closed before new data goes in.
    m_buffer.close();

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    m_pcm = render(cue, format);
    if (m_pcm.isEmpty())
        return;
    m_buffer.setData(m_pcm);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(&m_buffer);
    // A 200 ms cue frees its sink after 1200 ms.
    m_release.start(soundcues::lengthMilliseconds(cue) + ReleaseMarginMs);
}

QByteArray CuePlayer::render(SoundCue cue, const QAudioFormat& format)
{
    const int channels = format.channelCount();
    const int width = format.bytesPerSample();
    if (channels <= 0 || width <= 0 || format.sampleRate() <= 0)
        return {};
    const std::vector<qint16> mono = soundcues::samples(cue, format.sampleRate());
    QByteArray out(qsizetype(mono.size()) * channels * width, Qt::Uninitialized);
    char* at = out.data();
    for (const qint16 sample : mono) {
        for (int channel = 0; channel < channels; ++channel) {
            switch (format.sampleFormat()) {
            case QAudioFormat::UInt8:
                // Keeps the high byte and moves zero to 128: -32768 becomes 0 and 32767 becomes
                // 255.
                put(at, quint8((sample >> 8) + 128));
                break;
            case QAudioFormat::Int16:
                put(at, sample);
                break;
            case QAudioFormat::Int32:
                // Moves the sample into the top 16 bits: 32767 becomes 2147418112.
                put(at, qint32(sample) * 65536);
                break;
            case QAudioFormat::Float:
                // Scales to -1.0 up to just under 1.0: -32768 becomes -1.0.
                put(at, float(sample) / 32768.0f);
                break;
            default:
                // An unknown sample format throws away the partly filled bytes, so play sees them
                // empty and starts no sink.
                return {};
            }
        }
    }
    return out;
}

} // namespace sorvani::dictation
