#pragma once
// Keeps the mouse wheel, the one input that arrives as a window message, until the
// next frame's input is made.

#include "app/input.h"
#include "app/window.h"

namespace pemrok::input {

class MouseWheelEvent : public system::IWindowEvent {
public:
    explicit MouseWheelEvent(WheelTurn* wheel) : wheel_(wheel) {}
    // Sets the turn to the message's whole notches (a later message in the same frame
    // replaces an earlier one) and marks it turned; never claims the message.
    std::int32_t HandleMessage(system::Window& window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;

private:
    WheelTurn* wheel_;
};

}  // namespace pemrok::input
