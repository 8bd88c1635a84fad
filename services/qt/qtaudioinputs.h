#pragma once

#include "../audioinputs.h"

#include <QMediaDevices>

namespace sorvani::services {

// The inputs Qt Multimedia records from (the recorder outside Linux), with its notice of
// devices coming and going.
class QtAudioInputs final : public AudioInputs {
public:
    QtAudioInputs();

    std::optional<QList<AudioInput>> inputs() const override;
    void setChangeHandler(Handler handler) override { m_handler = std::move(handler); }

private:
    QMediaDevices m_devices;
    Handler m_handler;
};

} // namespace sorvani::services
