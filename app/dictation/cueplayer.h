#pragma once

#include "soundcue.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QTimer>
#include <memory>

class QAudioSink;

namespace sorvani::dictation {

// Plays a sound cue on the default output. The dictation controller makes one at the first cue
// that is switched on, so a run without cues never opens an output device. A cue that starts
// while another still plays cuts the earlier one short. Playing is best effort: without an
// output device, or when the device refuses, nothing is heard and nothing is reported.
class CuePlayer {
public:
    CuePlayer();
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Returns once the sound has been handed to the output; it plays on by itself.
    void play(SoundCue cue);

    // The cue's samples in the device's format (any channel count; 8, 16, 32-bit or float
    // samples), every channel carrying the same sound. Empty for a format it cannot write.
    static QByteArray render(SoundCue cue, const QAudioFormat& format);

private:
    std::unique_ptr<QAudioSink> m_sink;
    QBuffer m_buffer;
    QByteArray m_pcm;
    // Lets go of the output a moment after the cue has ended, so that no stream is kept open
    // between dictations.
    QTimer m_release;
};

} // namespace sorvani::dictation
