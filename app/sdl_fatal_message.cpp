#include <SDL.h>

#include <cstdio>

#include "app/platform.h"

namespace pemrok::platform {

void ShowFatalMessage(const std::string& message) {
    // Standard error first: it is all there is without a desktop, and a test that
    // waits for the box can already read it.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "例外による強制終了", message.c_str(), nullptr);
}

}  // namespace pemrok::platform
