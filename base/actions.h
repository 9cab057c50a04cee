#pragma once
// The game's 30 keys and what each does for its side, in one table. Bit i of the key
// masks belongs to the i-th key; every place that reads a bit (the match objects,
// the scenes, the key help, the bot, the README's key table) goes through here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/virtual_keys.h"

namespace pemrok::input {

// What a key does for the side that owns it. The pitcher's keys act while his side
// fields, the batter's while it bats.
enum class Action : std::uint8_t {
    Speed1,  // the five pitch speeds, slowest first
    Speed2,
    Speed3,
    Speed4,
    Speed5,
    Throw,
    Left,  // slide the pitcher, steer the pitch to -x
    Hide,  // hide the ball in flight
    Right,
    Stance1,  // to batter's box 1 (right-handed)
    Stance2,  // to batter's box 2 (left-handed)
    Swing,    // held to wind, let go to swing
    Placement,
    None,  // a key of no side (it still skips a follow shot)
};
constexpr int kActionCount = static_cast<int>(Action::None);

struct GameKey {
    std::uint8_t virtualKey;
    std::int8_t side;  // 1 or 2; 0 for a key of no side
    Action action;
    std::string_view jisCap;  // the cap on a Japanese (JIS) keyboard
    std::string_view usCap;   // the same physical key's cap on a US keyboard
    // Left edge of the key's 32-pixel cap in its side's row of the key help picture.
    std::int16_t helpColumn;
};

// In bit order: side 1's left cluster, side 2's mirrored right cluster, the Ctrl keys,
// then the keys of the screens between matches (Enter, Space, Esc), which belong to no
// side.
inline constexpr std::array<GameKey, 31> kGameKeys{{
    {'Q', 0, Action::None, "Q", "Q", -1},
    {'1', 1, Action::Speed1, "1", "1", 0},
    {'2', 1, Action::Speed2, "2", "2", 32},
    {'3', 1, Action::Speed3, "3", "3", 64},
    {'4', 1, Action::Speed4, "4", "4", 96},
    {'5', 1, Action::Speed5, "5", "5", 128},
    {'W', 1, Action::Throw, "W", "W", 160},
    {'A', 1, Action::Left, "A", "A", 191},
    {'S', 1, Action::Hide, "S", "S", 223},
    {'D', 1, Action::Right, "D", "D", 256},
    {'Z', 1, Action::Stance1, "Z", "Z", 320},
    {'X', 1, Action::Stance2, "X", "X", 352},
    {'C', 1, Action::Swing, "C", "C", 384},
    {'0', 2, Action::Speed1, "0", "0", 0},
    {kVkOemMinus, 2, Action::Speed2, "-", "-", 32},
    {kVkOem7, 2, Action::Speed3, "^", "=", 64},
    {kVkOem5, 2, Action::Speed4, "¥", "]", 96},
    {kVkBack, 2, Action::Speed5, "BS", "Backspace", 128},
    {kVkOem3, 2, Action::Throw, "@", "[", 160},
    {kVkOemPlus, 2, Action::Left, ";", ";", 191},
    {kVkOem1, 2, Action::Hide, ":", "'", 223},
    {kVkOem6, 2, Action::Right, "]", "\\", 256},
    {kVkOemPeriod, 2, Action::Stance1, ".", ".", 286},
    {kVkOem2, 2, Action::Stance2, "/", "/", 318},
    {kVkOem102, 2, Action::Swing, "ろ", "right Shift", 350},
    {kVkLControl, 1, Action::Placement, "left Ctrl", "left Ctrl", 418},
    {kVkRControl, 2, Action::Placement, "right Ctrl", "right Ctrl", 418},
    {kVkReturn, 0, Action::None, "Enter", "Enter", -1},
    {kVkSpace, 0, Action::None, "Space", "Space", -1},
    {kVkEscape, 0, Action::None, "Esc", "Esc", -1},
    {'N', 0, Action::None, "N", "N", -1},
}};

// The bit index of the key that does `action` for `side` (1 or 2).
constexpr int ActionIndex(int side, Action action) {
    for (std::size_t i = 0; i < kGameKeys.size(); ++i) {
        if (kGameKeys[i].side == side && kGameKeys[i].action == action) return static_cast<int>(i);
    }
    return -1;
}

// The mask bit of the key that does `action` for `side`.
constexpr std::uint32_t ActionBit(int side, Action action) {
    return 1u << ActionIndex(side, action);
}

// The table's entry for that key.
constexpr const GameKey& KeyFor(int side, Action action) {
    return kGameKeys[static_cast<std::size_t>(ActionIndex(side, action))];
}

// The mask bit of a key named by its virtual-key code; 0 for a key not in the table.
constexpr std::uint32_t KeyBit(std::uint8_t virtualKey) {
    for (std::size_t i = 0; i < kGameKeys.size(); ++i) {
        if (kGameKeys[i].virtualKey == virtualKey) return 1u << i;
    }
    return 0;
}

// The i-th speed action, 0 the slowest.
constexpr Action SpeedAction(int i) {
    return static_cast<Action>(static_cast<int>(Action::Speed1) + i);
}

// The side that fields while `battingSide` bats.
constexpr int FieldingSide(int battingSide) {
    return battingSide == 2 ? 1 : 2;
}

// Every key bit of `side`'s cluster (its Ctrl included).
constexpr std::uint32_t SideBits(int side) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kGameKeys.size(); ++i) {
        if (kGameKeys[i].side == side) bits |= 1u << i;
    }
    return bits;
}

// The mask with the other cluster's keys moved onto `side`'s keys of the same action:
// a player alone against the computer may use either cluster. Keys of no side stay.
constexpr std::uint32_t OntoSide(std::uint32_t mask, int side) {
    std::uint32_t out = mask & ~SideBits(side == 1 ? 2 : 1);
    for (std::size_t i = 0; i < kGameKeys.size(); ++i) {
        const GameKey& key = kGameKeys[i];
        if ((mask & (1u << i)) && key.side != 0 && key.side != side) {
            out |= ActionBit(side, key.action);
        }
    }
    return out;
}

// Z on the title starts a match.
inline constexpr std::uint32_t kStartKeyBit = KeyBit('Z');
// X starts one against the computer; 1, 2, 3 choose its strength; A and D whether
// the player bats first or fields first.
inline constexpr std::uint32_t kStartVsComputerBit = KeyBit('X');
inline constexpr std::uint32_t kCpuLevelBits[3] = {KeyBit('1'), KeyBit('2'), KeyBit('3')};
inline constexpr std::uint32_t kBatFirstBit = KeyBit('A');
inline constexpr std::uint32_t kFieldFirstBit = KeyBit('D');
// Esc pauses a match and, pressed again, goes on.
inline constexpr std::uint32_t kPauseKeyBit = KeyBit(kVkEscape);
// In a pause, Q leaves the match for the title.
inline constexpr std::uint32_t kLeaveMatchBit = KeyBit('Q');
// N on the title opens and closes the network play menu.
inline constexpr std::uint32_t kNetworkMenuBit = KeyBit('N');
// While a follow shot runs, any game key but the throw keys cuts it short.
inline constexpr std::uint32_t kFollowShotKeepBits =
    ActionBit(1, Action::Throw) | ActionBit(2, Action::Throw);

// What an action is called in the key tables players read.
std::string_view ActionLabel(Action action);

// The players' key table in Markdown: one row an action (the five speeds in one),
// each side's caps as "JIS / US".
std::string KeyTableMarkdown();

}  // namespace pemrok::input
