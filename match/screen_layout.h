#pragma once
// Where the match's signs, panels, insets and lines sit on the 640 × 480 picture, in
// one table, so that a test can see that nothing which shows at the same time as
// something else covers it. Each rectangle is the ink a piece draws (a sign's plate,
// not its whole cell), with the moments it can be on the screen.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/vector_math.h"

namespace pemrok::baseball::layout {

// The runner insets: the runner on third at the top left, on first at the top right.
inline constexpr RectI kThirdRunnerInset{10, 10, 190, 130};
inline constexpr RectI kFirstRunnerInset{450, 10, 630, 130};

// The two-player attacking pennants (attacker.png): drawn as 128 × 64 cells at these
// corners, with the pennant in a narrow upright strip of each cell.
inline constexpr std::int32_t kPennantY = 25;
inline constexpr std::int32_t kPennantX[2] = {90, 390};

// The signs against the computer ("あなたの攻撃", "CPUの攻撃"), 128 × 64 cells each under
// the inset on the batting side's half, clear of the insets, the batter cue and the
// announcement between them.
inline constexpr std::int32_t kComputerSignY = 188;
inline constexpr std::int32_t kComputerSignX[2] = {36, 476};

// The cue for a batter the computer waits for (two lines of text on a dark band).
inline constexpr RectI kBatterCue{110, 132, 530, 186};
// The line that tells why a play ended as it did (two lines of text on a dark band),
// low over the field between the batter's key cells.
inline constexpr RectI kToldWhy{160, 428, 456, 476};

// When a piece can show: bits of the moments of a play.
enum When : std::uint8_t {
    kHeld = 1,    // the ball in the pitcher's hand
    kFlight = 2,  // the pitch on its way
    kCalled = 4,  // a play's call on the screen (ball batted or dead)
    kChange = 8,  // the change of sides
    kAlways = kHeld | kFlight | kCalled | kChange,
};

struct Piece {
    std::string_view name;
    RectI ink;
    std::uint8_t when;
    // Pieces of one group (other than 0) in different variants never show together:
    // one side's sign or the other's, the batter's keys and the count lamps on the
    // side of his box or the other, the batter cue (the player bats) or the pitcher's
    // keys (the player pitches).
    std::uint8_t group;
    std::uint8_t variant;
};

// Every piece over the match view in play, with its ink's rectangle.
inline constexpr std::array<Piece, 16> kPieces{{
    // The inning, side mark, names, runs and the batting mark (whose ball ends at y 110).
    {"score board", {240, 5, 370, 110}, kAlways, 0, 0},
    {"runner on third inset", kThirdRunnerInset, kHeld | kFlight, 0, 0},
    {"runner on first inset", kFirstRunnerInset, kHeld | kFlight, 0, 0},
    // The pennants' plates, x 102–126 and 4–28 of their cells, y 2–61, and their rims.
    {"1P pennant", {190, 25, 218, 88}, kHeld | kFlight, 1, 1},
    {"2P pennant", {392, 25, 420, 88}, kHeld | kFlight, 1, 2},
    // The computer signs' whole cells (plate, rim and shadow).
    {"left computer sign", {36, 188, 164, 252}, kHeld | kFlight, 1, 3},
    {"right computer sign", {476, 188, 604, 252}, kHeld | kFlight, 1, 4},
    {"batter cue", kBatterCue, kHeld, 2, 1},
    // Placement at the top, speeds, throw, slides.
    {"pitcher's keys", {235, 110, 395, 251}, kHeld | kFlight, 2, 2},
    {"told why", kToldWhy, kAlways, 0, 0},
    // The announcement (hit, out, walk, foul) in its 256 × 128 cell.
    {"announcement", {180, 130, 436, 258}, kCalled, 0, 0},
    {"change of sides", {180, 130, 436, 386}, kChange, 0, 0},
    {"batter's keys, box 1", {92, 410, 156, 442}, kHeld | kFlight, 3, 1},
    // The count panel (base diagram and lamps), away from the batter's box.
    {"count panel, right", {493, 350, 621, 478}, kAlways, 3, 1},
    {"batter's keys, box 2", {460, 410, 524, 442}, kHeld | kFlight, 3, 2},
    {"count panel, left", {0, 350, 128, 478}, kAlways, 3, 2},
}};

// Whether two pieces can be on the screen at once.
constexpr bool ShowTogether(const Piece& a, const Piece& b) {
    if ((a.when & b.when) == 0) return false;
    return a.group == 0 || a.group != b.group || a.variant == b.variant;
}

// Whether two rectangles share any pixel (right and bottom edges are outside).
constexpr bool Overlap(const RectI& a, const RectI& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace pemrok::baseball::layout
