#include "app/window.h"

#include <SDL.h>

#include "app/exception.h"

namespace pemrok::system {

Window::~Window() {
    for (IWindowEvent* handler : handlers_) delete handler;
    handlers_.clear();
    Destroy();
}

void Window::Create(std::int32_t clientWidth, std::int32_t clientHeight) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Throw("クラス登録失敗");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    handle_ = SDL_CreateWindow("ヨルテム。", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               clientWidth, clientHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (handle_ == nullptr) Throw("ウィンドウ作成失敗");
}

void Window::Show() {
    if (handle_ != nullptr) SDL_ShowWindow(handle_);
}

void Window::Destroy() {
    if (handle_ != nullptr) {
        SDL_DestroyWindow(handle_);
        handle_ = nullptr;
    }
}

void Window::AddHandler(IWindowEvent* handler) { handlers_.push_back(handler); }

void Window::ClientSize(std::int32_t& width, std::int32_t& height) const {
    width = height = 0;
    if (handle_ != nullptr) SDL_GetWindowSize(handle_, &width, &height);
}

}  // namespace pemrok::system
