#pragma once
// The few operating-system services the game needs besides window and renderer:
// the millisecond clock and its 1 ms sleep, the keyboard/mouse state behind the
// virtual-key codes, and the fatal-error report. Realised on SDL2 and the
// standard library; tests replace the clock and the input source.

#include <SDL_scancode.h>

#include <cstdint>
#include <span>
#include <string>

#include "app/input.h"
#include "base/key_layout.h"

namespace pemrok::system {
class Window;
}

namespace pemrok::platform {

// A millisecond clock and the sleeps the frame pacer waits with.
class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds from a steady clock; only differences matter, wrapping at 2^32.
    virtual std::uint32_t Milliseconds() = 0;
    virtual void Sleep1() = 0;
    // At least this long; a clock without finer sleeps rounds up to whole 1 ms sleeps.
    virtual void SleepMicroseconds(std::uint32_t microseconds) {
        for (std::uint32_t slept = 0; slept < microseconds; slept += 1000) Sleep1();
    }
    // Microseconds from the same clock as Milliseconds() (which is this / 1000), when
    // the clock has them; a clock without returns false and 0.
    virtual bool Microseconds(std::uint64_t& microseconds) {
        microseconds = 0;
        return false;
    }
};

// The real clock: std::chrono::steady_clock.
class SteadyClock : public IClock {
public:
    std::uint32_t Milliseconds() override;
    void Sleep1() override;
    void SleepMicroseconds(std::uint32_t microseconds) override;
    bool Microseconds(std::uint64_t& microseconds) override;
};

// The physical keys that stand for a virtual-key code (empty for codes the game never
// asks); on a JIS keyboard without the keys that stand in for keys a US one lacks.
std::span<const SDL_Scancode> ScancodesOf(std::uint8_t virtualKey,
                                          input::KeyLayout layout = input::KeyLayout::Us);

// Down-now state of a virtual-key code: any of its keys down in the SDL keyboard
// state array, or for the mouse codes, its bit in the SDL button mask. A key the
// window took for itself (takenKeys, scancodes) counts as up.
bool IsVirtualKeyDown(std::uint8_t virtualKey, const std::uint8_t* keyboardState,
                      std::uint32_t mouseButtons, input::KeyLayout layout = input::KeyLayout::Us,
                      std::span<const std::int32_t> takenKeys = {});

// What the keyboard map SDL reports says of the layout: the symbols of the key left
// of Enter and of the key two left of Backspace.
input::DetectedLayout DetectKeyboardLayout();

// Keys from SDL's keyboard state, buttons and cursor from the global mouse state,
// the cursor relative to the window's client area (so it is right outside it too)
// and then through the rectangle the picture is shown in.
class SdlInputSource : public input::IInputSource {
public:
    explicit SdlInputSource(const system::Window* window) : window_(window) {}
    bool IsKeyDown(std::uint8_t virtualKey) const override;
    bool CursorPosition(float& x, float& y) const override;
    // Which keys are bound: the US extras only off JIS.
    void SetLayout(input::KeyLayout layout) { layout_ = layout; }

private:
    const system::Window* window_;
    input::KeyLayout layout_ = input::KeyLayout::Us;
};

// The name of SDL's video driver when it draws only into memory ("offscreen",
// "dummy"): windows on it are never seen. Null when there is a real display.
const char* HeadlessVideoDriver();

// Shows the fatal message in a box titled "例外による強制終了" and writes it to
// standard error (the only place it appears when there is no desktop).
void ShowFatalMessage(const std::string& message);

// The status the process ends with after a fatal Exception.
constexpr int kFatalExitStatus = 255;

}  // namespace pemrok::platform
