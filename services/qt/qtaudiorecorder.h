#pragma once

#include "../audiorecorderservice.h"

#include <QFile>
#include <memory>

class QAudioSource;

namespace sorvani::services {

class PulseCapture;

// Records the system's default input straight into a WAV file: a placeholder header first,
// the samples as they arrive, the real header at stop. Qt Multimedia captures, except on
// Linux, where a PulseAudio connection of the recording's own does (see PulseCapture).
class QtAudioRecorder final : public AudioRecorderService {
public:
    QtAudioRecorder();
    ~QtAudioRecorder() override;

    bool hasPermission() override;
    void start(const QString& wavPath) override;
    QString stop() override;
    bool isRecording() const override;
    void setInputDevice(const QString& id) override { m_inputId = id; }

private:
    void discard();

    std::unique_ptr<QAudioSource> m_source;
    std::unique_ptr<PulseCapture> m_capture;
    QFile m_file;
    QString m_inputId; // empty: the system's default input
};

} // namespace sorvani::services
