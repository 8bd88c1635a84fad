// On Windows Qt uses the system's audio API and writes samples into our file on the UI
// thread; on Linux PulseCapture writes them from its own thread, and the file is not touched
// here until the capture has ended. Either way samples come in periods of a few tens of
// milliseconds, so stop() may drop the last, not yet delivered period. That is far below what a
// spoken word takes and needs no further handling.
//
// Qt 6.4 has no microphone-permission API; the desktops we run on have no permission model
// for desktop programs, so the answer is always yes.
#include "qtaudiorecorder.h"

#include "wavformat.h"

#ifdef Q_OS_LINUX
#include "../linux/pulsecapture.h"
#endif

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <stdexcept>

namespace sorvani::services {

#ifndef Q_OS_LINUX
// Only Linux records through a PulseAudio connection of its own; elsewhere m_capture stays
// empty, but the code that ends a recording still names it.
class PulseCapture {
public:
    bool complete() { return true; }
};
#endif

namespace {

#ifndef Q_OS_LINUX
QAudioFormat recordingFormat()
{
    QAudioFormat format;
    format.setSampleRate(WavFormat::SampleRate);
    format.setChannelCount(WavFormat::Channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}
#endif

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

QtAudioRecorder::QtAudioRecorder() = default;

QtAudioRecorder::~QtAudioRecorder()
{
    m_capture.reset();
    if (m_source)
        m_source->stop();
}

bool QtAudioRecorder::hasPermission()
{
    return true;
}

bool QtAudioRecorder::isRecording() const
{
    return m_source != nullptr || m_capture != nullptr;
}

void QtAudioRecorder::start(const QString& wavPath)
{
    if (isRecording())
        stop();

#ifndef Q_OS_LINUX
    QAudioDevice device = QMediaDevices::defaultAudioInput();
    for (const QAudioDevice& input : QMediaDevices::audioInputs()) {
        if (!m_inputId.isEmpty() && QString::fromUtf8(input.id()) == m_inputId)
            device = input;
    }
    if (device.isNull())
        fail(QStringLiteral("No microphone was found. Connect one and try again."));
    const QAudioFormat format = recordingFormat();
    if (!device.isFormatSupported(format))
        fail(QStringLiteral("The microphone cannot record 16 kHz mono sound."));
#endif

    m_file.setFileName(wavPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("The recording file could not be created: ") + m_file.errorString());
    if (m_file.write(WavFormat::header(0)) != WavFormat::HeaderSize) {
        const QString reason = m_file.errorString();
        discard();
        fail(QStringLiteral("The recording file could not be written: ") + reason);
    }

#ifdef Q_OS_LINUX
    try {
        m_capture = std::make_unique<PulseCapture>(m_file, m_inputId.toUtf8());
    } catch (const std::exception&) {
        discard();
        throw;
    }
#else
    m_source = std::make_unique<QAudioSource>(device, format);
    m_source->start(&m_file);
    if (m_source->error() != QAudio::NoError || m_source->state() == QAudio::StoppedState) {
        discard();
        fail(QStringLiteral("The microphone could not be opened. It may be in use by another "
                            "program."));
    }
#endif
}

QString QtAudioRecorder::stop()
{
    if (!isRecording())
        return {};
    bool complete = true;
    if (m_capture) {
        complete = m_capture->complete();
        m_capture.reset();
    } else {
        m_source->stop();
        m_source.reset();
    }

    const qint64 dataBytes = m_file.size() - WavFormat::HeaderSize;
    bool written =
        complete && dataBytes >= 0 && dataBytes <= qint64(0xFFFFFFFFu) - WavFormat::HeaderSize;
    if (written && (dataBytes & 1))
        written = m_file.seek(m_file.size()) && m_file.putChar('\0');
    written = written && m_file.seek(0) &&
              m_file.write(WavFormat::header(quint32(dataBytes))) == WavFormat::HeaderSize;
    written = written && m_file.flush();
    const QString path = m_file.fileName();
    const QString reason = m_file.errorString();
    m_file.close();
    if (!written)
        fail(QStringLiteral("The recording could not be saved: ") + reason);
    return path;
}

void QtAudioRecorder::discard()
{
    m_capture.reset();
    m_source.reset();
    m_file.close();
    m_file.remove();
}

} // namespace sorvani::services
