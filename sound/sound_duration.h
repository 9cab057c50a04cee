#pragma once
// How long a sound file plays, read from the file itself without decoding it: for a
// kit that plays nothing but must know when a one-shot would have ended.

#include <cstdint>
#include <optional>
#include <string>

namespace pemrok::sound {

// Frames at 60 per second that the WAV (from its header) or MP3 (from its frame
// headers) at `path` plays, rounded up; nothing when the file cannot be read as either.
std::optional<std::int64_t> PlayFrames(const std::string& path);

}  // namespace pemrok::sound
