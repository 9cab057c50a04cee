#pragma once
// What the four pieces share: a drum kit rendered once, drum patterns written as step
// strings, and the organ registrations.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/assetgen/music_instruments.h"
#include "tools/assetgen/music_loop.h"

namespace assetgen::music {

// A few takes of every drum, so repeated hits are not identical.
struct DrumKit {
    explicit DrumKit(std::uint32_t seed);
    std::vector<Mono> kick, snare, hat, openHat, crash, clap;
};

// Sixteenth-note steps from `startBeat` on: 'X' accent, 'x' hit, 'o' ghost, anything else
// rest. The pattern repeats `times` times; takes rotate through `hits`.
void PlaceSteps(LoopMix& mix, const std::vector<Mono>& hits, double startBeat, int times,
                std::string_view steps, float gain, float pan, float send);

// Organ notes onto the organ bus (through the rotary speaker).
void OrganLine(LoopMix& mix, const std::vector<NoteEvent>& notes, double gate,
               const Drawbars& drawbars, float percussion, float gain);

// Bright ballpark lead, with percussion.
inline constexpr Drawbars kLeadOrgan = {6, 0, 8, 8, 0, 6, 0, 0, 6};
// Soft chord organ for comping.
inline constexpr Drawbars kChordOrgan = {0, 0, 8, 6, 4, 0, 0, 0, 0};
// Full stadium organ, all the low and middle stops.
inline constexpr Drawbars kFullOrgan = {8, 8, 8, 6, 0, 4, 0, 0, 3};

}  // namespace assetgen::music
