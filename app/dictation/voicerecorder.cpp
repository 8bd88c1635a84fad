/*
 * Wraps the platform recorder service. startRecording() checks permission, builds and remembers
 * the path, and starts. finishRecording() clears the flag, stops the service and falls back on the
 * remembered path when the service names none. It returns a path only when a file exists there.
 */
#include "voicerecorder.h"

#include "audiorecorderservice.h"
#include "recordingfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sorvani::dictation {

VoiceRecorder::VoiceRecorder(services::AudioRecorderService& service,
                             std::function<QString()> folder, QObject* parent)
    : QObject(parent), m_service(service), m_folder(std::move(folder))
{
}

QString VoiceRecorder::defaultFolder()
{
    return recordingFolder();
}

std::optional<QString> VoiceRecorder::startRecording()
{
    if (!m_service.hasPermission())
        return PermissionMessage;
    // The folder is asked for before anything changes, so a throw here leaves the state as it was.
    const QString path = QDir(m_folder()).filePath(FileName);
    // The path is remembered before the service starts, so finishRecording can still fall back on
    // it or delete it.
    m_lastPath = path;
    m_service.start(path);
    setRecording(true);
    return std::nullopt;
}

std::optional<QString> VoiceRecorder::stopRecording()
{
    const QString path = m_service.stop();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> VoiceRecorder::finishRecording()
{
    // The flag is cleared before stopping, so it is false even when the stop throws.
    setRecording(false);
    std::optional<QString> recording;
    try {
        recording = stopRecording();
    } catch (...) {
        // A recording that could not be completed is of no use; do not leave it behind.
        if (m_lastPath)
            QFile::remove(*m_lastPath);
        throw;
    }
    if (!recording)
        recording = m_lastPath;
    // A path is returned only when the file really exists.
    if (!recording || !QFileInfo(*recording).isFile())
        return std::nullopt;
    return recording;
}

void VoiceRecorder::setRecording(bool recording)
{
    // The signal is emitted only on a real change.
    if (m_recording == recording)
        return;
    m_recording = recording;
    emit recordingChanged();
}

} // namespace sorvani::dictation
