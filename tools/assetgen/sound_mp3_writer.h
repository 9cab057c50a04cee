#pragma once
// MP3 files through libmp3lame: constant bit rate, an Info/LAME tag for gapless decoding, no
// ID3 tags (so no dates), identical bytes for identical samples.

#include <string>

#include "tools/assetgen/sound_dsp.h"

namespace assetgen::audio {

enum class Mp3Ending {
    kOneShot,
    // The signal is one period of a loop. It is encoded with a little of its own end before it
    // and of its start after it, and the tag's encoder delay and padding are widened to cut
    // exactly that context away again, so a gapless decoder returns the loop sample for sample
    // and the coder never sees the hard edges of a file.
    kLoop,
};

// The file's peak after decoding is brought to `peakDb` dBFS: the coder moves peaks a little,
// so the gain is measured on a first encoding and corrected in a second one. Throws
// std::runtime_error on failure.
void WriteMp3(const std::string& path, const Mono& signal, int kbps, Mp3Ending ending,
              float peakDb);
void WriteMp3(const std::string& path, const Stereo& signal, int kbps, Mp3Ending ending,
              float peakDb);

}  // namespace assetgen::audio
