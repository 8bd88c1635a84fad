#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace sorvani::services {

// A microphone as the system names it: the id the recorder takes, and the name people know.
struct AudioInput {
    QString id;
    QString description;
    bool operator==(const AudioInput&) const = default;
};

// The system's microphones, following devices as they are plugged in and out. Monitors of
// outputs (what the speakers play) are not microphones and are left out.
class AudioInputs {
public:
    using Handler = std::function<void()>;

    virtual ~AudioInputs() = default;

    // The microphones now, in the system's order; none until the system has answered once.
    virtual std::optional<QList<AudioInput>> inputs() const = 0;
    // handler runs on the UI thread whenever the list has changed; one handler at a time.
    virtual void setChangeHandler(Handler handler) = 0;
};

} // namespace sorvani::services
