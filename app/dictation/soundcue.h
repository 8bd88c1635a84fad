#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace sorvani::dictation {

// The two short sounds around a recording: Start once the microphone really captures, Stop
// once it has stopped. Both are made here from two tones each, so nothing is shipped.
enum class SoundCue { Start, Stop };

namespace soundcues {

// Whether the cues play; absent means off.
inline const QString PreferenceKey = QStringLiteral("sv_sound_cues");

struct Tone {
    double frequency; // Hz
    int milliseconds;
};

// Rising for the start, falling for the stop, so the two are told apart without looking.
std::array<Tone, 2> tones(SoundCue cue);
int lengthMilliseconds(SoundCue cue);
// Loudest sample as a share of full scale: quiet, beside whatever else plays.
inline constexpr double Peak = 0.2;

// The cue as mono signed 16-bit samples at sampleRate. Every tone fades in and out, so the
// sound starts and ends at silence without a click.
std::vector<qint16> samples(SoundCue cue, int sampleRate);

} // namespace soundcues
} // namespace sorvani::dictation
