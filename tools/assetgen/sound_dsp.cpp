/*
 * Implements the signal tools that the sounds are made from: noise, filter design, a reverb, and
 * level and fade helpers. The filter factories turn a frequency and a width into coefficients, and
 * the filter then carries its own memory from sample to sample. Random, Biquad and Reverb all hold
 * such state, so samples must go through them in order and independent signals need separate
 * instances; HashNoise has none and can be read in any order. Normalising and fading work in
 * place, whereas AddReverb returns a new, longer signal.
 */
#include "tools/assetgen/sound_dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen::audio {

namespace {

// Each step can be undone in 32 bits, as the multipliers are odd, so different inputs never
// collide. Zero maps to zero, which is why HashNoise adds a constant to the seed first.
std::uint32_t Mix32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

SineTable::SineTable() {
    // The table has one entry more than its size, a repeat of the first, so SinCycles can
    // interpolate from the last cell without wrapping.
    for (int i = 0; i <= kSize; ++i)
        values[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kSize));
}

std::size_t FramesOf(double seconds) {
    // Negative spans count as 0. Rounding, not truncating, keeps a product that lands just under a
    // whole number from losing a frame; 0.05 s gives 2205.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

void PanGains(float pan, float& left, float& right) {
    // Maps -1..1 to a quarter turn, 0 to pi/2. The centre gives 1 on both sides, a hard pan about
    // 1.41 and 0, and the squares always add up to 2.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    // Unity at the centre keeps levels comparable between mono and stereo parts.
    left = std::cos(angle) * 1.41421356f;
    right = std::sin(angle) * 1.41421356f;
}

Random::Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {
    // A xorshift state of zero would stay zero for good.
    if (state_ == 0) state_ = 1;
}

std::uint32_t Random::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The high half of the product is returned because its low bits are the weaker ones.
    return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1DULL) >> 32);
}

float Random::Uniform() {
    // 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Bipolar() {
    return Uniform() * 2.0f - 1.0f;
}

float Random::Range(float low, float high) {
    return low + (high - low) * Uniform();
}

float HashNoise(std::uint32_t seed, std::uint32_t index) {
    // The seed is mixed before it meets the index, so that neighbouring seeds do not give shifted
    // copies of one another.
    const std::uint32_t h = Mix32(index * 0x9E3779B1U ^ Mix32(seed + 0x68E31DA4U));
    return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Dividing by a0 here spares Process that term on each sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(static_cast<float>(b0 / a0)),
      b1_(static_cast<float>(b1 / a0)),
      b2_(static_cast<float>(b2 / a0)),
      a1_(static_cast<float>(a1 / a0)),
      a2_(static_cast<float>(a2 / a0)) {}

namespace {

// Keeps every filter below Nyquist whatever a sweep asks for.
double Omega(float hz) {
    // The range is 5 to 19845 Hz. The lower bound keeps the sine above zero, so even a request for
    // 0 Hz yields a working filter as long as q is positive.
    const double f = std::clamp(static_cast<double>(hz), 5.0, kSampleRate * 0.45);
    return 2.0 * M_PI * f / kSampleRate;
}

}  // namespace

Biquad Biquad::LowPass(float hz, float q) {
    const double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(float hz, float q) {
    const double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(float hz, float q) {
    const double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::Peak(float hz, float q, float db) {
    const double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    // This is the square root of the wanted gain, applied once above and once below the fraction:
    // 6 dB gives 1.41, and 1.41 squared is the gain of 2 at the centre.
    const double a = std::pow(10.0, db / 40.0);
    return Biquad(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

// Feedback runs from 0.7 to 0.98; staying below 1 is what makes the tail die away.
Reverb::Reverb(float roomSize, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      damping_(0.4f * std::clamp(damping, 0.0f, 1.0f)) {
    // Delay lengths in samples at 44100 Hz, from about 25 to 37 ms. They are uneven so that the
    // echoes of different combs seldom coincide.
    static constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356,
                                                          1422, 1491, 1557, 1617};
    static constexpr std::array<std::size_t, 4> kAllPasses = {556, 441, 341, 225};
    constexpr std::size_t kSpread = 23;
    for (std::size_t length : kCombs) {
        combsLeft_.push_back(Comb{std::vector<float>(length, 0.0f)});
        combsRight_.push_back(Comb{std::vector<float>(length + kSpread, 0.0f)});
    }
    for (std::size_t length : kAllPasses) {
        allPassesLeft_.push_back(AllPass{std::vector<float>(length, 0.0f)});
        allPassesRight_.push_back(AllPass{std::vector<float>(length + kSpread, 0.0f)});
    }
}

// Runs the combs side by side and adds them up, then passes the sum through the all-passes one
// after another, which thickens the echoes.
float Reverb::Run(std::vector<Comb>& combs, std::vector<AllPass>& allPasses, float in) {
    float out = 0.0f;
    for (Comb& comb : combs) {
        const float delayed = comb.line[comb.pos];
        // A one-pole low-pass inside the feedback loop, so highs lose more than lows on each trip
        // round.
        comb.store = delayed * (1.0f - damping_) + comb.store * damping_;
        comb.line[comb.pos] = in + comb.store * feedback_;
        if (++comb.pos == comb.line.size()) comb.pos = 0;
        out += delayed;
    }
    for (AllPass& pass : allPasses) {
        const float delayed = pass.line[pass.pos];
        // Must come before `out` is replaced below, as the line stores this stage's input.
        pass.line[pass.pos] = out + delayed * 0.5f;
        if (++pass.pos == pass.line.size()) pass.pos = 0;
        out = delayed - out;
    }
    return out;
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    // The combs sum eight paths; this keeps the wet level near the dry one.
    const float in = (inLeft + inRight) * 0.015f;
    // Both sides hear the same mono input; their difference comes from the longer right-hand lines
    // alone.
    outLeft = Run(combsLeft_, allPassesLeft_, in);
    outRight = Run(combsRight_, allPassesRight_, in);
}

Stereo AddReverb(const Stereo& in, float roomSize, float damping, float wet, double tailSeconds) {
    Stereo out(in.Frames() + FramesOf(tailSeconds));
    Reverb reverb(roomSize, damping);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        // Past the end of the input the reverb is fed silence, which lets its lines drain into the
        // tail.
        const float l = i < in.Frames() ? in.left[i] : 0.0f;
        const float r = i < in.Frames() ? in.right[i] : 0.0f;
        float wl = 0.0f, wr = 0.0f;
        reverb.Process(l, r, wl, wr);
        out.left[i] = l + wet * wl;
        out.right[i] = r + wet * wr;
    }
    return out;
}

float PeakOf(const Mono& signal) {
    float peak = 0.0f;
    for (float s : signal) peak = std::max(peak, std::fabs(s));
    return peak;
}

float PeakOf(const Stereo& signal) {
    return std::max(PeakOf(signal.left), PeakOf(signal.right));
}

namespace {

void Scale(Mono& signal, float gain) {
    for (float& s : signal) s *= gain;
}

}  // namespace

void NormalisePeak(Mono& signal, float db) {
    const float peak = PeakOf(signal);
    // A silent or empty signal is left alone, which avoids dividing by zero.
    if (peak > 0.0f) Scale(signal, DbToGain(db) / peak);
}

void NormalisePeak(Stereo& signal, float db) {
    // One peak for both channels, so the balance between them survives.
    const float peak = PeakOf(signal);
    if (peak <= 0.0f) return;
    Scale(signal.left, DbToGain(db) / peak);
    Scale(signal.right, DbToGain(db) / peak);
}

void FadeOut(Mono& signal, double seconds) {
    const std::size_t n = std::min(FramesOf(seconds), signal.size());
    const std::size_t start = signal.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Counting from i + 1 puts the last sample at t = 1, where the gain reaches 0. A fade
        // longer than the signal covers all of it.
        const float t = static_cast<float>(i + 1) / static_cast<float>(n);
        signal[start + i] *= 0.5f + 0.5f * std::cos(kPi * t);
    }
}

void FadeOut(Stereo& signal, double seconds) {
    FadeOut(signal.left, seconds);
    FadeOut(signal.right, seconds);
}

}  // namespace assetgen::audio
