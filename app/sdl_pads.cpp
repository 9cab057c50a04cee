/*
 * Keeps a list of open controllers in step with SDL's device events and turns it into one sample
 * per side. The event watch calls Added and Removed, and both call Seat to fill free sides; Sample
 * and Rumble walk the list and skip pads without a side. A side that loses its pad with none to
 * take over is noted in removed_ until the next Sample.
 */
#include "app/sdl_pads.h"

#include <algorithm>
#include <cstdio>

namespace pemrok::platform {

SdlPads::SdlPads() {
    // The driver has no window with the focus; the game's pads keep working when
    // another window has it (a second player does not care which window is on top).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "yorutemu: no game controllers: %s\n", SDL_GetError());
        return;
    }
    SDL_AddEventWatch(&SdlPads::Watch, this);
    // Pads plugged in before the start also arrive as device events, but only once
    // events are pumped; opening them now seats them in their index order.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Added(i);
}

SdlPads::~SdlPads() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // The watch goes first, so that no device event reaches Added or Removed while the pads are
    // being closed.
    SDL_DelEventWatch(&SdlPads::Watch, this);
    for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlPads::Watch(void* self, SDL_Event* event) {
    auto* pads = static_cast<SdlPads*>(self);
    // `which` is a device index in an added event but an instance id in a removed one, hence the
    // different parameters of the two methods.
    if (event->type == SDL_CONTROLLERDEVICEADDED) pads->Added(event->cdevice.which);
    if (event->type == SDL_CONTROLLERDEVICEREMOVED) pads->Removed(event->cdevice.which);
    return 0;
}

void SdlPads::Added(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads_) {
        if (pad.id == id) return;  // seen at start-up and again as an event
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    pads_.push_back({controller, id, 0});
    Seat();
}

void SdlPads::Removed(SDL_JoystickID id) {
    const auto it =
        std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    const int side = it->side;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    // Seating comes before the check, so a side that passes straight to a waiting pad is not
    // reported as removed. With three pads, pulling out side 1 seats the third there and sets
    // nothing; with two, removed_[0] becomes true.
    Seat();
    if (side == 0) return;
    bool taken = false;
    for (const Pad& pad : pads_) taken = taken || pad.side == side;
    if (!taken) removed_[static_cast<std::size_t>(side - 1)] = true;
}

// Pads that have a side keep it: when side 1 leaves, the pad on side 2 does not move up. SDL's
// player index counts from 0, so side 1 is player 0.
void SdlPads::Seat() {
    for (int side = 1; side <= 2; ++side) {
        bool taken = false;
        for (const Pad& pad : pads_) taken = taken || pad.side == side;
        if (taken) continue;
        for (Pad& pad : pads_) {
            if (pad.side == 0) {
                pad.side = side;
                SDL_GameControllerSetPlayerIndex(pad.controller, side - 1);
                break;
            }
        }
    }
}

int SdlPads::SideOf(SDL_JoystickID id) const {
    for (const Pad& pad : pads_) {
        if (pad.id == id) return pad.side;
    }
    return 0;
}

input::PadSamples SdlPads::Sample() {
    input::PadSamples samples;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return samples;
    SDL_GameControllerUpdate();
    for (const Pad& pad : pads_) {
        if (pad.side == 0) continue;
        input::PadSample& sample = samples[static_cast<std::size_t>(pad.side - 1)];
        sample.present = true;
        for (int b = 0; b < input::kPadButtonCount; ++b) {
            if (SDL_GameControllerGetButton(pad.controller,
                                            static_cast<SDL_GameControllerButton>(b))) {
                sample.state.buttons |= 1u << b;
            }
        }
        for (int a = 0; a < input::kPadAxisCount; ++a) {
            sample.state.axes[static_cast<std::size_t>(a)] =
                SDL_GameControllerGetAxis(pad.controller, static_cast<SDL_GameControllerAxis>(a));
        }
    }
    for (std::size_t i = 0; i < 2; ++i) {
        // A pad plugged in again before this call cancels the removal. The flag is cleared either
        // way, so one removal shows in one Sample at most.
        samples[i].removed = removed_[i] && !samples[i].present;
        removed_[i] = false;
    }
    return samples;
}

void SdlPads::Rumble(float strength, std::uint32_t milliseconds) {
    // The clamp keeps the product within 16 bits, as a float beyond that range has no defined
    // conversion; 0.55 gives 36044.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    for (const Pad& pad : pads_) {
        if (pad.side != 0) SDL_GameControllerRumble(pad.controller, level, level, milliseconds);
    }
}

}  // namespace pemrok::platform
