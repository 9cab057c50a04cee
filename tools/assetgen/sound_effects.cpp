/*
 * Composes finished effects: a siren, a bat's swing and hit, a cheer and a round of applause. A
 * dry sound is synthesised sample by sample, or crowd layers are laid into one buffer, and the
 * result is faded out. The stereo effects then go through the reverb, some also through echoes,
 * and end in a second fade. That order matters: the first fade lets the room ring on after the
 * source, the second closes the ringing. Seeds are fixed constants, so a repeated call gives the
 * same sound, and levels are left as they come, without normalising.
 */
#include "tools/assetgen/sound_effects.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/sound_crowd.h"

namespace assetgen::audio {

namespace {

constexpr float kDt = 1.0f / kSampleRate;

// Eases from 0 at edge0 to 1 at edge1, with flat ends; the edges must differ. With edges 0.1 and
// 0.8, x = 0.45 gives 0.5.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A late copy of a signal from a far wall: delayed, dulled, placed to one side.
void AddEcho(Stereo& signal, double delaySeconds, float gain, float pan, float cutoffHz) {
    const std::size_t delay = FramesOf(delaySeconds);
    float gl = 0.0f, gr = 0.0f;
    PanGains(pan, gl, gr);
    Biquad dull = Biquad::LowPass(cutoffHz, 0.7f);
    // A copy taken before anything is added, so that an echo does not feed on itself.
    Mono source(signal.Frames());
    for (std::size_t i = 0; i < signal.Frames(); ++i)
        source[i] = 0.5f * (signal.left[i] + signal.right[i]);
    // The signal is not lengthened: whatever the echo would play past the end is lost, so callers
    // leave room first.
    for (std::size_t i = delay; i < signal.Frames(); ++i) {
        const float s = dull.Process(source[i - delay]) * gain;
        signal.left[i] += s * gl;
        signal.right[i] += s * gr;
    }
}

Stereo Padded(const Mono& signal, double tailSeconds) {
    Stereo out(signal.size() + FramesOf(tailSeconds));
    for (std::size_t i = 0; i < signal.size(); ++i) out.left[i] = out.right[i] = signal[i];
    return out;
}

// A finger whistle from the stands: a glide up with a fast warble.
Mono Whistle(float hz, double seconds) {
    Mono out(FramesOf(seconds));
    // Left to grow, since SinCycles uses just the fraction.
    float phase = 0.0f;
    const float length = static_cast<float>(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float v = t / length;
        // Starts at 0.75, peaks at 1.15 about 38 percent of the way through, is back at 0.75 by 77
        // percent and then holds.
        const float glide = 0.75f + 0.4f * std::sin(kPi * std::min(1.0f, v * 1.3f));
        phase += hz * glide * (1.0f + 0.04f * SinCycles(17.0f * t)) * kDt;
        const float env = std::sin(kPi * v);
        out[i] = SinCycles(phase) * env * env;
    }
    return out;
}

}  // namespace

Stereo Siren() {
    constexpr float kTop = 520.0f;
    constexpr double kLength = 5.2;
    constexpr float kHoldEnd = 2.8f;
    Mono dry(FramesOf(kLength));
    Random rng(0x5113);
    Biquad horn = Biquad::Peak(900.0f, 0.8f, 6.0f);
    Biquad mouth = Biquad::LowPass(4200.0f, 0.7f);
    Biquad air = Biquad::BandPass(1500.0f, 1.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < dry.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The rotor spins up against its load, holds, and coasts down when the power is cut.
        float hz = 90.0f + (kTop - 90.0f) * (1.0f - std::exp(-t / 0.55f));
        // The factor is 1 at the moment of the power cut, so the pitch does not jump; 1.1 s later
        // it is down to 37 percent.
        if (t > kHoldEnd) hz *= std::exp(-(t - kHoldEnd) / 1.1f);
        hz *= 1.0f + 0.004f * SinCycles(0.9f * t);
        phase += hz * kDt;
        // Removing whole cycles does not disturb the harmonics below, because a whole number times
        // k is still whole, and a small phase keeps its precision.
        phase -= std::floor(phase);
        // Each port of the rotor chops the air: a bright, pulse-like wave.
        float wave = 0.0f;
        for (int k = 1; k <= 14; ++k) {
            // Keeps harmonics clear of Nyquist. At 520 Hz the fourteenth is 7280 Hz, so this takes
            // effect only if the top pitch goes beyond about 1070 Hz.
            if (hz * static_cast<float>(k) > 15000.0f) break;
            wave += SinCycles(phase * static_cast<float>(k) + 0.013f * static_cast<float>(k * k)) /
                    std::pow(static_cast<float>(k), 0.9f);
        }
        const float chopped = air.Process(rng.Bipolar()) * (0.5f + 0.5f * SinCycles(phase));
        const float speed = hz / kTop;
        // Loudness follows the rotor: half speed gives about 0.41. The 50 ms ramp hides the start,
        // where the pitch is already 90 Hz.
        const float level = std::pow(speed, 1.3f) * std::min(1.0f, t / 0.05f);
        dry[i] = mouth.Process(horn.Process(0.25f * wave + 0.5f * chopped)) * level;
    }
    FadeOut(dry, 0.6);
    // Heard from the far side of the ground: the stands answer and the air rings.
    Stereo out = AddReverb(Padded(dry, 0.4), 0.85f, 0.5f, 0.8f, 1.6);
    AddEcho(out, 0.31, 0.3f, -0.5f, 2500.0f);
    // Works on the signal with the first echo already in it, so it also repeats that one, 0.78 s
    // after the source.
    AddEcho(out, 0.47, 0.2f, 0.6f, 2000.0f);
    FadeOut(out, 0.5);
    return out;
}

Mono BatWhoosh() {
    constexpr float kPeak = 0.22f;
    Mono out(FramesOf(0.55));
    Random rng(0x5717);
    Biquad band = Biquad::BandPass(350.0f, 1.6f);
    Biquad body = Biquad::BandPass(180.0f, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // Loudness and pitch follow the bat's speed past the ear.
        const float x = t / kPeak;
        // Rises to exactly 1 at the peak time and falls more slowly: at twice that time it is
        // still 0.54.
        const float speed = x * x * std::exp(2.0f * (1.0f - x));
        if (i % 32 == 0) {
            // Moves the centre from 350 Hz at rest to 2250 Hz at the peak. Retune keeps the
            // filter's memory; assigning a new filter would reset it and click.
            band.Retune(Biquad::BandPass(350.0f + 1900.0f * speed, 1.6f));
            body.Retune(Biquad::BandPass(180.0f + 700.0f * speed, 1.2f));
        }
        const float noise = rng.Bipolar();
        out[i] = (band.Process(noise) + 0.6f * body.Process(noise)) * speed;
    }
    // The swing is still at about 0.31 of its top speed when the buffer ends, so without this fade
    // it would stop abruptly.
    FadeOut(out, 0.12);
    return out;
}

Stereo BatCrack() {
    // One decaying sine; decay is the time in seconds to fall to 37 percent.
    struct Mode {
        float hz, decay, amp;
    };
    // The bat's ringing modes, wood-damped.
    static constexpr Mode kModes[] = {{520.0f, 0.045f, 0.5f},   {1180.0f, 0.030f, 0.6f},
                                      {1750.0f, 0.022f, 0.45f}, {2650.0f, 0.014f, 0.35f},
                                      {3900.0f, 0.009f, 0.3f},  {5200.0f, 0.006f, 0.2f}};
    Mono dry(FramesOf(0.25));
    Random rng(0xC4AC);
    Biquad snap = Biquad::HighPass(1000.0f, 0.7f);
    Biquad splinter = Biquad::BandPass(3000.0f, 1.0f);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float noise = rng.Bipolar();
        // The crack itself: noise that is down to 2 percent when it is cut at 1.2 ms. The filter
        // keeps running after that, but is not heard.
        float s = snap.Process(noise) * std::exp(-t / 0.0003f) * (t < 0.0012f ? 1.0f : 0.0f);
        s += 0.5f * splinter.Process(noise) * std::exp(-t / 0.006f);
        // Modes start a tenth of a cycle in, away from zero, which gives the hit a hard edge at
        // its first sample.
        for (const Mode& m : kModes)
            s += m.amp * std::exp(-t / m.decay) * SinCycles(m.hz * t + 0.1f);
        // The ball's own thud as it flattens on the barrel.
        s += 0.4f * std::exp(-t / 0.02f) * SinCycles(180.0f * t);
        dry[i] = s;
    }
    FadeOut(dry, 0.05);
    // The dry 0.25 s grows to 1.45 s with padding and tail, which leaves room for the two echoes
    // below.
    Stereo out = AddReverb(Padded(dry, 0.2), 0.8f, 0.45f, 0.35f, 1.0);
    AddEcho(out, 0.16, 0.25f, -0.4f, 3000.0f);
    AddEcho(out, 0.27, 0.16f, 0.5f, 2500.0f);
    FadeOut(out, 0.3);
    return out;
}

Stereo CrowdCheer() {
    constexpr double kLength = 5.5;
    // Rests at 0.28, reaches 1 by 0.8 s, holds until 2.3 s and then sinks back: at 3.5 s it is
    // about 0.54. The layers below all derive their movement from it.
    const Curve excitement = [](double s) {
        const float t = static_cast<float>(s);
        const float rise = SmoothStep(0.1f, 0.8f, t);
        const float settle = t < 2.3f ? 1.0f : std::exp(-(t - 2.3f) / 1.2f);
        return 0.28f + 0.72f * rise * settle;
    };
    Stereo crowd(FramesOf(kLength));
    AddCrowdVoices(crowd, CrowdVoices{32, 0.4f, 1.0f, excitement}, 11, false);
    // The bed's own talkers stay at a constant 0.5; the cheer shows in its level alone, which goes
    // from about 0.62 to 1.2.
    AddCrowdBed(
        crowd, CrowdVoices{12, 0.85f, 0.7f, [](double) { return 0.5f; }}, 4,
        [&](double s) { return 0.4f + 0.8f * excitement(s); }, 12);
    // Squaring keeps the roar almost out of the quiet parts: 0.03 at rest against 0.35 at the
    // height.
    AddRoar(
        crowd, [&](double s) { return 0.35f * std::pow(excitement(s), 2.0f); }, 13, false);
    // At rest this is below 0, so nobody claps; at the height it is 0.8, which leaves the most
    // reluctant clappers silent.
    AddApplause(crowd, Applause{50, 0.6f, [&](double s) { return excitement(s) * 1.2f - 0.4f; }},
                14, false);
    const Mono whistleA = Whistle(2600.0f, 0.9);
    const Mono whistleB = Whistle(3100.0f, 0.7);
    // Written without a bounds check, so the whistles must end inside the buffer; they stop at 1.8
    // and 2.4 s of 5.5.
    for (std::size_t i = 0; i < whistleA.size(); ++i) {
        crowd.left[FramesOf(0.9) + i] += 0.05f * whistleA[i];
        crowd.right[FramesOf(0.9) + i] += 0.02f * whistleA[i];
    }
    for (std::size_t i = 0; i < whistleB.size(); ++i) {
        crowd.left[FramesOf(1.7) + i] += 0.015f * whistleB[i];
        crowd.right[FramesOf(1.7) + i] += 0.04f * whistleB[i];
    }
    // The talkers stop at the end of the signal, so they are faded before the room rings on.
    FadeOut(crowd, 1.0);
    Stereo out = AddReverb(crowd, 0.85f, 0.5f, 0.5f, 0.8);
    FadeOut(out, 0.6);
    return out;
}

Stereo CrowdApplause() {
    constexpr double kLength = 3.8;
    const Curve intensity = [](double s) {
        const float t = static_cast<float>(s);
        // Full by 0.25 s and held until 1.4 s. The line below then starts from the same 1, passes
        // 0.5 at 2.4 s and reaches 0 at 3.4 s, before the buffer ends.
        if (t < 1.4f) return SmoothStep(0.0f, 0.25f, t);
        return std::max(0.0f, 1.0f - (t - 1.4f) / 2.0f);
    };
    Stereo crowd(FramesOf(kLength));
    AddApplause(crowd, Applause{80, 1.0f, intensity}, 21, false);
    // A few quiet voices under the hands, whose excitement follows the clapping between 0.2 and
    // 0.6.
    AddCrowdVoices(
        crowd, CrowdVoices{12, 0.6f, 0.25f, [&](double s) { return 0.2f + 0.4f * intensity(s); }},
        22, false);
    FadeOut(crowd, 0.6);
    Stereo out = AddReverb(crowd, 0.8f, 0.5f, 0.4f, 0.6);
    // The reverb has stretched the signal to 4.4 s, so this fade falls within the added tail.
    FadeOut(out, 0.4);
    return out;
}

}  // namespace assetgen::audio
