#pragma once
// The player's settings, kept between runs in a small text file of "name = value"
// lines ('#' starts a comment). Reading never fails: a missing or broken file, an
// unknown name or a value out of range leaves the default and says why in a line of
// `problems`.

#include <string>
#include <string_view>
#include <vector>

namespace pemrok::settings {

struct Settings {
    // The window's client size when not fullscreen.
    int windowWidth = 640;
    int windowHeight = 480;
    // Desktop fullscreen (1) or a window (0).
    int fullscreen = 0;
    // The computer opponent chosen on the title: its strength (0 easy, 1 normal,
    // 2 strong) and its side (1 fields first, 2 bats first).
    int cpuLevel = 1;
    int cpuSide = 1;
    // The key caps shown and the keys bound: 0 follows the keyboard, 1 JIS, 2 US.
    int keyLayout = 0;
    // Music and sound effects, in percent of full; muted silences both (M switches).
    int musicVolume = 100;
    int effectsVolume = 100;
    int muted = 0;
    // Network play: frames between a key and the frame it acts on on both machines.
    int netInputDelay = 2;
    // The timing cue after each pitch in matches of two players too (1); a player
    // batting against the computer or in practice always has it.
    int timingCueTwoPlayers = 0;

    bool operator==(const Settings&) const = default;
};

// The settings in `text`; every line that was not used adds a problem.
Settings Parse(std::string_view text, std::vector<std::string>& problems);
// The file's text for these settings: every setting, with its range as a comment.
std::string Format(const Settings& settings);

// Reads the file; a missing or unreadable one gives the defaults and a problem.
Settings Load(const std::string& path, std::vector<std::string>& problems);
// Writes the file (and its folder) through a temporary file, so a failed write never
// leaves a half-written file; false with a problem when it could not.
bool Save(const std::string& path, const Settings& settings, std::vector<std::string>& problems);

}  // namespace pemrok::settings
