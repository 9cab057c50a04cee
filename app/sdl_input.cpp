#include <SDL.h>

#include <algorithm>
#include <array>

#include "app/platform.h"
#include "app/window.h"
#include "base/picture_fit.h"

namespace pemrok::platform {
namespace {

struct KeyBinding {
    std::uint8_t virtualKey;
    std::uint8_t count;
    std::array<SDL_Scancode, 3> keys;
    // Keys from this index on stand in for keys a US keyboard lacks; on a JIS
    // keyboard they are keys of their own (the one next to "@", right Shift), so
    // they are bound only when the layout is not JIS.
    std::uint8_t usExtrasFrom = 3;
};

// Scancodes name physical positions, so one table serves JIS, US and ISO layouts;
// a code that sits on different keys of different layouts lists all of them.
constexpr KeyBinding kBindings[] = {
    {'Q', 1, {SDL_SCANCODE_Q}},
    {'W', 1, {SDL_SCANCODE_W}},
    {'A', 1, {SDL_SCANCODE_A}},
    {'S', 1, {SDL_SCANCODE_S}},
    {'D', 1, {SDL_SCANCODE_D}},
    {'Z', 1, {SDL_SCANCODE_Z}},
    {'X', 1, {SDL_SCANCODE_X}},
    {'C', 1, {SDL_SCANCODE_C}},
    {'N', 1, {SDL_SCANCODE_N}},
    {'0', 1, {SDL_SCANCODE_0}},
    {'1', 1, {SDL_SCANCODE_1}},
    {'2', 1, {SDL_SCANCODE_2}},
    {'3', 1, {SDL_SCANCODE_3}},
    {'4', 1, {SDL_SCANCODE_4}},
    {'5', 1, {SDL_SCANCODE_5}},
    {input::kVkOemMinus, 1, {SDL_SCANCODE_MINUS}},
    {input::kVkOem7, 1, {SDL_SCANCODE_EQUALS}},
    // "]" on US: the key right of "[", which on JIS is "[" beside "@".
    {input::kVkOem5, 2, {SDL_SCANCODE_INTERNATIONAL3, SDL_SCANCODE_RIGHTBRACKET}, 1},
    {input::kVkBack, 1, {SDL_SCANCODE_BACKSPACE}},
    {input::kVkOem3, 1, {SDL_SCANCODE_LEFTBRACKET}},
    {input::kVkOemPlus, 1, {SDL_SCANCODE_SEMICOLON}},
    {input::kVkOem1, 1, {SDL_SCANCODE_APOSTROPHE}},
    {input::kVkOem6, 2, {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH}},
    {input::kVkOemPeriod, 1, {SDL_SCANCODE_PERIOD}},
    {input::kVkOem2, 1, {SDL_SCANCODE_SLASH}},
    // The right Shift too, so that a US keyboard has a key for side 2's bat.
    {input::kVkOem102,
     3,
     {SDL_SCANCODE_INTERNATIONAL1, SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_RSHIFT},
     1},
    {input::kVkLControl, 1, {SDL_SCANCODE_LCTRL}},
    {input::kVkRControl, 1, {SDL_SCANCODE_RCTRL}},
    {input::kVkReturn, 2, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
    {input::kVkSpace, 1, {SDL_SCANCODE_SPACE}},
    {input::kVkEscape, 1, {SDL_SCANCODE_ESCAPE}},
    {input::kVkF1, 1, {SDL_SCANCODE_F1}},
    {input::kVkLeft, 1, {SDL_SCANCODE_LEFT}},
    {input::kVkUp, 1, {SDL_SCANCODE_UP}},
    {input::kVkRight, 1, {SDL_SCANCODE_RIGHT}},
    {input::kVkDown, 1, {SDL_SCANCODE_DOWN}},
};

}  // namespace

std::span<const SDL_Scancode> ScancodesOf(std::uint8_t virtualKey, input::KeyLayout layout) {
    for (const KeyBinding& binding : kBindings) {
        if (binding.virtualKey == virtualKey) {
            const std::uint8_t count = layout == input::KeyLayout::Jis
                                           ? std::min(binding.count, binding.usExtrasFrom)
                                           : binding.count;
            return std::span<const SDL_Scancode>(binding.keys.data(), count);
        }
    }
    return {};
}

bool IsVirtualKeyDown(std::uint8_t virtualKey, const std::uint8_t* keyboardState,
                      std::uint32_t mouseButtons, input::KeyLayout layout,
                      std::span<const std::int32_t> takenKeys) {
    switch (virtualKey) {
        case input::kVkLButton:
            return (mouseButtons & SDL_BUTTON_LMASK) != 0;
        case input::kVkMButton:
            return (mouseButtons & SDL_BUTTON_MMASK) != 0;
        case input::kVkRButton:
            return (mouseButtons & SDL_BUTTON_RMASK) != 0;
        default:
            break;
    }
    for (SDL_Scancode key : ScancodesOf(virtualKey, layout)) {
        const bool taken = std::find(takenKeys.begin(), takenKeys.end(), key) != takenKeys.end();
        if (keyboardState[key] != 0 && !taken) return true;
    }
    return false;
}

input::DetectedLayout DetectKeyboardLayout() {
    // SDL's keycodes of printable keys are the characters they type unshifted.
    const auto symbol = [](SDL_Scancode key) {
        const SDL_Keycode code = SDL_GetKeyFromScancode(key);
        return (code & SDLK_SCANCODE_MASK) != 0 ? U'\0' : static_cast<char32_t>(code);
    };
    return input::DetectKeyLayout(symbol(SDL_SCANCODE_APOSTROPHE), symbol(SDL_SCANCODE_EQUALS));
}

bool SdlInputSource::IsKeyDown(std::uint8_t virtualKey) const {
    // The global mouse state is a round trip to the display server: only for buttons.
    const bool button = virtualKey == input::kVkLButton || virtualKey == input::kVkMButton ||
                        virtualKey == input::kVkRButton;
    const std::uint32_t buttons = button ? SDL_GetGlobalMouseState(nullptr, nullptr) : 0;
    const std::span<const std::int32_t> taken =
        window_ != nullptr ? window_->TakenKeys() : std::span<const std::int32_t>{};
    return IsVirtualKeyDown(virtualKey, SDL_GetKeyboardState(nullptr), buttons, layout_, taken);
}

bool SdlInputSource::CursorPosition(float& x, float& y) const {
    int screenX = 0, screenY = 0;
    SDL_GetGlobalMouseState(&screenX, &screenY);
    int windowX = 0, windowY = 0;
    view::PictureFit fit;
    if (window_ != nullptr && window_->NativeHandle() != nullptr) {
        SDL_GetWindowPosition(window_->NativeHandle(), &windowX, &windowY);
        fit = window_->Picture();
    }
    return view::WindowToPicture(fit, static_cast<float>(screenX - windowX),
                                 static_cast<float>(screenY - windowY), x, y);
}

}  // namespace pemrok::platform
