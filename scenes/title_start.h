#pragma once
// What the title starts: the match of the chosen mode with its computer players.

#include <cstdint>

#include "base/match_choice.h"

namespace pemrok::baseball {
class BaseBall;
}

namespace pemrok::scen {

// Spreads `x` over all 32 bits (a 32-bit finaliser): seeds from frame counts.
std::uint32_t MixSeed(std::uint32_t x);

// Gives `match`, just made for `choice.mode`, the computer players that mode has
// (none for two players), seeded from `seed`.
void AddComputers(baseball::BaseBall& match, const game::MatchChoice& choice, std::uint32_t seed);

}  // namespace pemrok::scen
