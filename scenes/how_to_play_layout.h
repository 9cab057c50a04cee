#pragma once
// Where the how-to-play page's key caps go. The page's picture (made by the asset
// generator) leaves a row of slots for each action; the page draws every cap from
// the key help's sheet, so that the caps shown are the very pictures the match shows.
// Header only: the asset generator reads it too.

#include <cstdint>

namespace pemrok::scen {

// The page picture: the 640 x 480 screen at the top left of a 1024 x 512 texture.
constexpr const char* kHowToPlayPagePath = "data/graphic/howto.png";
// The title's hint of the key that opens the page, 256 x 64.
constexpr const char* kHowToPlayHintPath = "data/graphic/howto_key.png";

// One action: its caps' cells in the key sheet (row 32 for side 1, row 64 for side 2),
// drawn left to right from the side's column on the screen row y.
struct HowToPlayKeyRow {
    std::int32_t y;
    std::int32_t count;
    std::int32_t side1[5];
    std::int32_t side2[5];
};

constexpr std::int32_t kHowToPlaySide1X = 318;
constexpr std::int32_t kHowToPlaySide2X = 478;
constexpr std::int32_t kHowToPlayCapStep = 31;
constexpr std::int32_t kHowToPlayCap = 32;

// Speeds, throw, left and right, hide, batter's box, swing, placement mode.
constexpr HowToPlayKeyRow kHowToPlayKeyRows[] = {
    {108, 5, {0, 32, 64, 96, 128}, {0, 32, 64, 96, 128}},
    {137, 1, {160}, {160}},
    {166, 2, {191, 256}, {191, 256}},
    {195, 1, {223}, {223}},
    {224, 2, {320, 352}, {286, 318}},
    {253, 1, {384}, {350}},
    {282, 1, {418}, {418}},
};

}  // namespace pemrok::scen
