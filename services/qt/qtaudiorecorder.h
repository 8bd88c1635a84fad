#pragma once

#include "../audiorecorderservice.h"

#include <QFile>
#include <memory>

class QAudioSource;

namespace sorvani::services {

// Records the system's default input with Qt Multimedia straight into a WAV file: a
// placeholder header first, the samples as they arrive, the real header at stop.
class QtAudioRecorder final : public AudioRecorderService {
public:
    QtAudioRecorder();
    ~QtAudioRecorder() override;

    bool hasPermission() override;
    void start(const QString& wavPath) override;
    QString stop() override;
    bool isRecording() const override;

private:
    void discard();

    std::unique_ptr<QAudioSource> m_source;
    QFile m_file;
};

} // namespace sorvani::services
