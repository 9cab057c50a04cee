#pragma once
// The script's pads: SDL virtual joysticks of the game-controller type, so that their
// buttons and axes reach the game through SDL's real controller path (mapping,
// device events, SDL_GameController reads) exactly as a plugged-in pad's would.

#include <SDL.h>

#include <array>
#include <cstdint>

#include "script.h"
#include "script_player.h"

namespace autoplay {

// What the script holds on one pad (also while it is unplugged).
struct ScriptPadState {
    bool plugged = false;
    std::uint32_t buttons = 0;
    // Triggers rest at -32768 (SDL reads them as 0), sticks at 0.
    std::array<std::int32_t, 6> axes{0, 0, 0, 0, -32768, -32768};
    bool operator==(const ScriptPadState&) const = default;
};
using ScriptPadStates = std::array<ScriptPadState, kMaxPads>;

class VirtualPads : public IScriptPads {
public:
    // Starts SDL's joystick subsystem (the game's pads start the controller one).
    VirtualPads();
    VirtualPads(const VirtualPads&) = delete;
    VirtualPads& operator=(const VirtualPads&) = delete;
    ~VirtualPads();

    void Plug(int pad) override;
    void Unplug(int pad) override;
    void HoldButtons(int pad, std::uint32_t buttons) override;
    void SetAxis(int pad, int axis, std::int32_t value) override;

    const ScriptPadStates& States() const { return states_; }
    // Rumble requests the game sent to any virtual pad.
    int Rumbles() const { return rumbles_; }

private:
    void Apply(int pad);
    static int Rumble(void* self, Uint16 low, Uint16 high);

    ScriptPadStates states_;
    std::array<SDL_Joystick*, kMaxPads> joysticks_{};
    int rumbles_ = 0;
};

}  // namespace autoplay
