/*
 * Builds the start and stop cues from the same two constant tones. tones() picks their order,
 * lengthMilliseconds() adds up their lengths, and samples() renders them one after the other into
 * a single buffer, fading each tone in and out on its own.
 */
#include "soundcue.h"

#include <cmath>
#include <numbers>

namespace sorvani::dictation::soundcues {

namespace {

// Long enough to remove the click of a hard edge, short against the tone.
constexpr double FadeMilliseconds = 8.0;

constexpr Tone Low{660.0, 70};
constexpr Tone High{990.0, 90};

} // namespace

std::array<Tone, 2> tones(SoundCue cue)
{
    if (cue == SoundCue::Start)
        return {Low, High};
    return {High, Low};
}

int lengthMilliseconds(SoundCue cue)
{
    int total = 0;
    for (const Tone& tone : tones(cue))
        total += tone.milliseconds;
    return total;
}

std::vector<qint16> samples(SoundCue cue, int sampleRate)
{
    std::vector<qint16> out;
    // A zero or negative rate gives an empty cue.
    if (sampleRate <= 0)
        return out;
    // This is the fade length in samples: at 48000 Hz, 8 ms gives 384 samples.
    const double fade = FadeMilliseconds * sampleRate / 1000.0;
    for (const Tone& tone : tones(cue)) {
        // For example, Low at 44100 Hz gives 70 * 44100 / 1000 = 3087 samples. The phase restarts
        // at i = 0 for each tone, and both tones are silent at the join.
        const int count = int(std::lround(double(tone.milliseconds) * sampleRate / 1000.0));
        for (int i = 0; i < count; ++i) {
            // Raised-cosine ramps at both ends of the tone.
            const double edge = std::min(double(i), double(count - 1 - i));
            const double gain =
                edge >= fade ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge / fade);
            const double wave = std::sin(2.0 * std::numbers::pi * tone.frequency * i / sampleRate);
            // gain and wave both stay within [-1, 1], so the result stays inside the qint16 range.
            out.push_back(qint16(std::lround(Peak * 32767.0 * gain * wave)));
        }
    }
    return out;
}

} // namespace sorvani::dictation::soundcues
