#pragma once
// The synthesised effects of the game, each a finished one-shot at unit scale (the writers
// normalise the peak).

#include "tools/assetgen/sound_dsp.h"

namespace assetgen::audio {

// A motor siren across the stadium: spins up to a wail, holds, winds down.
Stereo Siren();
// A bat cutting the air: a band of noise sweeping up and down.
Mono BatWhoosh();
// Ball on wood: a sharp crack with the bat's ring and the stands' echo.
Stereo BatCrack();
// The crowd's murmur swelling into a roar and settling again.
Stereo CrowdCheer();
// A burst of applause that dies away.
Stereo CrowdApplause();

}  // namespace assetgen::audio
