#pragma once
// The key help over the match view while a pitch is on: which side attacks and the
// keys of the pitcher and of the batter. Hidden in placement mode.

#include <cstdint>

#include "base/frame_input.h"
#include "match/score_board.h"

namespace pemrok::graphics {
class IImage;
class IRender;
}  // namespace pemrok::graphics

namespace pemrok::baseball {

struct Ball;
struct Bat;

// What the key help reads of the match scene.
struct KeyHelpSource {
    graphics::IImage* helpKeys = nullptr;
    graphics::IImage* attacker = nullptr;
    bool placementMode = false;
    // The speed key the pitcher has picked, 1 to 5, shown lit; 0 lights none.
    std::int32_t pickedSpeed = 0;
    // Against the computer: the signs that name the player and the computer.
    graphics::IImage* computerSigns = nullptr;
    // The computer's side (0: two players; -1: the computer on both sides). Only the
    // player's keys are shown.
    std::int32_t computerSide = 0;
    // In a network match, the other machine's side: its keys are not shown here.
    std::int32_t remoteSide = 0;
    // The same cells showing a pad's buttons, and which sides (index 0 side 1) play
    // with their pads.
    graphics::IImage* helpPad = nullptr;
    bool padSide[2] = {false, false};
    // Against the computer, the key cluster (1 left, 2 right) whose caps show for the
    // player's side: the one he used last.
    std::int32_t playerCluster = 1;
    // The change of sides fills the middle of the picture: no keys then.
    bool changeOfSides = false;
};

// What the player alone against the computer used last, for his key help: a key
// cluster or his pad.
enum class HelpDevice : std::int32_t { LeftKeys, RightKeys, Pad };

// The device after this frame's input: a key of a cluster pressed on the keyboard
// picks that cluster, a pad used (on either side's slot) the pad; nothing keeps
// `previous`. Keys pressed in the same frame as a pad win.
HelpDevice NextHelpDevice(HelpDevice previous, const input::FrameInput& input);

// The help picture for `side`: the pad's buttons for a side that plays with its pad.
graphics::IImage* HelpImageFor(const KeyHelpSource& scene, std::int32_t side);

void DrawKeyHelp(BattingSide battingSide, const Bat& bat, const KeyHelpSource& scene,
                 graphics::IRender& renderer, const Ball& ball);

}  // namespace pemrok::baseball
