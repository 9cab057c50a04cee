#pragma once
// A stadium crowd: many synthetic talkers (buzz through vowel formants, in syllables and
// shouts) and many clapping hands. Sounds are laid into an existing signal; with `loop` set
// whatever runs past its end continues at its start.

#include <cstdint>
#include <functional>

#include "tools/assetgen/sound_dsp.h"

namespace assetgen::audio {

// A level over time, in seconds from the start of the signal.
using Curve = std::function<float(double seconds)>;

struct CrowdVoices {
    int talkers = 30;
    // 0 near (bright), 1 far (dull).
    float distance = 0.5f;
    float level = 1.0f;
    // 0 calm chatter .. 1 everybody shouting.
    Curve excitement;
};

void AddCrowdVoices(Stereo& out, const CrowdVoices& crowd, std::uint32_t seed, bool loop);

// A far bed of chatter made cheaply: the talkers are rendered once as a loop of the signal's
// length and heard `copies` times at spread offsets, every other copy mirrored; the bed's
// level follows `level`. Being a loop itself, it suits loops and one-shots alike.
void AddCrowdBed(Stereo& out, const CrowdVoices& crowd, int copies, const Curve& level,
                 std::uint32_t seed);

struct Applause {
    int clappers = 60;
    float level = 1.0f;
    // 0 nobody .. 1 everybody clapping.
    Curve intensity;
};

void AddApplause(Stereo& out, const Applause& applause, std::uint32_t seed, bool loop);

// Many hands clapping together on the given times (a chant's rhythm), each a little off.
void AddGroupClaps(Stereo& out, const std::vector<double>& seconds, int hands, float level,
                   std::uint32_t seed, bool loop);

// Broadband roar of a far crowd under the voices, following `level`.
void AddRoar(Stereo& out, const Curve& level, std::uint32_t seed, bool loop);

}  // namespace assetgen::audio
