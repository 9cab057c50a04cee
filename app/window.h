#pragma once
// The game window: owns the platform window, tracks whether it is active, and
// offers every window message to an ordered list of handlers.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/picture_fit.h"

struct SDL_Window;
union SDL_Event;

namespace pemrok::system {

class Window;

// Window message codes the game's handlers recognise.
constexpr std::uint32_t kWmDestroy = 0x0002;
constexpr std::uint32_t kWmActivate = 0x0006;
constexpr std::uint32_t kWmPaint = 0x000F;
constexpr std::uint32_t kWmClose = 0x0010;
constexpr std::uint32_t kWmMouseWheel = 0x020A;
// A key went down (not a repeat); wParam is its SDL scancode.
constexpr std::uint32_t kWmKeyDown = 0x0100;

// Low word of WM_ACTIVATE's wParam; the high word is non-zero when minimised.
constexpr std::uintptr_t kWaInactive = 0;
constexpr std::uintptr_t kWaActive = 1;

// WM_MOUSEWHEEL's wParam for a wheel turned by `notches` (fractions from precise
// wheels): the high word is the delta, 120 a notch, truncated toward zero.
std::uintptr_t WheelMessageParam(float notches);

// A handler of window messages; non-zero from HandleMessage stops the search.
class IWindowEvent {
public:
    virtual std::int32_t HandleMessage(Window& window, std::uint32_t message, std::uintptr_t wParam,
                                       std::intptr_t lParam) = 0;
    virtual ~IWindowEvent() = default;
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Destroys the handlers in list order, then the platform window.
    ~Window();

    // Creates the hidden, resizable, centred OpenGL-capable window with the given
    // client size and the caption "ヨルテム。". Throws on failure.
    void Create(std::int32_t clientWidth, std::int32_t clientHeight);
    void Show();
    // The window icon from a picture file; a missing or unreadable file is no error.
    void SetIconFromFile(const char* path);
    // Destroys the platform window; the handlers see WM_DESTROY first.
    void Destroy();
    // Handlers are offered each message in the order they were added.
    void AddHandler(std::unique_ptr<IWindowEvent> handler);
    // Offers a message to the handlers (updating `active` for activation messages).
    std::int32_t Dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Translates every pending platform event into the window's messages; false as
    // soon as the quit has been posted (the remaining events stay queued).
    bool PumpMessages();
    // Asks the message loop to end (PostQuitMessage).
    void PostQuit() { quitPosted_ = true; }
    // Blocks until the next platform event arrives.
    void WaitMessage();
    // Ends a WaitMessage that is blocking, from any thread (the event it posts is
    // no message of the window's).
    static void WakeWait();
    void ClientSize(std::int32_t& width, std::int32_t& height) const;
    // Desktop fullscreen or back to the window (F11 and Alt+Enter switch it).
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // Where the 640 x 480 picture lies in the client area: stretched over it in a
    // window, 4:3 between black bars in fullscreen.
    view::PictureFit Picture() const;

    // Whether the window took this key (a physical scancode) for itself, as the Enter
    // of Alt+Enter: from its press until its release the game must not see it down.
    bool KeyTaken(std::int32_t scancode) const;
    std::span<const std::int32_t> TakenKeys() const { return takenKeys_; }
    SDL_Window* NativeHandle() const { return handle_; }
    bool IsActive() const { return active_ != 0; }
    std::int32_t active() const { return active_; }

private:
    // The message (if any) a platform event stands for, dispatched.
    void Translate(const SDL_Event& event);

    SDL_Window* handle_ = nullptr;
    std::int32_t active_ = 0;
    std::vector<std::unique_ptr<IWindowEvent>> handlers_;
    bool quitPosted_ = false;
    // Scancodes pressed as part of one of the window's own key combinations, until
    // they are released (few, so a small list).
    std::vector<std::int32_t> takenKeys_;
};

}  // namespace pemrok::system
