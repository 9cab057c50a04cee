#include "app/x11_display.h"

#include <X11/Xlib.h>

namespace pemrok::platform {
namespace {

void (*lostHandler)() = nullptr;

int OnIoError(Display*) {
    if (lostHandler != nullptr) lostHandler();
    // Only without a handler: Xlib's own end, exit(1), follows.
    return 0;
}

}  // namespace

void OnDisplayLost(void (*onLost)()) {
    lostHandler = onLost;
    XSetIOErrorHandler(OnIoError);
}

}  // namespace pemrok::platform
