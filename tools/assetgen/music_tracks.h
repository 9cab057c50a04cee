#pragma once
// The four pieces of music, each one seamless loop at unit scale (the writers normalise).

#include "tools/assetgen/sound_dsp.h"

namespace assetgen::music {

// Title: a cheerful ballpark-organ tune, C major, 126 beats a minute, 16 bars.
audio::Stereo TitleTheme();
// During play: an upbeat groove with a brass riff and an organ tune, G major, 140, 24 bars.
audio::Stereo PlayGroove();
// Under the play music: the crowd's murmur with swells, chants and a distant organ.
audio::Stereo StadiumAmbience();
// Result screen: a brass fanfare with timpani, C major, 120, 12 bars.
audio::Stereo VictoryFanfare();

}  // namespace assetgen::music
