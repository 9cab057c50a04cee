#pragma once
// Turns the down-now state of keys, buttons and the cursor into a frame's input
// value. Where the states come from (a real keyboard, a script, the bot) is the
// IInputSource's business; the scenes read only the FrameInput.

#include <array>
#include <cstdint>

#include "base/actions.h"
#include "base/frame_input.h"
#include "base/virtual_keys.h"

namespace pemrok::input {

// Where the down-now state of keys, buttons and the cursor comes from.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Down now, by virtual-key code (mouse buttons use kVkLButton etc.).
    virtual bool IsKeyDown(std::uint8_t virtualKey) const = 0;
    // The cursor in back-buffer pixels (may lie outside 640 x 480); false when it is
    // not over the drawn picture.
    virtual bool CursorPosition(float& x, float& y) const = 0;
};

// The key list of the masks: bit i belongs to codes[i]; the list ends at the first 0.
struct KeyConfig {
    std::uint8_t codes[32] = {};
};

// The game's keys, zero-terminated, in bit order: the key table's codes.
constexpr std::array<std::uint8_t, kGameKeys.size() + 1> GameKeyCodes() {
    std::array<std::uint8_t, kGameKeys.size() + 1> codes{};
    for (std::size_t i = 0; i < kGameKeys.size(); ++i) codes[i] = kGameKeys[i].virtualKey;
    return codes;
}
inline constexpr std::array<std::uint8_t, kGameKeys.size() + 1> kGameKeyList = GameKeyCodes();

// Copies a zero-terminated list; throws "キーコンフィグが多すぎます" at 32 codes.
void SetKeys(KeyConfig& keys, const std::uint8_t* list);
// The masks of the configured keys now, after `previousHeld`.
KeyMasks PollKeys(const KeyConfig& keys, const IInputSource& source, std::uint32_t previousHeld);
// Cursor and buttons now, after `previousHeld`; no wheel.
MouseInput PollMouse(const IInputSource& source, std::uint32_t previousHeld);
// The whole frame: keys, mouse, the wheel turn gathered since the last frame, F1.
FrameInput PollFrameInput(const KeyConfig& keys, const IInputSource& source,
                          const FrameInput& previous, WheelTurn wheel);

}  // namespace pemrok::input
