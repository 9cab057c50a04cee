/*
 * Gives the name of SDL's current video driver when it is "offscreen" or "dummy", otherwise null.
 */
#include <SDL.h>

#include <cstring>

#include "app/platform.h"

namespace pemrok::platform {

const char* HeadlessVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return nullptr;
    if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return driver;
    return nullptr;
}

}  // namespace pemrok::platform
