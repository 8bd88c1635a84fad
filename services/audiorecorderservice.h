#pragma once

#include <QString>

namespace sorvani::services {

// Records the default input (or the one chosen) into a 16 kHz mono signed 16-bit PCM WAV
// file. One instance per process; all calls come from the UI thread, one at a time.
class AudioRecorderService {
public:
    virtual ~AudioRecorderService() = default;

    // Whether the platform lets this program use the microphone. Desktops without a
    // permission model always answer true.
    virtual bool hasPermission() = 0;
    // Starts recording into wavPath, replacing any file there. Returns once audio is being
    // captured; throws std::runtime_error with a message meant for the user when it cannot
    // (no input device, device busy, file not writable). A recording already running is
    // stopped and completed first.
    virtual void start(const QString& wavPath) = 0;
    // Stops and completes the WAV file: when this returns, the header is final. Returns the
    // file's path, or an empty string when nothing was recording.
    virtual QString stop() = 0;
    virtual bool isRecording() const = 0;
    // The input the next recording starts from, by the id the system's list of inputs gives
    // it; empty for the system's default. A recorder that cannot choose takes the default.
    virtual void setInputDevice(const QString& id) { static_cast<void>(id); }
};

} // namespace sorvani::services
