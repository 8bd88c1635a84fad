#pragma once

#include "audiorecorderservice.h"
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace sorvani::dictation {

// The microphone side of a dictation: one recorder of the platform service, the recording
// flag and the path of the last recording. The flag is set by a successful start and cleared
// just before the recording is stopped.
class VoiceRecorder : public QObject {
    Q_OBJECT
public:
    static inline const QString FileName = QStringLiteral("sv_voice.wav");
    static inline const QString PermissionMessage =
        QStringLiteral("Please allow microphone access for Sorvani.");

    // folder gives the directory for the recording and throws when there is none.
    explicit VoiceRecorder(services::AudioRecorderService& service,
                           std::function<QString()> folder = defaultFolder,
                           QObject* parent = nullptr);

    // None once recording has started; the permission message when the platform refuses.
    // Throws when there is no folder (nothing changed) or the service cannot start (the last
    // path is already set; the flag stays false).
    std::optional<QString> startRecording();
    // The completed file's path as the service gives it, or none.
    std::optional<QString> stopRecording();
    // Ends a recording for good: clears the flag, stops the service and returns the file to
    // transcribe, or none when no file was written. A recording that could not be completed
    // is deleted before the error propagates.
    std::optional<QString> finishRecording();

    bool isRecording() const { return m_recording; }
    void setRecording(bool recording);
    const std::optional<QString>& lastPath() const { return m_lastPath; }

    static QString defaultFolder();

signals:
    void recordingChanged();

private:
    services::AudioRecorderService& m_service;
    std::function<QString()> m_folder;
    bool m_recording = false;
    std::optional<QString> m_lastPath;
};

} // namespace sorvani::dictation
