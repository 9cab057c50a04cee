#pragma once
// The title's choice for a match against the computer: kept by the frame between
// visits to the title, stored in the settings file between runs.

#include <cstdint>

#include "base/key_layout.h"

namespace pemrok::game {

enum CpuLevel : std::int32_t { kCpuEasy = 0, kCpuNormal = 1, kCpuStrong = 2 };

// What the title starts.
enum class MatchMode : std::uint8_t {
    TwoPlayers,        // two players at one machine (or over the network)
    VsComputer,        // the player against the computer
    BattingPractice,   // the computer pitches, the player bats; no count, outs or innings
    PitchingPractice,  // the player pitches, the computer bats
};

// The choices of a practice session.
struct PracticeChoice {
    // Batting practice: the computer's pitch speed, 1 to 5, or 0 for a mix.
    std::int32_t speed = 0;
    // Batting practice: the computer steers its pitches (otherwise they run straight).
    bool steered = false;
    // Pitching practice: the computer batter's strength.
    std::int32_t batterLevel = kCpuNormal;
};

struct MatchChoice {
    // The kind of match last started (the title sets it when it starts one).
    MatchMode mode = MatchMode::TwoPlayers;
    PracticeChoice practice;
    std::int32_t cpuLevel = kCpuNormal;
    // The computer's side: 1 fields first, 2 bats first.
    std::int32_t cpuSide = 1;
    // Headless runs only: the player's side played by a computer too, at this level
    // (-1: by the player).
    std::int32_t otherLevel = -1;
    // The timing cue after each pitch in a match of two players too (a setting; it is
    // always shown to a player batting against the computer or in practice).
    bool timingCueInTwoPlayerMatches = false;
    // Mixed into the computer's seed; the driver gives its --seed, the game 0.
    std::uint32_t seedSalt = 0;
    // Headless runs only: the player's side counts as a ready batter at once, so the
    // computer pitches without waiting for a batting key (the bot's matches).
    bool batterAlwaysReady = false;
    // Not a choice of the title's but kept beside it for every scene that shows key
    // caps: the keyboard's layout, as detected or set.
    input::KeyLayout keyCaps = input::KeyLayout::Jis;
    // Set when the player answers yes to the title's quit question: the game ends as
    // when its window is closed.
    bool quitRequested = false;
};

// "two_players", "vs_computer", "batting_practice", "pitching_practice".
const char* MatchModeName(MatchMode mode);

// "easy", "normal", "strong"; empty for a level out of range.
const char* CpuLevelName(std::int32_t level);

}  // namespace pemrok::game
