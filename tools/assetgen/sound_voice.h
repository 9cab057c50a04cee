#pragma once
// The umpire's calls: espeak-ng's Japanese voice reads the kana, and our own chain makes it
// a man calling across a ballpark (shouted tone, compression, a small room and the stands).

#include <string>

#include "tools/assetgen/sound_dsp.h"

namespace assetgen::audio {

// The words as espeak-ng says them, at its own rate (16-bit mono WAV parsed). Runs the
// espeak-ng program with a fixed argument vector, no shell. Throws std::runtime_error with a
// plain message when espeak-ng is not installed or fails.
Mono SpeakKana(const std::string& kana, int& sampleRate);

// Any sample rate to 44.1 kHz (windowed sinc).
Mono Resample(const Mono& in, int fromRate);

Stereo UmpireCall(const std::string& kana);

}  // namespace assetgen::audio
