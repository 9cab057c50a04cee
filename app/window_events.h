#pragma once
// The window's two own message handlers and the paint target they forward to.

#include "app/window.h"

namespace pemrok::system {

// Puts the finished frame on the screen; deviceContext is null from the main loop.
class IPaintEvent {
public:
    virtual void Paint(void* deviceContext) = 0;

protected:
    ~IPaintEvent() = default;
};

// Ends the message loop when the window is destroyed.
class DestroyEvent : public IWindowEvent {
public:
    std::int32_t HandleMessage(Window& window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;
};

// Forwards paint requests (the window uncovered) to the target, which may be null.
class PaintEvent : public IWindowEvent {
public:
    explicit PaintEvent(IPaintEvent* target) : target_(target) {}
    std::int32_t HandleMessage(Window& window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;

private:
    IPaintEvent* target_;
};

}  // namespace pemrok::system
