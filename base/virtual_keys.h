#pragma once
// Windows virtual-key codes: the names the game, its scripts and its key table give
// to keys and mouse buttons. Which physical key stands for a code is the platform
// layer's business.

#include <cstdint>

namespace pemrok::input {

constexpr std::uint8_t kVkLButton = 0x01;
constexpr std::uint8_t kVkRButton = 0x02;
constexpr std::uint8_t kVkMButton = 0x04;
constexpr std::uint8_t kVkBack = 0x08;
constexpr std::uint8_t kVkReturn = 0x0D;
constexpr std::uint8_t kVkEscape = 0x1B;
constexpr std::uint8_t kVkSpace = 0x20;
constexpr std::uint8_t kVkLeft = 0x25;
constexpr std::uint8_t kVkUp = 0x26;
constexpr std::uint8_t kVkRight = 0x27;
constexpr std::uint8_t kVkDown = 0x28;
constexpr std::uint8_t kVkF1 = 0x70;
constexpr std::uint8_t kVkLControl = 0xA2;
constexpr std::uint8_t kVkRControl = 0xA3;
constexpr std::uint8_t kVkOem1 = 0xBA;
constexpr std::uint8_t kVkOemPlus = 0xBB;
constexpr std::uint8_t kVkOemMinus = 0xBD;
constexpr std::uint8_t kVkOemPeriod = 0xBE;
constexpr std::uint8_t kVkOem2 = 0xBF;
constexpr std::uint8_t kVkOem3 = 0xC0;
constexpr std::uint8_t kVkOem5 = 0xDC;
constexpr std::uint8_t kVkOem6 = 0xDD;
constexpr std::uint8_t kVkOem7 = 0xDE;
constexpr std::uint8_t kVkOem102 = 0xE2;

}  // namespace pemrok::input
