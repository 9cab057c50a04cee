#pragma once
// Building blocks of the sound generator: signals, noise, oscillators, filters and a
// reverb. Everything is deterministic: noise comes from explicit seeds, never a clock.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::audio {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// One channel of samples in [-1, 1].
using Mono = std::vector<float>;

// Two channels kept apart, the same length.
struct Stereo {
    Mono left;
    Mono right;

    Stereo() = default;
    explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t Frames() const { return left.size(); }
};

// Whole frames in a span of seconds.
std::size_t FramesOf(double seconds);

float DbToGain(float db);

// Equal-power pan: -1 hard left, 0 centre, 1 hard right.
void PanGains(float pan, float& left, float& right);

// Small xorshift generator; each sound seeds its own.
class Random {
public:
    explicit Random(std::uint64_t seed);
    std::uint32_t Next();
    // [0, 1)
    float Uniform();
    // [-1, 1)
    float Bipolar();
    float Range(float low, float high);

private:
    std::uint64_t state_;
};

// White noise as a pure function of (seed, index), so a loop's noise repeats with it.
float HashNoise(std::uint32_t seed, std::uint32_t index);

// One cycle of a sine for SinCycles.
struct SineTable {
    static constexpr int kSize = 4096;
    SineTable();
    float values[kSize + 1];
};
inline const SineTable kSineTable;

// Sine of a phase counted in cycles (table lookup, about 1e-6 accurate).
inline float SinCycles(float phase) {
    const float wrapped = phase - static_cast<float>(static_cast<long long>(phase)) + 1.0f;
    const float position = (wrapped - static_cast<float>(static_cast<int>(wrapped))) *
                           static_cast<float>(SineTable::kSize);
    int index = static_cast<int>(position);
    if (index >= SineTable::kSize) index = SineTable::kSize - 1;
    const float frac = position - static_cast<float>(index);
    const float* v = kSineTable.values + index;
    return v[0] + frac * (v[1] - v[0]);
}

// Second-order filter after the RBJ cookbook, transposed direct form II.
class Biquad {
public:
    static Biquad LowPass(float hz, float q);
    static Biquad HighPass(float hz, float q);
    // Unity gain at the centre frequency.
    static Biquad BandPass(float hz, float q);
    static Biquad Peak(float hz, float q, float db);

    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    // New response, same state: lets a sweep move the filter without a click.
    void Retune(const Biquad& from) {
        b0_ = from.b0_;
        b1_ = from.b1_;
        b2_ = from.b2_;
        a1_ = from.a1_;
        a2_ = from.a2_;
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    float b0_, b1_, b2_, a1_, a2_;
    float z1_ = 0.0f, z2_ = 0.0f;
};

// Stereo reverb of the Schroeder-Moorer kind (eight damped combs, four all-passes per side).
class Reverb {
public:
    // roomSize 0..1 sets the decay, damping 0..1 dulls the tail.
    Reverb(float roomSize, float damping);
    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    float Run(std::vector<Comb>& combs, std::vector<AllPass>& allPasses, float in);

    float feedback_;
    float damping_;
    std::vector<Comb> combsLeft_, combsRight_;
    std::vector<AllPass> allPassesLeft_, allPassesRight_;
};

// Wet reverb of a one-shot sound, with room for its tail: out = in + wet * reverb(in).
Stereo AddReverb(const Stereo& in, float roomSize, float damping, float wet, double tailSeconds);

float PeakOf(const Mono& signal);
float PeakOf(const Stereo& signal);
// Scales so that the largest sample sits at `db` dBFS.
void NormalisePeak(Mono& signal, float db);
void NormalisePeak(Stereo& signal, float db);

// Fades the last `seconds` to silence (raised cosine).
void FadeOut(Mono& signal, double seconds);
void FadeOut(Stereo& signal, double seconds);

}  // namespace assetgen::audio
