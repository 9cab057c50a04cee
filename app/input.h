#pragma once
// Keyboard and mouse, polled once a frame into pressed / released / held masks.
// Game code reads only these masks; where the states come from (a real keyboard,
// a script) is the IInputSource's business.

#include <cstdint>

#include "geometry/vector_math.h"

namespace pemrok::input {

// Windows virtual-key codes used by the game.
constexpr std::uint8_t kVkLButton = 0x01;
constexpr std::uint8_t kVkRButton = 0x02;
constexpr std::uint8_t kVkMButton = 0x04;
constexpr std::uint8_t kVkBack = 0x08;
constexpr std::uint8_t kVkReturn = 0x0D;
constexpr std::uint8_t kVkEscape = 0x1B;
constexpr std::uint8_t kVkSpace = 0x20;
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

// Mouse button bits of MouseState's masks.
constexpr std::uint32_t kMouseLeft = 0x10;
constexpr std::uint32_t kMouseMiddle = 0x20;
constexpr std::uint32_t kMouseRight = 0x40;

// Where the down-now state of keys, buttons and the cursor comes from.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Down now, by virtual-key code (mouse buttons use kVkLButton etc.).
    virtual bool IsKeyDown(std::uint8_t virtualKey) const = 0;
    // Cursor in client pixels of the game window (may lie outside 640 x 480).
    virtual void CursorPosition(float& x, float& y) const = 0;
};

struct KeyConfig {
    std::uint32_t pressed = 0;
    std::uint32_t released = 0;
    std::uint32_t held = 0;
    // Virtual-key codes, bit i of the masks belongs to codes[i]; ends at the first 0.
    std::uint8_t codes[32] = {};
};

struct MouseState {
    float x = 0, y = 0;
    Vector3 worldPoint;
    Vector3 prevWorldPoint;
    Vector3 rayDir{0, 1, 0};
    std::int16_t wheel = 0;
    std::uint8_t grabbing = 0;
    float grabDepth = 0;
    std::uint32_t pressed = 0;
    std::uint32_t released = 0;
    std::uint32_t held = 0;
};

// The game's 30 keys, zero-terminated, in bit order.
extern const std::uint8_t kGameKeyList[31];

// Copies a zero-terminated list; throws "キーコンフィグが多すぎます" at 32 codes.
void SetKeys(KeyConfig& keys, const std::uint8_t* list);
void PollKeys(KeyConfig& keys, const IInputSource& source);
void PollMouse(MouseState& mouse, const IInputSource& source);
// Unprojects the cursor onto the near plane of the camera whose screen matrix is given.
void UpdateMousePick(MouseState& mouse, Vector3 eye, const Matrix4& screenMatrix);

}  // namespace pemrok::input
