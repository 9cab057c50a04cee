// The stadium bed: forty-odd seconds of crowd with its own life (an "ooh" at a long fly, a
// charge call from the organ answered by a shout, a clapping chant, a cheer and applause),
// all far enough away to sit under the play music.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/assetgen/music_band.h"
#include "tools/assetgen/music_tracks.h"
#include "tools/assetgen/sound_crowd.h"

namespace assetgen::music {

namespace {

constexpr std::size_t kFramesPerBeat = 26460;  // 100 beats a minute
constexpr int kBeats = 75;
constexpr double kSecondsPerBeat = 0.6;
constexpr double kLoopSeconds = kBeats * kSecondsPerBeat;

// A swell of the crowd centred on `centre` seconds, measured round the loop.
float Swell(double t, double centre, double width, float height) {
    double d = std::fabs(t - centre);
    d = std::min(d, kLoopSeconds - d);
    return height * static_cast<float>(std::exp(-0.5 * (d / width) * (d / width)));
}

float Excitement(double t) {
    const float drift = 0.06f * static_cast<float>(std::sin(2.0 * M_PI * 3.0 * t / kLoopSeconds));
    return 0.22f + drift + Swell(t, 9.0, 1.2, 0.45f) + Swell(t, 21.8, 0.8, 0.55f) +
           Swell(t, 36.0, 1.5, 0.45f);
}

// Noodling, the charge call, the clap call and a closing lick, far off.
constexpr std::string_view kOrgan =
    "-:4 | -:4 | C5:.5 E5 G5 A5 G5:1 E5 | D5:.5 F5 A5 B5 C6:2 | -:4 | -:4 | -:4 | -:4 | "
    "G4:.5 C5 E5 G5:.75 E5:.25 G5:1.5! | -:4 | C5:1 C5 C5:.5 C5 C5:1 | -:4 | "
    "C5:1 C5 C5:.5 C5 C5:1 | -:4 | -:4 | E5:.5 G5 C6 B5 A5 G5 E5:1 | -:4 | -:4 | -:3";

}  // namespace

audio::Stereo StadiumAmbience() {
    LoopMix organ(kFramesPerBeat, kBeats);
    OrganLine(organ, ParseNotes(kOrgan, 0.0, 1), 0.9, kFullOrgan, 0.2f, 0.5f);
    LoopSettings settings;
    settings.reverbRoom = 0.9f;
    settings.reverbDamping = 0.6f;
    settings.reverbWet = 2.0f;
    settings.organSend = 1.0f;
    settings.rotorHz = 0.8f;
    audio::Stereo out = organ.Finish(settings);
    // Distance takes the top off the organ.
    audio::Biquad farLeft = audio::Biquad::LowPass(2200.0f, 0.7f);
    audio::Biquad farRight = audio::Biquad::LowPass(2200.0f, 0.7f);
    FilterLoop(out.left, farLeft);
    FilterLoop(out.right, farRight);

    audio::Stereo crowd(out.Frames());
    const audio::Curve excitement = [](double t) { return Excitement(t); };
    audio::AddCrowdVoices(crowd, audio::CrowdVoices{14, 0.35f, 0.6f, excitement}, 31, true);
    audio::AddCrowdBed(
        crowd, audio::CrowdVoices{12, 0.85f, 0.55f, [](double) { return 0.25f; }}, 4,
        [](double t) { return 0.8f + 0.8f * Excitement(t); }, 32);
    audio::AddRoar(
        crowd, [](double t) { return 0.04f + 0.25f * Excitement(t) * Excitement(t); }, 33, true);
    audio::AddApplause(
        crowd, audio::Applause{50, 0.45f, [](double t) { return Swell(t, 37.5, 1.2, 1.0f); }}, 34,
        true);
    // The crowd answers the organ's clap call (beats 40 and 48) on the next bar.
    std::vector<double> claps;
    for (double bar : {44.0, 52.0})
        for (double beat : {0.0, 1.0, 2.0, 2.5, 3.0})
            claps.push_back((bar + beat) * kSecondsPerBeat);
    audio::AddGroupClaps(crowd, claps, 40, 0.8f, 35, true);
    // The calm bed sits well below the crowd's moments.
    float gain = 0.0f;
    for (std::size_t i = 0; i < crowd.Frames(); ++i) {
        if (i % 64 == 0)
            gain = 0.45f +
                   1.6f * std::max(0.0f,
                                   Excitement(static_cast<double>(i) / audio::kSampleRate) - 0.2f);
        crowd.left[i] *= gain;
        crowd.right[i] *= gain;
    }

    const audio::Stereo wet = LoopReverb(crowd, 0.85f, 0.5f);
    const std::size_t n = out.Frames();
    const std::size_t slap = audio::FramesOf(0.28);
    for (std::size_t i = 0; i < n; ++i) {
        out.left[i] += crowd.left[i] + 0.5f * wet.left[i];
        out.right[i] += crowd.right[i] + 0.5f * wet.right[i];
    }
    // The far stand sends everything back a moment later.
    audio::Stereo echoed = out;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = (i + n - slap) % n;
        echoed.left[i] += 0.18f * out.right[from];
        echoed.right[i] += 0.18f * out.left[from];
    }
    return echoed;
}

}  // namespace assetgen::music
