#pragma once

#include <QString>

// Records the default input into a 16 kHz mono signed 16-bit WAV file.
class AudioRecorderService {
public:
    virtual ~AudioRecorderService() = default;

    // Whether the platform lets this program use the microphone.
    virtual bool hasPermission() = 0;
    // Starts recording into wavPath; throws with a readable message when it cannot.
    virtual void start(const QString& wavPath) = 0;
    // Stops and completes the WAV file; returns its path, or an empty string when nothing
    // was recording.
    virtual QString stop() = 0;
    virtual bool isRecording() const = 0;
};
