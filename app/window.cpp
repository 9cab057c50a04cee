/*
 * Turns SDL events into Windows-style messages and manages the life of the window. PumpMessages
 * hands events to Translate, which packs them into message words for Dispatch, and Dispatch offers
 * them to the handlers until one returns non-zero. Destroy sends kWmDestroy while the window still
 * exists; once a handler answers with PostQuit, PumpMessages returns false. Before Create and
 * after Destroy handle_ is null, which the methods using the window check.
 */
#include "app/window.h"

#include <SDL.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/exception.h"

namespace pemrok::system {

std::uintptr_t WheelMessageParam(float notches) {
    float delta = std::trunc(notches * 120.0f);
    // Clamped before the cast, since a float outside the 16-bit range has no defined conversion.
    // Going through uint16_t keeps a negative delta's sign bits out of the bits above the high
    // word: one notch back is -120, or 0xFF88, and gives 0xFF880000.
    if (delta > 32767.0f) delta = 32767.0f;
    if (delta < -32768.0f) delta = -32768.0f;
    const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(delta));
    return static_cast<std::uintptr_t>(word) << 16;
}

Window::~Window() {
    // Resetting one by one fixes the order, which clear() leaves open. The list is empty when
    // Destroy sends kWmDestroy, so no handler hears it from here.
    for (std::unique_ptr<IWindowEvent>& handler : handlers_) handler.reset();
    handlers_.clear();
    Destroy();
}

void Window::Create(std::int32_t clientWidth, std::int32_t clientHeight) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Throw(std::string("クラス登録失敗\n") + SDL_GetError());
    }
    // Only a destroyed window (through its handlers) ends the loop, as on Windows.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL reads these attributes when it creates the window, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    handle_ = SDL_CreateWindow("ヨルテム。", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               clientWidth, clientHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (handle_ == nullptr) Throw(std::string("ウィンドウ作成失敗\n") + SDL_GetError());
    // The game never asks for text. With text input on, an input method (fcitx, ibus
    // in kana mode) may take key presses before the game sees them.
    SDL_StopTextInput();
}

void Window::SetFullscreen(bool fullscreen) {
    if (handle_ == nullptr || fullscreen == IsFullscreen()) return;
    SDL_SetWindowFullscreen(handle_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::IsFullscreen() const {
    return handle_ != nullptr && (SDL_GetWindowFlags(handle_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

view::PictureFit Window::Picture() const {
    std::int32_t width = 0, height = 0;
    ClientSize(width, height);
    return view::FitPicture(width, height, IsFullscreen());
}

void Window::Show() {
    if (handle_ != nullptr) SDL_ShowWindow(handle_);
}

void Window::SetIconFromFile(const char* path) {
    if (handle_ == nullptr) return;
    int width = 0, height = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, which makes the row length of width * 4 below
    // right.
    stbi_uc* pixels = stbi_load(path, &width, &height, &channels, 4);
    if (pixels == nullptr) return;
    // The surface borrows the pixels instead of copying them, so they are freed only after it.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (icon != nullptr) {
        SDL_SetWindowIcon(handle_, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
}

void Window::Destroy() {
    if (handle_ != nullptr) {
        Dispatch(kWmDestroy, 0, 0);
        SDL_DestroyWindow(handle_);
        handle_ = nullptr;
    }
}

void Window::AddHandler(std::unique_ptr<IWindowEvent> handler) {
    handlers_.push_back(std::move(handler));
}

std::int32_t Window::Dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == kWmActivate) {
        // Done before the handlers are asked, so they see the new state and none of them can hold
        // it back by returning non-zero.
        active_ = static_cast<std::int32_t>(wParam & 0xFFFFu);
        if (((wParam >> 16) & 0xFFFFu) != 0) active_ = 0;
    }
    for (const std::unique_ptr<IWindowEvent>& handler : handlers_) {
        const std::int32_t result = handler->HandleMessage(*this, message, wParam, lParam);
        if (result != 0) return result;
    }
    return 0;
}

bool Window::PumpMessages() {
    SDL_Event event;
    while (!quitPosted_ && SDL_PollEvent(&event) != 0) Translate(event);
    if (quitPosted_) {
        // Cleared as it is reported: one PostQuit gives one false, and a later call pumps again.
        quitPosted_ = false;
        return false;
    }
    return true;
}

void Window::WaitMessage() {
    // With a null pointer SDL leaves the event in the queue, where the next PumpMessages finds it.
    SDL_WaitEvent(nullptr);
}

void Window::WakeWait() {
    // SDL's event queue may be written from any thread, and SDL wakes its waiting
    // thread when it is.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void Window::Translate(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        // A request from outside (the session ending): close like the user would.
        // SIGTERM and SIGINT are the game's own (app/process_end.h), not SDL's.
        if (handle_ != nullptr && Dispatch(kWmClose, 0, 0) == 0) Destroy();
        // A handler that answers kWmClose with non-zero keeps the window, and then no quit is
        // posted. If the window was already gone, no kWmDestroy is sent and this is what ends the
        // loop.
        if (handle_ == nullptr) PostQuit();
        return;
    }
    if (handle_ == nullptr) return;
    const std::uint32_t id = SDL_GetWindowID(handle_);
    const bool minimised = (SDL_GetWindowFlags(handle_) & SDL_WINDOW_MINIMIZED) != 0;
    // Dispatch reads the high word as minimised: focus gained by a minimised window sends
    // 0x00010001 and leaves it inactive.
    const std::uintptr_t minimisedWord = minimised ? std::uintptr_t{1} << 16 : 0;
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == id) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                // Default processing of a close request destroys the window.
                if (Dispatch(kWmClose, 0, 0) == 0) Destroy();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                Dispatch(kWmPaint, 0, 0);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Dispatch(kWmActivate, kWaActive | minimisedWord, 0);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Dispatch(kWmActivate, kWaInactive | minimisedWord, 0);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Dispatch(kWmActivate, kWaInactive | (std::uintptr_t{1} << 16), 0);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                // A restored window need not have the focus; without it, activation waits for the
                // focus event.
                if ((SDL_GetWindowFlags(handle_) & SDL_WINDOW_INPUT_FOCUS) != 0) {
                    Dispatch(kWmActivate, kWaActive, 0);
                }
                break;
            default:
                break;
        }
    } else if (event.type == SDL_KEYDOWN && event.key.windowID == id && event.key.repeat == 0) {
        const SDL_Keysym key = event.key.keysym;
        const bool altEnter =
            (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) &&
            (key.mod & KMOD_ALT) != 0;
        if (key.scancode == SDL_SCANCODE_F11 || altEnter) SetFullscreen(!IsFullscreen());
        // Enter is also a game key (start, leave, skip): the window keeps it to itself
        // until it is let go, so the game never sees the Enter of Alt+Enter.
        if (altEnter && !KeyTaken(key.scancode)) takenKeys_.push_back(key.scancode);
        // Sent for F11 and Alt+Enter as well: takenKeys_ holds a key back from readers of the key
        // state, not from the handlers.
        Dispatch(kWmKeyDown, static_cast<std::uintptr_t>(key.scancode), 0);
    } else if (event.type == SDL_KEYUP) {
        // The window id is not compared, so a release reported for another window still frees the
        // key.
        std::erase(takenKeys_, static_cast<std::int32_t>(event.key.keysym.scancode));
    } else if (event.type == SDL_MOUSEWHEEL && event.wheel.windowID == id) {
        // A sideways-only turn is no turn of the wheel the game reads.
        if (event.wheel.preciseY == 0.0f && event.wheel.y == 0) return;
        float notches = event.wheel.preciseY;
        // A flipped event carries the turn with its sign reversed; negating it restores the
        // wheel's own direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        // Packed as in WM_MOUSEWHEEL, y in the high word and x in the low one. The 16-bit casts
        // keep a negative x, as on a screen left of the main one, out of y's word: -10 becomes
        // 0xFFF6.
        const auto position = static_cast<std::intptr_t>((static_cast<std::uint16_t>(y) << 16) |
                                                         static_cast<std::uint16_t>(x));
        Dispatch(kWmMouseWheel, WheelMessageParam(notches), position);
    }
}

bool Window::KeyTaken(std::int32_t scancode) const {
    return std::find(takenKeys_.begin(), takenKeys_.end(), scancode) != takenKeys_.end();
}

void Window::ClientSize(std::int32_t& width, std::int32_t& height) const {
    width = height = 0;
    if (handle_ != nullptr) SDL_GetWindowSize(handle_, &width, &height);
}

}  // namespace pemrok::system
