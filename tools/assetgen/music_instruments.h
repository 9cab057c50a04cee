#pragma once
// The band: each function renders one note or hit, from its start to the end of its release,
// at unit level. `seconds` is how long the key is held.

#include <array>
#include <cstdint>

#include "tools/assetgen/sound_dsp.h"

namespace assetgen::music {

using audio::Mono;

// Tone-wheel organ registration: 16', 5 1/3', 8', 4', 2 2/3', 2', 1 3/5', 1 1/3', 1' (0..8).
using Drawbars = std::array<float, 9>;

// Additive organ with a decaying third-harmonic percussion and a key click.
Mono Organ(float hz, double seconds, const Drawbars& drawbars, float percussion);
// Two-operator FM brass section (three slightly detuned players); brightness ~1.
Mono Brass(float hz, double seconds, float brightness, double attackSeconds);
// Finger bass: FM with a decaying index over a sine body.
Mono Bass(float hz, double seconds);
// Glockenspiel bar.
Mono Bell(float hz);
// Tuned kettle drum.
Mono Timpani(float hz, std::uint32_t seed);

Mono Kick(std::uint32_t seed);
Mono Snare(std::uint32_t seed);
Mono HiHat(std::uint32_t seed, bool open);
Mono Crash(std::uint32_t seed);
Mono HandClap(std::uint32_t seed);

}  // namespace assetgen::music
