#pragma once
// Records the mouse wheel, the one input that arrives as a window message.

#include "app/input.h"
#include "app/window.h"

namespace pemrok::input {

class MouseWheelEvent : public system::IWindowEvent {
public:
    explicit MouseWheelEvent(MouseState* mouse) : mouse_(mouse) {}
    // Sets mouse->wheel to whole notches of the delta; never claims the message.
    std::int32_t HandleMessage(system::Window& window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;

private:
    MouseState* mouse_;
};

}  // namespace pemrok::input
