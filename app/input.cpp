/*
 * Compares the source's down-now state with the previous frame's held masks to find what was
 * pressed and released. PollFrameInput joins those key, mouse and arrow masks with the wheel turn,
 * which MouseWheelEvent stores when its message arrives. SetKeys must run before polling, or the
 * key masks stay empty.
 */
#include "app/input.h"

#include "app/mouse_wheel_event.h"
#include "base/exception.h"

namespace pemrok::input {
void SetKeys(KeyConfig& keys, const std::uint8_t* list) {
    // Clearing first leaves no old codes behind a shorter new list, and supplies the ending 0,
    // which the loop below doesn't copy.
    for (std::uint8_t& code : keys.codes) code = 0;
    for (int i = 0; i < 32; ++i) {
        if (list[i] == 0) return;
        keys.codes[i] = list[i];
    }
    // The list must end with a 0 inside its 32 bytes.
    system::Throw("キーコンフィグが多すぎます");
}

KeyMasks PollKeys(const KeyConfig& keys, const IInputSource& source, std::uint32_t previousHeld) {
    std::uint32_t now = 0;
    for (int i = 0; i < 32 && keys.codes[i] != 0; ++i) {
        // The bit is the code's place in the list, not its value: codes[2] down sets 0x4.
        if (source.IsKeyDown(keys.codes[i])) now |= 1u << i;
    }
    return NextMasks(previousHeld, now);
}

MouseInput PollMouse(const IInputSource& source, std::uint32_t previousHeld) {
    MouseInput mouse;
    mouse.onPicture = source.CursorPosition(mouse.x, mouse.y);
    std::uint32_t now = 0;
    if (source.IsKeyDown(kVkLButton)) now |= kMouseLeft;
    if (source.IsKeyDown(kVkMButton)) now |= kMouseMiddle;
    if (source.IsKeyDown(kVkRButton)) now |= kMouseRight;
    const KeyMasks masks = NextMasks(previousHeld, now);
    mouse.held = masks.held;
    mouse.pressed = masks.pressed;
    mouse.released = masks.released;
    return mouse;
}

// `previous` must be the last frame's value; an older one would give wrong presses and releases.
FrameInput PollFrameInput(const KeyConfig& keys, const IInputSource& source,
                          const FrameInput& previous, WheelTurn wheel) {
    FrameInput input;
    input.keys = PollKeys(keys, source, previous.keys.held);
    input.mouse = PollMouse(source, previous.mouse.held);
    input.mouse.wheel = wheel.notches;
    input.mouse.wheelTurned = wheel.turned;
    std::uint32_t arrows = 0;
    if (source.IsKeyDown(kVkLeft)) arrows |= kArrowLeft;
    if (source.IsKeyDown(kVkRight)) arrows |= kArrowRight;
    if (source.IsKeyDown(kVkUp)) arrows |= kArrowUp;
    if (source.IsKeyDown(kVkDown)) arrows |= kArrowDown;
    input.arrows = NextMasks(previous.arrows.held, arrows);
    input.f1 = source.IsKeyDown(kVkF1);
    return input;
}

std::int32_t MouseWheelEvent::HandleMessage(system::Window&, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t) {
    if (message == system::kWmMouseWheel) {
        // The high word is signed: 0xFF88 is -120, one notch back, but unsigned it would be 65416,
        // or 545 notches.
        const auto delta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFFu);
        // Replaced, not added to; a turn of less than a notch gives 0 and still counts.
        wheel_->notches = static_cast<std::int16_t>(delta / 120);
        wheel_->turned = true;
    }
    return 0;
}

}  // namespace pemrok::input
