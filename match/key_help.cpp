#include "match/key_help.h"

#include <cstdint>

#include "base/actions.h"
#include "graphics/draw2d.h"
#include "graphics/render.h"
#include "match/ball.h"
#include "match/bat.h"
#include "match/screen_layout.h"

namespace pemrok::baseball {
namespace {

constexpr std::int32_t kCell = 32;

using input::Action;

// Where the cap of an action's key goes on the screen.
struct HelpCell {
    Action action;
    std::int32_t dx, dy;
};

// The pitcher's keys while the ball is in his hand: slides, speeds and throw.
constexpr HelpCell kPitcherHolding[] = {
    {Action::Speed1, 235, 150}, {Action::Speed2, 267, 150}, {Action::Speed3, 299, 150},
    {Action::Speed4, 331, 150}, {Action::Speed5, 363, 150}, {Action::Throw, 299, 187},
    {Action::Left, 267, 219},   {Action::Right, 331, 219},  {Action::Placement, 299, 110},
};
// While the ball flies only the steering keys matter.
constexpr HelpCell kPitcherPitched[] = {
    {Action::Left, 267, 219},
    {Action::Hide, 299, 219},
    {Action::Right, 331, 219},
};

// The cluster whose caps show for `side`: against the computer the player's side
// shows the cluster he used last.
std::int32_t CapSide(const KeyHelpSource& scene, std::int32_t side) {
    const bool player = scene.computerSide > 0 && side != scene.computerSide;
    return player ? (scene.playerCluster == 2 ? 2 : 1) : side;
}

// The left edge of the cap of `side`'s key for `action` in the key picture.
std::int32_t CapColumn(std::int32_t side, Action action) {
    return input::KeyFor(side, action).helpColumn;
}

void DrawHelpCell(graphics::IRender& renderer, graphics::IImage* image, std::int32_t sx,
                  std::int32_t sy, std::int32_t dx, std::int32_t dy) {
    graphics::DrawCell(sx, sy, kCell, &renderer, dx, dy, kCell, image);
}

void DrawBatterCells(graphics::IRender& renderer, const KeyHelpSource& scene,
                     BattingSide battingSide, const Bat& bat) {
    const bool box2 = bat.stance == 2;
    const std::int32_t side = CapSide(scene, battingSide == 1 ? 1 : 2);
    const std::int32_t row = side == 1 ? 32 : 64;
    const std::int32_t dx = box2 ? 460 : 92;
    graphics::IImage* image = HelpImageFor(scene, battingSide == 1 ? 1 : 2);
    // The key to the other box, then the swing key.
    const Action otherBox = box2 ? Action::Stance1 : Action::Stance2;
    DrawHelpCell(renderer, image, CapColumn(side, otherBox), row, dx, 410);
    DrawHelpCell(renderer, image, CapColumn(side, Action::Swing), row, dx + 32, 410);
}

}  // namespace

HelpDevice NextHelpDevice(HelpDevice previous, const input::FrameInput& input) {
    if (input.sides[0].keysPressed) return HelpDevice::LeftKeys;
    if (input.sides[1].keysPressed) return HelpDevice::RightKeys;
    if (input.sides[0].padUsed || input.sides[1].padUsed) return HelpDevice::Pad;
    return previous;
}

graphics::IImage* HelpImageFor(const KeyHelpSource& scene, std::int32_t side) {
    const bool pad = scene.padSide[side == 2 ? 1 : 0];
    return pad && scene.helpPad != nullptr ? scene.helpPad : scene.helpKeys;
}

void DrawKeyHelp(BattingSide battingSide, const Bat& bat, const KeyHelpSource& scene,
                 graphics::IRender& renderer, const Ball& ball) {
    if (ball.state != kBallHeld && ball.state != kBallPitched) return;
    if (scene.placementMode || scene.changeOfSides) return;
    const std::int32_t fieldingSide = input::FieldingSide(battingSide);
    const std::int32_t pitcherCaps = CapSide(scene, fieldingSide);
    const std::int32_t fieldingRow = pitcherCaps == 1 ? 32 : 64;
    graphics::IImage* pitcherImage = HelpImageFor(scene, fieldingSide);

    const std::size_t signSide = battingSide == 1 ? 0 : 1;
    if (scene.computerSide != 0) {
        // "You attack" or "the computer attacks", under the inset on the batting side's
        // half (screen_layout.h).
        const std::int32_t column = battingSide == scene.computerSide ? 128 : 0;
        if (battingSide == 1 || battingSide == 2) {
            graphics::DrawCell(column, 256, 64, &renderer, layout::kComputerSignX[signSide],
                               layout::kComputerSignY, 128, scene.computerSigns);
        }
    } else if (battingSide == 1 || battingSide == 2) {
        graphics::DrawCell(0, battingSide == 1 ? 0 : 64, 64, &renderer, layout::kPennantX[signSide],
                           layout::kPennantY, 128, scene.attacker);
    }

    // The side whose keys this screen's player does not press.
    const std::int32_t hidden = scene.computerSide != 0 ? scene.computerSide : scene.remoteSide;
    const bool showPitcher = hidden == 0 || fieldingSide != hidden;
    const bool showBatter = hidden == 0 || battingSide != hidden;
    if (scene.computerSide == -1) return;
    if (ball.state == kBallHeld) {
        if (showPitcher) {
            for (const HelpCell& cell : kPitcherHolding) {
                DrawHelpCell(renderer, pitcherImage, CapColumn(pitcherCaps, cell.action),
                             fieldingRow, cell.dx, cell.dy);
            }
        }
        if (showPitcher && scene.pickedSpeed >= 1 && scene.pickedSpeed <= 5) {
            // The same cap (or pad button) lit, from the row above side 1's caps or
            // below side 2's.
            const HelpCell& cell = kPitcherHolding[scene.pickedSpeed - 1];
            const std::int32_t litRow = fieldingRow == 32 ? 0 : 96;
            DrawHelpCell(renderer, pitcherImage, CapColumn(pitcherCaps, cell.action), litRow,
                         cell.dx, cell.dy);
        }
        if (showBatter) DrawBatterCells(renderer, scene, battingSide, bat);
    } else {
        if (showPitcher) {
            for (const HelpCell& cell : kPitcherPitched) {
                DrawHelpCell(renderer, pitcherImage, CapColumn(pitcherCaps, cell.action),
                             fieldingRow, cell.dx, cell.dy);
            }
        }
        if (battingSide == 2 && showBatter) {
            DrawBatterCells(renderer, scene, battingSide, bat);
        }
    }
}

}  // namespace pemrok::baseball
