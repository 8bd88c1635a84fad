#include "voicerecorder.h"

#include "audiorecorderservice.h"
#include "recordingfolder.h"

#include <QDir>

VoiceRecorder::VoiceRecorder(AudioRecorderService& service, std::function<QString()> folder,
                             QObject* parent)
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
    const QString path = QDir(m_folder()).filePath(FileName);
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

void VoiceRecorder::setRecording(bool recording)
{
    if (m_recording == recording)
        return;
    m_recording = recording;
    emit recordingChanged();
}
