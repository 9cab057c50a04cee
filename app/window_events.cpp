/*
 * Posts the quit on kWmDestroy and repaints on kWmPaint; other messages get 0, so Dispatch goes on
 * to later handlers. A paint with a null target still counts as handled.
 */
#include "app/window_events.h"

namespace pemrok::system {

std::int32_t DestroyEvent::HandleMessage(Window& window, std::uint32_t message, std::uintptr_t,
                                         std::intptr_t) {
    if (message != kWmDestroy) return 0;
    window.PostQuit();
    return 1;
}

std::int32_t PaintEvent::HandleMessage(Window&, std::uint32_t message, std::uintptr_t,
                                       std::intptr_t) {
    if (message != kWmPaint) return 0;
    if (target_ != nullptr) target_->Paint(nullptr);
    return 1;
}

}  // namespace pemrok::system
