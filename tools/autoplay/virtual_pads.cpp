/*
 * Turns scripted pad input into SDL virtual joysticks. Button and axis calls first record what the
 * script holds in states_, then Apply copies the whole state to the device if one is plugged. Pad
 * numbers run from 1 to kMaxPads and index the arrays as pad - 1.
 */
#include "virtual_pads.h"

#include <string>

#include "options.h"

namespace autoplay {

VirtualPads::VirtualPads() {
    // Without this hint SDL drops button presses and axis moves while no window of the program has
    // focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        throw UsageError(std::string("no SDL joysticks for the pad lines: ") + SDL_GetError());
    }
}

VirtualPads::~VirtualPads() {
    // Pads are detached while the subsystem still runs, as Unplug needs its device list.
    for (int pad = 1; pad <= kMaxPads; ++pad) {
        if (states_[static_cast<std::size_t>(pad - 1)].plugged) Unplug(pad);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// SDL passes back desc.userdata as self; returning 0 reports success. A request with zero strength
// counts too.
int VirtualPads::Rumble(void* self, Uint16, Uint16) {
    ++static_cast<VirtualPads*>(self)->rumbles_;
    return 0;
}

void VirtualPads::Plug(int pad) {
    const auto i = static_cast<std::size_t>(pad - 1);
    if (states_[i].plugged) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // The game-controller type gives the pad SDL's standard layout: button i is
    // controller button i, axis i controller axis i.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    // With six axes this is (1 << 6) - 1 = 0x3F, one bit for each axis present.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "yorutemu-autoplay virtual pad";
    desc.userdata = this;
    desc.Rumble = &VirtualPads::Rumble;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) throw UsageError(std::string("cannot plug a virtual pad: ") + SDL_GetError());
    joysticks_[i] = SDL_JoystickOpen(device);
    if (joysticks_[i] == nullptr) {
        throw UsageError(std::string("cannot open a virtual pad: ") + SDL_GetError());
    }
    states_[i].plugged = true;
    // Sends what the script set while the pad was unplugged, since Apply skipped it then.
    Apply(pad);
}

void VirtualPads::Unplug(int pad) {
    const auto i = static_cast<std::size_t>(pad - 1);
    if (!states_[i].plugged) return;
    // Read before closing, because the handle is invalid afterwards and the id is what finds the
    // device below.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joysticks_[i]);
    SDL_JoystickClose(joysticks_[i]);
    joysticks_[i] = nullptr;
    // Detaching takes a device index, which shifts as pads come and go.
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == id) {
            SDL_JoystickDetachVirtual(device);
            break;
        }
    }
    // Buttons and axes stay recorded, so a later Plug restores them.
    states_[i].plugged = false;
}

void VirtualPads::HoldButtons(int pad, std::uint32_t buttons) {
    states_[static_cast<std::size_t>(pad - 1)].buttons = buttons;
    Apply(pad);
}

void VirtualPads::SetAxis(int pad, int axis, std::int32_t value) {
    states_[static_cast<std::size_t>(pad - 1)].axes[static_cast<std::size_t>(axis)] = value;
    Apply(pad);
}

void VirtualPads::Apply(int pad) {
    const auto i = static_cast<std::size_t>(pad - 1);
    if (!states_[i].plugged) return;
    SDL_Joystick* joystick = joysticks_[i];
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        // Bit b drives button b: buttons = 5 presses 0 and 2 and releases the rest.
        SDL_JoystickSetVirtualButton(joystick, b, (states_[i].buttons >> b) & 1u);
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        SDL_JoystickSetVirtualAxis(
            joystick, a, static_cast<Sint16>(states_[i].axes[static_cast<std::size_t>(a)]));
    }
}

}  // namespace autoplay
