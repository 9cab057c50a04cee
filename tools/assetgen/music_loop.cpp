/*
 * Mixes sounds into circular buses and renders them as a loop that repeats without a gap. Place
 * feeds the dry and reverb send buses, PlaceOrgan feeds a separate mono bus, and Finish joins them
 * by way of RotarySpeaker and LoopReverb. All placing has to come before the Finish call that
 * should contain it.
 */
#include "tools/assetgen/music_loop.h"

#include <algorithm>
#include <cmath>

namespace assetgen::music {

using audio::kSampleRate;
using audio::SinCycles;

// All buses get the same length, which the shared frame index relies on. The length must not be
// zero, since FrameOf takes remainders by it.
LoopMix::LoopMix(std::size_t framesPerBeat, int beats)
    : framesPerBeat_(framesPerBeat),
      dry_(framesPerBeat * static_cast<std::size_t>(beats)),
      send_(framesPerBeat * static_cast<std::size_t>(beats)),
      organ_(framesPerBeat * static_cast<std::size_t>(beats), 0.0f) {}

double LoopMix::SecondsPerBeat() const {
    return static_cast<double>(framesPerBeat_) / kSampleRate;
}

// Maps any beat, negative or past the end, into the loop. With 48 beats of 22050 frames, beat 49
// gives frame 22050 and beat -1 gives 1036350.
std::size_t LoopMix::FrameOf(double beat) const {
    const double frames = static_cast<double>(Frames());
    double f = std::fmod(beat * static_cast<double>(framesPerBeat_), frames);
    if (f < 0.0) f += frames;
    // Rounding can lift a position just below the end up to Frames() itself; the last remainder
    // turns that into 0.
    return static_cast<std::size_t>(std::llround(f)) % Frames();
}

void LoopMix::Place(const Mono& sound, double beat, float gain, float pan, float send) {
    float gl = 0.0f, gr = 0.0f;
    audio::PanGains(pan, gl, gr);
    const std::size_t n = Frames();
    std::size_t at = FrameOf(beat);
    for (float s : sound) {
        const float v = s * gain;
        dry_.left[at] += v * gl;
        dry_.right[at] += v * gr;
        send_.left[at] += v * gl * send;
        send_.right[at] += v * gr * send;
        // Wrapping here lets a tail carry on at the start of the loop; a sound longer than the
        // loop is layered over itself.
        if (++at == n) at = 0;
    }
}

// Takes no pan, because the organ gets its stereo image from the rotary speaker in Finish.
void LoopMix::PlaceOrgan(const Mono& sound, double beat, float gain) {
    const std::size_t n = Frames();
    std::size_t at = FrameOf(beat);
    for (float s : sound) {
        organ_[at] += s * gain;
        if (++at == n) at = 0;
    }
}

// Works on copies of the buses, so it can be called again with other settings. The organ passes
// through the speaker before its reverb share is taken, so the reverb hears the rotating sound.
Stereo LoopMix::Finish(const LoopSettings& settings) const {
    Stereo out = dry_;
    Stereo send = send_;
    const Stereo organ = RotarySpeaker(organ_, settings.rotorHz);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        out.left[i] += organ.left[i];
        out.right[i] += organ.right[i];
        send.left[i] += organ.left[i] * settings.organSend;
        send.right[i] += organ.right[i] * settings.organSend;
    }
    const Stereo wet = LoopReverb(send, settings.reverbRoom, settings.reverbDamping);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        out.left[i] += wet.left[i] * settings.reverbWet;
        out.right[i] += wet.right[i] * settings.reverbWet;
    }
    return out;
}

Stereo RotarySpeaker(const Mono& organ, float rotorHz) {
    const std::size_t n = organ.size();
    Stereo out(n);
    const double loopSeconds = static_cast<double>(n) / kSampleRate;
    // Whole turns per loop keep the rotor's position a function of the loop position.
    const double hornTurns = std::max(1.0, std::round(rotorHz * loopSeconds));
    const double drumTurns = std::max(1.0, std::round(rotorHz * 0.83 * loopSeconds));

    // The line must stay longer than the greatest delay, 2.55 ms or about 112 frames at 44100 Hz.
    constexpr std::size_t kLine = 512;
    std::vector<float> line(kLine, 0.0f);
    std::size_t write = 0;
    float low = 0.0f;
    const float lowK = static_cast<float>(1.0 - std::exp(-2.0 * M_PI * 800.0 / kSampleRate));
    constexpr float kBaseDelay = 0.0022f * kSampleRate;
    constexpr float kDepth = 0.00035f * kSampleRate;

    // Adding kLine before subtracting the delay keeps the position positive, so the conversion to
    // an unsigned index is valid. Fractional delays are interpolated, which keeps the Doppler
    // sweep smooth.
    auto readAt = [&](float delay) {
        const float pos = static_cast<float>(write + kLine) - delay;
        const std::size_t i = static_cast<std::size_t>(pos);
        const float frac = pos - static_cast<float>(i);
        return line[i % kLine] * (1.0f - frac) + line[(i + 1) % kLine] * frac;
    };

    // Only the line and the crossover remember anything, so a short run-in from the end of the
    // loop puts them in the state the end leaves.
    const std::size_t runIn = std::min<std::size_t>(n, 4096);
    // The first pass only fills `line` and `low`, and its output is dropped. Neither these nor
    // `write` may be reset between the passes, or the seam would become audible.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = pass == 0 ? n - runIn : 0; i < n; ++i) {
            const float x = organ[i];
            low += lowK * (x - low);
            const float high = x - low;
            line[write] = high;
            // Rotor angles come from the loop position rather than a running sum, so they are back
            // at their starting point when the loop repeats.
            const float position = static_cast<float>(i) / static_cast<float>(n);
            const float horn = static_cast<float>(hornTurns) * position;
            const float drum = static_cast<float>(drumTurns) * position;
            // Two microphones a quarter turn apart hear the horn's Doppler shift and its beam.
            const float hornLeft = readAt(kBaseDelay + kDepth * SinCycles(horn)) *
                                   (1.0f + 0.35f * SinCycles(horn + 0.25f));
            const float hornRight = readAt(kBaseDelay + kDepth * SinCycles(horn + 0.25f)) *
                                    (1.0f + 0.35f * SinCycles(horn + 0.5f));
            const float drumLeft = low * (1.0f + 0.15f * SinCycles(drum));
            const float drumRight = low * (1.0f + 0.15f * SinCycles(drum + 0.25f));
            if (++write == kLine) write = 0;
            if (pass == 1) {
                out.left[i] = 0.8f * (hornLeft + drumLeft);
                out.right[i] = 0.8f * (hornRight + drumRight);
            }
        }
    }
    return out;
}

Stereo LoopReverb(const Stereo& send, float room, float damping) {
    audio::Reverb reverb(room, damping);
    Stereo out(send.Frames());
    // Eight seconds of run-in from the end leave the tail's memory of anything earlier far
    // below the 16-bit floor.
    float l = 0.0f, r = 0.0f;
    const std::size_t n = send.Frames();
    // The std::min guards the unsigned subtraction when the loop is shorter than eight seconds;
    // the whole loop is then the run-in. A 24-second loop starts at second 16. The output in l and
    // r is discarded.
    for (std::size_t i = n - std::min(n, audio::FramesOf(8.0)); i < n; ++i)
        reverb.Process(send.left[i], send.right[i], l, r);
    // Continues with the same reverb object, whose state now holds the tail from the end of the
    // loop.
    for (std::size_t i = 0; i < send.Frames(); ++i)
        reverb.Process(send.left[i], send.right[i], out.left[i], out.right[i]);
    return out;
}

}  // namespace assetgen::music
