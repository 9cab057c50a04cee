/*
 * Synthesises each instrument sample by sample into a mono buffer. The organ reads a wave table,
 * brass and bass use frequency modulation, bell and timpani sum decaying partials, and the other
 * drums shape filtered noise, some with tones added. Held notes make the buffer longer than
 * `seconds` by their release, while struck sounds have a fixed length. Phases are counted in
 * cycles, not radians, and noise comes from a generator seeded per call.
 */
#include "tools/assetgen/music_instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::music {

using audio::Biquad;
using audio::FramesOf;
using audio::kSampleRate;
using audio::kTwoPi;
using audio::Random;
using audio::SinCycles;

namespace {

constexpr float kDt = 1.0f / kSampleRate;

// Linear release after the key is let go, so every note ends at exactly zero.
float Release(float t, float held, float release) {
    // With held = 0.5 and release = 0.1, t = 0.55 gives 0.5; from t = 0.6 on the clamp holds the
    // result at zero.
    if (t <= held) return 1.0f;
    return std::max(0.0f, 1.0f - (t - held) / release);
}

// Inharmonic square-wave cluster of an analogue cymbal, before its filters.
float MetalCluster(float t) {
    static constexpr float kHz[] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
    float sum = 0.0f;
    // Each square wave takes its phase from the fraction of t * hz, so the cluster keeps no state
    // between calls. Dividing by six below keeps the sum within -1..1.
    for (float hz : kHz) sum += (t * hz - std::floor(t * hz)) < 0.5f ? 1.0f : -1.0f;
    return sum / 6.0f;
}

}  // namespace

// Builds one cycle of the whole registration at half the key's frequency, then reads it back at
// pitch with linear interpolation. The cost per sample therefore does not depend on how many
// drawbars are out.
Mono Organ(float hz, double seconds, const Drawbars& drawbars, float percussion) {
    // Footages as harmonics of half the key's frequency (the 16' stop).
    static constexpr int kHarmonics[] = {1, 3, 2, 4, 6, 8, 10, 12, 16};
    constexpr int kTable = 2048;
    const float sub = hz * 0.5f;
    // The extra entry repeats the start of the cycle, so interpolating from the last index needs
    // no wrap.
    std::vector<float> table(kTable + 1, 0.0f);
    for (std::size_t k = 0; k < drawbars.size(); ++k) {
        // A drawbar at 0 has to be skipped, because the formula below would still give it -24 dB
        // rather than silence. Harmonics above 17 kHz are dropped to stay clear of aliasing: for a
        // 2200 Hz key the 16th would be 17600 Hz and goes, the 12th at 13200 Hz stays.
        if (drawbars[k] <= 0.0f || sub * kHarmonics[k] > 17000.0f) continue;
        // Each drawbar step is 3 dB.
        const float amp = std::pow(10.0f, -3.0f * (8.0f - drawbars[k]) / 20.0f);
        for (int i = 0; i <= kTable; ++i)
            table[static_cast<std::size_t>(i)] +=
                amp * SinCycles(static_cast<float>(kHarmonics[k] * i) / kTable);
    }
    float peak = 0.0f;
    for (float v : table) peak = std::max(peak, std::fabs(v));
    // Scaling to a peak of 1 keeps the level independent of the registration. With no drawbar
    // sounding the peak is zero, and the check avoids dividing by it.
    if (peak > 0.0f)
        for (float& v : table) v /= peak;

    const float held = static_cast<float>(seconds);
    constexpr float kRelease = 0.03f;
    Mono out(FramesOf(seconds + kRelease));
    Biquad click = Biquad::BandPass(2500.0f, 0.8f);
    // Seeding from the pitch gives a repeated key the same click noise.
    Random rng(static_cast<std::uint64_t>(hz * 1000.0f));
    float phase = 0.0f;
    const float step = sub / kSampleRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float pos = phase * kTable;
        // The clamp keeps index + 1 inside the table's 2049 entries.
        const int index = std::min(static_cast<int>(pos), kTable - 1);
        const float frac = pos - static_cast<float>(index);
        const float tone = table[static_cast<std::size_t>(index)] +
                           frac * (table[static_cast<std::size_t>(index) + 1] -
                                   table[static_cast<std::size_t>(index)]);
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        float s = tone;
        // Percussion is added after the table was normalised, so it comes on top of the unit-level
        // tone. Its decay runs from the start of the note, whatever the held length.
        if (percussion > 0.0f) s += percussion * std::exp(-t / 0.22f) * SinCycles(3.0f * hz * t);
        // The click is filtered noise that fades out over the first 4 ms, the same span in which
        // the attack fades in.
        if (t < 0.004f) s += 0.12f * click.Process(rng.Bipolar()) * (1.0f - t / 0.004f);
        const float attack = std::min(1.0f, t / 0.004f);
        out[i] = 0.7f * s * attack * Release(t, held, kRelease);
    }
    return out;
}

// Sums three players, each with its own detuning, vibrato rate, starting phase and filter. Slow
// values are refreshed every 16 samples, and the oscillators run at full rate between refreshes.
Mono Brass(float hz, double seconds, float brightness, double attackSeconds) {
    static constexpr float kDetuneCents[] = {-7.0f, 0.0f, 6.0f};
    static constexpr float kVibratoHz[] = {5.1f, 5.5f, 4.8f};
    const float held = static_cast<float>(seconds);
    // The 10 ms floor also keeps the division by `attack` below away from zero.
    const float attack = static_cast<float>(std::max(0.01, attackSeconds));
    constexpr float kRelease = 0.1f;
    Mono out(FramesOf(seconds + kRelease));
    // Pitch and level move slowly: they are worked out every kControl samples.
    constexpr std::size_t kControl = 16;
    for (int player = 0; player < 3; ++player) {
        float carrier = 0.1f * static_cast<float>(player);
        float modulator = 0.0f;
        // These zeros are not heard as such: sample 0 is a control point, so all three are set
        // before first use.
        float step = 0.0f, level = 0.0f, index = 0.0f;
        // The cutoff follows the pitch, 3960 Hz for a 440 Hz note, and stops at 7000 Hz from about
        // 778 Hz up.
        Biquad tone = Biquad::LowPass(std::min(7000.0f, hz * 9.0f), 0.7f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (i % kControl == 0) {
                const float t = static_cast<float>(i) * kDt;
                // Players lip up into the note and add vibrato once it is settled.
                const float scoop = -40.0f * std::exp(-t / 0.035f);
                // Vibrato depth is zero for the first 0.25 s and reaches 14 cents at 0.55 s, so
                // short notes stay straight.
                const float vibratoDepth = 14.0f * std::clamp((t - 0.25f) / 0.3f, 0.0f, 1.0f);
                const float cents =
                    kDetuneCents[player] + scoop + vibratoDepth * SinCycles(kVibratoHz[player] * t);
                // 1200 cents make an octave, so -40 cents scales the pitch by about 0.977. The
                // result is in cycles per sample.
                step = hz * std::exp2(cents / 1200.0f) * kDt;
                level = 1.0f - std::exp(-t / attack);
                level *= 0.85f + 0.15f * std::exp(-t / 0.4f);
                level *= Release(t, held, kRelease);
                // Brass brightens as it gets louder.
                index = brightness * (0.4f + 2.4f * level * level) / kTwoPi;
            }
            // Carrier and modulator advance by the same step, which keeps the sidebands on
            // harmonics of the note. Wrapping both phases below stops them growing until float
            // precision suffers.
            const float s = SinCycles(carrier + index * SinCycles(modulator));
            carrier += step;
            modulator += step;
            if (carrier > 1.0f) carrier -= 1.0f;
            if (modulator > 1.0f) modulator -= 1.0f;
            out[i] += tone.Process(s * level) * 0.4f;
        }
    }
    return out;
}

// Carrier, modulator and the plain sine all share one phase, so they stay locked together for the
// whole note.
Mono Bass(float hz, double seconds) {
    const float held = static_cast<float>(seconds);
    constexpr float kRelease = 0.05f;
    Mono out(FramesOf(seconds + kRelease));
    Biquad tone = Biquad::LowPass(2200.0f, 0.7f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The index falls from 2.3 towards 0.5 radians, so the note starts bright and mellows
        // within a few tenths of a second.
        const float index = 0.5f + 1.8f * std::exp(-t / 0.12f);
        const float level = std::min(1.0f, t / 0.003f) * (0.65f + 0.35f * std::exp(-t / 0.3f)) *
                            Release(t, held, kRelease);
        const float s =
            0.75f * SinCycles(phase + index / kTwoPi * SinCycles(phase)) + 0.35f * SinCycles(phase);
        phase += hz * kDt;
        if (phase > 1.0f) phase -= 1.0f;
        out[i] = tone.Process(s * level);
    }
    return out;
}

// Adds four inharmonic partials, the higher ones quieter and shorter, which leaves mostly the
// fundamental ringing.
Mono Bell(float hz) {
    static constexpr float kRatio[] = {1.0f, 2.76f, 5.40f, 8.93f};
    static constexpr float kAmp[] = {1.0f, 0.45f, 0.25f, 0.12f};
    static constexpr float kDecay[] = {1.4f, 0.6f, 0.3f, 0.15f};
    Mono out(FramesOf(1.8));
    for (int k = 0; k < 4; ++k) {
        const float f = hz * kRatio[k];
        // Partials above 18 kHz are left out against aliasing: at 2100 Hz the fourth would land
        // near 18750 Hz.
        if (f > 18000.0f) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) * kDt;
            out[i] += 0.5f * kAmp[k] * std::exp(-t / kDecay[k]) * SinCycles(f * t) *
                      std::min(1.0f, t / 0.001f);
        }
    }
    return out;
}

// The pitch starts 3% sharp, about half a semitone, and settles within a few hundredths of a
// second. Because the frequency moves, the phase is summed step by step instead of computed from
// t. The seed affects only the mallet noise.
Mono Timpani(float hz, std::uint32_t seed) {
    static constexpr float kRatio[] = {1.0f, 1.5f, 1.98f, 2.44f};
    static constexpr float kAmp[] = {1.0f, 0.5f, 0.35f, 0.2f};
    static constexpr float kDecay[] = {1.3f, 0.9f, 0.6f, 0.4f};
    Mono out(FramesOf(2.0));
    for (int k = 0; k < 4; ++k) {
        float phase = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) * kDt;
            // The head's tension settles just after the stroke.
            phase += hz * kRatio[k] * (1.0f + 0.03f * std::exp(-t / 0.04f)) * kDt;
            out[i] += 0.45f * kAmp[k] * std::exp(-t / kDecay[k]) * SinCycles(phase);
        }
    }
    Random rng(seed);
    Biquad mallet = Biquad::LowPass(700.0f, 0.7f);
    // The mallet noise decays in 15 ms, so at 0.1 s it is down to about 0.001 and the loop can
    // stop there.
    for (std::size_t i = 0; i < out.size() && i < FramesOf(0.1); ++i) {
        const float t = static_cast<float>(i) * kDt;
        out[i] += 0.6f * mallet.Process(rng.Bipolar()) * std::exp(-t / 0.015f);
    }
    return out;
}

Mono Kick(std::uint32_t seed) {
    Mono out(FramesOf(0.45));
    Random rng(seed);
    Biquad click = Biquad::LowPass(4000.0f, 0.7f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The pitch drops from 158 Hz towards 48 Hz, which gives the thump; the phase is
        // accumulated because the frequency changes.
        phase += (48.0f + 110.0f * std::exp(-t / 0.035f)) * kDt;
        const float body = SinCycles(phase) * std::exp(-t / 0.22f) * std::min(1.0f, t / 0.001f);
        const float beater = click.Process(rng.Bipolar()) * std::exp(-t / 0.002f);
        out[i] = 0.9f * body + 0.3f * beater;
    }
    // The body has only decayed to about 0.13 by 0.45 s, so without a fade the buffer would end in
    // a step.
    audio::FadeOut(out, 0.05);
    return out;
}

Mono Snare(std::uint32_t seed) {
    Mono out(FramesOf(0.35));
    Random rng(seed);
    Biquad wires = Biquad::HighPass(1200.0f, 0.7f);
    Biquad air = Biquad::LowPass(9000.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float shell = 0.5f * SinCycles(185.0f * t) * std::exp(-t / 0.06f) +
                            0.3f * SinCycles(330.0f * t) * std::exp(-t / 0.04f);
        // The two filters in series keep the noise between roughly 1.2 and 9 kHz. It decays more
        // slowly than the shell tones and so forms the tail.
        const float noise = air.Process(wires.Process(rng.Bipolar())) * std::exp(-t / 0.13f);
        out[i] = (shell + 0.8f * noise) * std::min(1.0f, t / 0.0007f);
    }
    audio::FadeOut(out, 0.05);
    return out;
}

Mono HiHat(std::uint32_t seed, bool open) {
    // The open hat rings about eight times as long as the closed one, so it also needs the longer
    // buffer below.
    const float decay = open ? 0.25f : 0.03f;
    Mono out(FramesOf(open ? 0.7 : 0.15));
    Random rng(seed);
    Biquad high = Biquad::HighPass(7000.0f, 0.7f);
    Biquad shine = Biquad::Peak(10000.0f, 1.0f, 4.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // Only the noise half depends on the seed; the metallic half is identical in every take.
        const float s = 0.5f * MetalCluster(t) + 0.5f * rng.Bipolar();
        out[i] = 0.7f * shine.Process(high.Process(s)) * std::exp(-t / decay) *
                 std::min(1.0f, t / 0.0005f);
    }
    audio::FadeOut(out, 0.03);
    return out;
}

Mono Crash(std::uint32_t seed) {
    Mono out(FramesOf(2.6));
    Random rng(seed);
    Biquad high = Biquad::HighPass(4000.0f, 0.7f);
    Biquad body = Biquad::BandPass(6500.0f, 0.6f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // Scaling the time by 1.7 raises the whole cluster, its lowest square from 205.3 to about
        // 349 Hz, so the crash does not share the hat's pitches.
        const float s = 0.4f * MetalCluster(t * 1.7f) + 0.6f * rng.Bipolar();
        const float level = std::exp(-t / 0.9f) * std::min(1.0f, t / 0.002f);
        out[i] = 0.6f * (high.Process(s) + 0.5f * body.Process(s)) * level;
    }
    audio::FadeOut(out, 0.3);
    return out;
}

// One continuous noise stream runs through the filter, and only the level shapes it into separate
// claps.
Mono HandClap(std::uint32_t seed) {
    Mono out(FramesOf(0.3));
    Random rng(seed);
    Biquad band = Biquad::BandPass(1150.0f, 1.2f);
    // A clap is a few hands meeting within a few milliseconds, then the room.
    static constexpr float kBursts[] = {0.0f, 0.010f, 0.021f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        float level = 0.0f;
        for (float start : kBursts)
            if (t >= start) level = std::max(level, std::exp(-(t - start) / 0.004f));
        // The tail starts at 31 ms, when the last burst has fallen to about 0.08. Taking the
        // maximum instead of a sum keeps overlapping parts from adding up.
        if (t >= 0.031f) level = std::max(level, 0.8f * std::exp(-(t - 0.031f) / 0.07f));
        out[i] = 1.6f * band.Process(rng.Bipolar()) * level;
    }
    audio::FadeOut(out, 0.04);
    return out;
}

}  // namespace assetgen::music
