#pragma once
// The game window: owns the platform window, tracks whether it is active, and
// offers every window message to an ordered list of handlers.

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace pemrok::system {

class Window;

// Window message codes the game's handlers recognise.
constexpr std::uint32_t kWmDestroy = 0x0002;
constexpr std::uint32_t kWmActivate = 0x0006;
constexpr std::uint32_t kWmPaint = 0x000F;
constexpr std::uint32_t kWmMouseWheel = 0x020A;

// A handler of window messages; non-zero from HandleMessage stops the search.
class IWindowEvent {
public:
    virtual std::int32_t HandleMessage(Window& window, std::uint32_t message,
                                       std::uintptr_t wParam, std::intptr_t lParam) = 0;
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
    void Destroy();
    // The window owns the handler from now on.
    void AddHandler(IWindowEvent* handler);
    // Offers a message to the handlers (updating `active` for activation messages).
    std::int32_t Dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Handles every pending platform event; false once the quit request has been met.
    bool PumpMessages();
    // Blocks until the next platform event arrives.
    void WaitMessage();
    void ClientSize(std::int32_t& width, std::int32_t& height) const;

    SDL_Window* NativeHandle() const { return handle_; }
    bool IsActive() const { return active_ != 0; }
    std::int32_t active() const { return active_; }

private:
    SDL_Window* handle_ = nullptr;
    std::int32_t active_ = 0;
    std::vector<IWindowEvent*> handlers_;
};

}  // namespace pemrok::system
