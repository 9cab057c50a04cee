/*
 * Builds crowd sound out of short synthetic grains and adds it to a stereo signal the caller has
 * already sized. Voices and claps are rendered in mono, then panned, scaled and mixed in by Lay,
 * which also decides what happens at the ends of the signal. The bed runs the voice path once into
 * a private loop and mixes shifted copies of it, while the roar skips grains and filters noise
 * straight into the channels. Nothing here clears, resizes or normalises the signal, so layers can
 * be stacked in any order and their levels add up.
 */
#include "tools/assetgen/sound_crowd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace assetgen::audio {

namespace {

constexpr float kDt = 1.0f / kSampleRate;

struct Vowel {
    float f1, f2, f3;
};

// a, i, u, e, o as a Japanese crowd says them.
constexpr std::array<Vowel, 5> kVowels = {{
    {750.0f, 1200.0f, 2600.0f},
    {300.0f, 2200.0f, 3000.0f},
    {350.0f, 1300.0f, 2500.0f},
    {480.0f, 1900.0f, 2600.0f},
    {480.0f, 850.0f, 2500.0f},
}};

// Adds `grain` from frame `start` on; a loop wraps, a one-shot drops what falls outside.
void Lay(Stereo& out, const Mono& grain, long start, float gain, float pan, bool loop) {
    float gl = 0.0f, gr = 0.0f;
    PanGains(pan, gl, gr);
    const long n = static_cast<long>(out.Frames());
    for (std::size_t i = 0; i < grain.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (loop) {
            // The remainder keeps the sign of a negative start, hence the second step: with n =
            // 100, frame -3 stays -3 and then becomes 97. Since n is the divisor, a looped signal
            // needs at least one frame.
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            // Skips one sample instead of ending the loop, because a grain that starts before
            // frame 0 can still reach into the signal.
            continue;
        }
        out.left[static_cast<std::size_t>(at)] += grain[i] * gain * gl;
        out.right[static_cast<std::size_t>(at)] += grain[i] * gain * gr;
    }
}

// Recipe for one call of Utter. It is filled by position in AddCrowdVoices, so the order of the
// fields matters.
struct Utterance {
    float f0;
    // Covers the consonant and the voiced part together.
    double seconds;
    Vowel vowel;
    float formantScale;
    bool consonant;
    // 0 murmur .. 1 shout: raises the pitch contour and opens up the spectrum.
    float effort;
    // Attack is in seconds from the end of the consonant; release is in seconds counted back from
    // the end of the utterance.
    float attack;
    float release;
    // From 0 to 1. It only darkens the sound here; loudness is left to the caller's gain.
    float distance;
};

// One syllable or shout: a buzzing glottis through three formants, optionally after a
// breathy consonant.
Mono Utter(const Utterance& u, Random& rng) {
    const float length = static_cast<float>(u.seconds);
    // The envelope is shut after u.seconds; the extra 50 ms let the last two filters ring out
    // instead of being cut.
    Mono out(FramesOf(u.seconds + 0.05));
    const float onset = u.consonant ? rng.Range(0.02f, 0.045f) : 0.0f;
    Biquad glottis = Biquad::LowPass(2000.0f + 3000.0f * u.effort, 0.7f);
    Biquad f1 = Biquad::BandPass(u.vowel.f1 * u.formantScale, 5.0f);
    Biquad f2 = Biquad::BandPass(u.vowel.f2 * u.formantScale, 6.0f);
    Biquad f3 = Biquad::BandPass(u.vowel.f3 * u.formantScale, 10.0f);
    Biquad hiss = Biquad::HighPass(2500.0f, 0.7f);
    // The cutoff falls from 6500 Hz at distance 0 to 1700 Hz at distance 1.
    Biquad air = Biquad::LowPass(6500.0f - 4800.0f * u.distance, 0.7f);
    // Voices carry across a ground on their upper formants.
    Biquad presence = Biquad::Peak(2500.0f, 0.7f, 6.0f);
    float phase = rng.Uniform();
    float jitter = 0.0f;
    float step = 0.0f;
    // Keeps the division for v valid should a consonant ever take up the whole length.
    const float voicedLength = std::max(0.01f, length - onset);
    const float f3Gain = 0.4f * (0.5f + u.effort);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        float s = 0.0f;
        if (t < onset) {
            // Half a sine cycle swells the hiss from nothing and back over the onset. Without a
            // consonant the onset is 0, this branch is not entered and the division never happens.
            s = 0.5f * hiss.Process(rng.Bipolar()) * SinCycles(0.5f * t / onset);
        } else {
            const float tv = t - onset;
            // Pitch moves slowly, so it is refreshed every 32 frames, about 0.7 ms. After a
            // consonant the step is still 0 until the next multiple of 32, so the phase may rest
            // for up to 31 frames while the attack is barely open.
            if (i % 32 == 0) {
                // At effort 1 the pitch factor is 1 at the start, 1.31 halfway (1 + 0.35 - 0.04)
                // and 0.92 at the end; at effort 0 it just sinks to 0.92.
                const float v = std::min(tv / voicedLength, 1.0f);
                // Shouts rise then fall; syllables drift down; no voice holds quite still.
                const float contour = 1.0f + u.effort * 0.35f * SinCycles(0.5f * v) - 0.08f * v;
                // A leaky random walk: 85 percent of the old value plus up to 0.3 of noise. It
                // therefore stays within 2 either way, which the factor 0.01 below turns into at
                // most 2 percent of pitch.
                jitter += 0.3f * (rng.Bipolar() - jitter * 0.5f);
                step = u.f0 * contour * (1.0f + 0.01f * jitter) * kDt;
            }
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
            // The phase makes a sawtooth that the glottis filter softens. The breath noise joins
            // after that filter, so it keeps its highs.
            const float buzz = glottis.Process(2.0f * phase - 1.0f) + 0.12f * rng.Bipolar();
            const float voiced =
                f1.Process(buzz) + 0.8f * f2.Process(buzz) + f3Gain * f3.Process(buzz);
            const float rel = length - t;
            float env = 1.0f;
            // A quarter-cycle offset turns the sine into a cosine: the gain is 0 at tv = 0, one
            // half midway and 1 at the end of the attack. The release below runs the same curve
            // backwards and multiplies, so the two may overlap in a short utterance.
            if (tv < u.attack) env = 0.5f - 0.5f * SinCycles(0.25f + 0.5f * tv / u.attack);
            if (rel < u.release)
                env *= rel <= 0.0f ? 0.0f : 0.5f - 0.5f * SinCycles(0.25f + 0.5f * rel / u.release);
            s = 2.5f * voiced * env;
        }
        out[i] = air.Process(presence.Process(s));
    }
    return out;
}

Vowel PickVowel(Random& rng, bool shout) {
    // Shouts are mostly "ah" and "oh".
    if (shout) return kVowels[rng.Uniform() < 0.6f ? 0 : 4];
    // A draw of 0.5 gives 2.5 and so index 2; the min holds the index inside the five entries.
    return kVowels[std::min<std::size_t>(4, static_cast<std::size_t>(rng.Uniform() * 5.0f))];
}

// A pool of single claps: hands differ in how hollow they meet.
std::vector<Mono> ClapPool(std::uint32_t seed, int count) {
    std::vector<Mono> pool;
    Random rng(seed);
    for (int k = 0; k < count; ++k) {
        Mono clap(FramesOf(0.05));
        // One noise stream feeds both filters below: a bright slap and, in a varying share, the
        // low resonance of cupped palms.
        Biquad band = Biquad::BandPass(rng.Range(700.0f, 2400.0f), rng.Range(1.0f, 2.5f));
        Biquad cup = Biquad::BandPass(rng.Range(350.0f, 600.0f), 2.0f);
        const float decay = rng.Range(0.003f, 0.008f);
        const float hollow = rng.Range(0.0f, 0.6f);
        for (std::size_t i = 0; i < clap.size(); ++i) {
            const float t = static_cast<float>(i) * kDt;
            const float x = rng.Bipolar();
            clap[i] = (band.Process(x) + hollow * cup.Process(x)) * std::exp(-t / decay) *
                      std::min(1.0f, t / 0.0004f);
        }
        // The slowest decay, 8 ms, is down to exp(-5), under 1 percent, when this fade starts at
        // 40 ms; the fade removes the small step left at the end.
        FadeOut(clap, 0.01);
        pool.push_back(std::move(clap));
    }
    return pool;
}

}  // namespace

// Sends each talker through the signal on a private clock: an utterance, a pause, and again until
// the end. The excitement curve is read once per shout or phrase, so a change takes effect at the
// talker's next one. The curve must be set, as calling an empty std::function throws.
void AddCrowdVoices(Stereo& out, const CrowdVoices& crowd, std::uint32_t seed, bool loop) {
    const double duration = static_cast<double>(out.Frames()) / kSampleRate;
    for (int k = 0; k < crowd.talkers; ++k) {
        // A generator per talker means that raising the number of talkers leaves the earlier ones
        // as they were.
        Random rng(seed * 7919u + static_cast<std::uint32_t>(k));
        const bool female = rng.Uniform() < 0.4f;
        const float f0 = female ? rng.Range(185.0f, 250.0f) : rng.Range(95.0f, 140.0f);
        const float formants = (female ? 1.15f : 1.0f) * rng.Range(0.95f, 1.05f);
        const float pan = rng.Bipolar() * 0.9f;
        const float gain = crowd.level * rng.Range(0.5f, 1.0f);
        const float distance = std::clamp(crowd.distance + rng.Bipolar() * 0.15f, 0.0f, 1.0f);
        // A one-shot's talkers start between -1 and 1 s, so some are already in mid-speech at
        // frame 0. A loop needs no such lead, as speech running past its end fills the start.
        double t = rng.Range(0.0f, 2.0f) - (loop ? 0.0 : 1.0);
        while (t < duration) {
            const float e = std::clamp(crowd.excitement(std::max(0.0, t)), 0.0f, 1.0f);
            // The chance of a shout is 0.1 when calm, 0.3 at e = 0.5 and 0.9 at full excitement.
            if (rng.Uniform() < 0.1f + 0.8f * e * e) {
                const double length = rng.Range(0.45f, 1.3f) * (0.6f + 0.7f * e);
                // Brace initialisers are evaluated left to right, so the vowel is drawn before the
                // consonant. Swapping these fields would change the talker's later draws as well.
                const Utterance u{f0 * (1.25f + 0.45f * e),
                                  length,
                                  PickVowel(rng, true),
                                  formants,
                                  rng.Uniform() < 0.3f,
                                  0.5f + 0.5f * e,
                                  0.08f,
                                  0.25f,
                                  distance};
                Lay(out, Utter(u, rng), static_cast<long>(t * kSampleRate),
                    gain * (0.5f + 0.8f * e), pan, loop);
                // The pause shrinks with excitement: up to 0.96 s at e = 0, but 0.16 s at e = 1.
                t += length + rng.Range(0.1f, 0.8f) * (1.2f - e);
            } else {
                // Gives 3 to 10 syllables, since the draw stays below 1.
                const int syllables = 3 + static_cast<int>(rng.Uniform() * 8.0f);
                float pitch = f0 * (1.0f + 0.2f * e);
                for (int s = 0; s < syllables; ++s) {
                    const double length = rng.Range(0.08f, 0.2f);
                    const Utterance u{pitch,
                                      length,
                                      PickVowel(rng, false),
                                      formants,
                                      rng.Uniform() < 0.7f,
                                      0.25f * e,
                                      0.012f,
                                      0.04f,
                                      distance};
                    Lay(out, Utter(u, rng), static_cast<long>(t * kSampleRate),
                        gain * (0.3f + 0.5f * e), pan, loop);
                    // The grain is 50 ms longer than this step, so its ringing overlaps the next
                    // syllable.
                    t += length;
                    // The phrase sinks as it goes: the tenth syllable is about 13 percent lower
                    // than the first.
                    pitch *= 0.985f;
                }
                t += rng.Range(0.25f, 1.6f);
            }
        }
    }
}

void AddCrowdBed(Stereo& out, const CrowdVoices& crowd, int copies, const Curve& level,
                 std::uint32_t seed) {
    const std::size_t n = out.Frames();
    Stereo bed(n);
    AddCrowdVoices(bed, crowd, seed, true);
    // Evaluated once per frame and shared by the copies. It is indexed by output time, not by the
    // shifted position, so all copies swell together.
    Mono gain(n);
    for (std::size_t i = 0; i < n; ++i) gain[i] = level(static_cast<double>(i) / kSampleRate);
    for (int c = 0; c < copies; ++c) {
        // Multiplying first keeps the spacing even: 1000 frames and 4 copies give 0, 250, 500 and
        // 750. With no copies the loop body, and so the division, is not reached.
        const std::size_t offset =
            n * static_cast<std::size_t>(c) / static_cast<std::size_t>(copies);
        const bool mirrored = c % 2 == 1;
        const Mono& left = mirrored ? bed.right : bed.left;
        const Mono& right = mirrored ? bed.left : bed.right;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + offset) % n;
            out.left[i] += left[j] * gain[i];
            out.right[i] += right[j] * gain[i];
        }
    }
}

// Gives each clapper a steady tempo and a threshold. As the intensity curve rises past more
// thresholds, more hands join in, so the applause thickens instead of merely getting louder.
void AddApplause(Stereo& out, const Applause& applause, std::uint32_t seed, bool loop) {
    const std::vector<Mono> pool = ClapPool(seed, 40);
    const double duration = static_cast<double>(out.Frames()) / kSampleRate;
    for (int k = 0; k < applause.clappers; ++k) {
        Random rng(seed * 104729u + static_cast<std::uint32_t>(k));
        const float rate = rng.Range(3.2f, 5.8f);
        const float threshold = rng.Range(0.02f, 0.95f);
        const float pan = rng.Bipolar() * 0.95f;
        const float gain = applause.level * rng.Range(0.4f, 1.0f);
        const std::size_t hand = static_cast<std::size_t>(k) % pool.size();
        for (double t = rng.Range(0.0f, 1.0f / rate); t < duration;
             t += (1.0 + 0.08 * rng.Bipolar()) / rate) {
            // Eases a clapper in over 0.15 above the threshold: at intensity 0.5, a threshold of
            // 0.425 gives 0.5 and one of 0.2 gives the full 1.
            const float active =
                std::clamp((applause.intensity(t) - threshold) / 0.15f, 0.0f, 1.0f);
            // The loop's step still runs, so a silent clapper keeps time and rejoins on a beat of
            // their own.
            if (active <= 0.0f) continue;
            // Mostly the clapper's usual sound, sometimes the next one in the pool; the remainder
            // takes the last back to the first.
            const Mono& clap = pool[(hand + (rng.Uniform() < 0.3f ? 1 : 0)) % pool.size()];
            Lay(out, clap, static_cast<long>(t * kSampleRate),
                gain * active * rng.Range(0.8f, 1.2f), pan, loop);
        }
    }
}

void AddGroupClaps(Stereo& out, const std::vector<double>& seconds, int hands, float level,
                   std::uint32_t seed, bool loop) {
    const std::vector<Mono> pool = ClapPool(seed, 40);
    Random rng(seed);
    for (double at : seconds) {
        for (int h = 0; h < hands; ++h) {
            // Two draws added together favour the middle, so most hands land near the beat, within
            // -20 to +28 ms of it. A beat at 0 can give a negative frame, which Lay wraps or
            // drops.
            const double offset = 0.012 * (rng.Bipolar() + rng.Bipolar()) + 0.004;
            // The 40 must match the size of the pool made above.
            const Mono& clap = pool[static_cast<std::size_t>(rng.Uniform() * 40.0f) % 40];
            Lay(out, clap, static_cast<long>((at + offset) * kSampleRate),
                level * rng.Range(0.5f, 1.0f), rng.Bipolar() * 0.9f, loop);
        }
    }
}

void AddRoar(Stereo& out, const Curve& level, std::uint32_t seed, bool loop) {
    const std::size_t n = out.Frames();
    for (int channel = 0; channel < 2; ++channel) {
        Mono& target = channel == 0 ? out.left : out.right;
        Biquad body = Biquad::LowPass(1800.0f, 0.7f);
        Biquad chest = Biquad::Peak(500.0f, 1.0f, 6.0f);
        // Each channel has its own noise, which makes the roar wide. Doubling the seed keeps
        // neighbouring seeds apart: 13 uses 26 and 27, 14 uses 28 and 29.
        const std::uint32_t noiseSeed = seed * 2u + static_cast<std::uint32_t>(channel);
        // A loop's filters run in over its last second, so they enter the start as the end
        // leaves them.
        if (loop)
            for (std::size_t i = n - std::min(n, FramesOf(1.0)); i < n; ++i)
                chest.Process(body.Process(HashNoise(noiseSeed, static_cast<std::uint32_t>(i))));
        float gain = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            if (i % 32 == 0) gain = level(static_cast<double>(i) / kSampleRate);
            // Noise looked up by frame index gives the run-in above exactly the samples that the
            // end of the loop will play; a running generator could not repeat them.
            const float x =
                chest.Process(body.Process(HashNoise(noiseSeed, static_cast<std::uint32_t>(i))));
            target[i] += x * gain;
        }
    }
}

}  // namespace assetgen::audio
