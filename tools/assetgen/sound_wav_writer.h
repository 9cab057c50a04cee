#pragma once
// 16-bit PCM WAV files at 44.1 kHz.

#include <string>

#include "tools/assetgen/sound_dsp.h"

namespace assetgen::audio {

// Samples are clamped to [-1, 1] and rounded; throws std::runtime_error when the file cannot be
// written.
void WriteWav(const std::string& path, const Mono& signal);
void WriteWav(const std::string& path, const Stereo& signal);

}  // namespace assetgen::audio
