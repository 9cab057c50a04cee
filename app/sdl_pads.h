#pragma once
// The game controllers through SDL's game-controller API (its mapping database and
// $SDL_GAMECONTROLLERCONFIG): the first pad plugged in plays side 1, the second side 2;
// a third waits until one of them is pulled out and then takes that side. Pads come
// and go at any time; SDL's device events are watched as they are queued, so whoever
// drains the queue (the window, or nobody in the driver) does not matter.

#include <SDL.h>

#include <array>
#include <vector>

#include "base/pad_mapping.h"

namespace pemrok::platform {

// A short shake of the pads; the match reaches it through the sound kit (see
// rumble_sounds.h), never through SDL.
class IRumble {
public:
    virtual ~IRumble() = default;
    // strength 0..1 of both motors, for `milliseconds`.
    virtual void Rumble(float strength, std::uint32_t milliseconds) = 0;
};

class SdlPads : public IRumble {
public:
    // Starts SDL's game-controller subsystem and opens the pads already plugged in.
    SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;
    ~SdlPads();

    // Each side's pad now, read after SDL has updated the controllers.
    input::PadSamples Sample();
    // Rumbles every pad that plays a side and supports it.
    void Rumble(float strength, std::uint32_t milliseconds) override;

    // The side (1, 2) the pad with this joystick instance id plays; 0 waiting or absent.
    int SideOf(SDL_JoystickID id) const;

private:
    static int Watch(void* self, SDL_Event* event);
    void Added(int deviceIndex);
    void Removed(SDL_JoystickID id);
    // Hands free sides to waiting pads, oldest first.
    void Seat();

    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        int side;  // 0 while waiting
    };
    std::vector<Pad> pads_;  // in the order they were plugged in
    std::array<bool, 2> removed_{};
};

}  // namespace pemrok::platform
