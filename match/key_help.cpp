#include "match/key_help.h"

#include <cstdint>

#include "base/actions.h"
#include "graphics/draw2d.h"
#include "graphics/render.h"
#include "match/ball.h"
#include "match/bat.h"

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
    const std::int32_t side = battingSide == 1 ? 1 : 2;
    const std::int32_t row = side == 1 ? 32 : 64;
    const std::int32_t dx = box2 ? 460 : 92;
    graphics::IImage* image = HelpImageFor(scene, side);
    // The key to the other box, then the swing key.
    const Action otherBox = box2 ? Action::Stance1 : Action::Stance2;
    DrawHelpCell(renderer, image, CapColumn(side, otherBox), row, dx, 410);
    DrawHelpCell(renderer, image, CapColumn(side, Action::Swing), row, dx + 32, 410);
}

}  // namespace

graphics::IImage* HelpImageFor(const KeyHelpSource& scene, std::int32_t side) {
    const bool pad = scene.padSide[side == 2 ? 1 : 0];
    return pad && scene.helpPad != nullptr ? scene.helpPad : scene.helpKeys;
}

void DrawKeyHelp(BattingSide battingSide, const Bat& bat, const KeyHelpSource& scene,
                 graphics::IRender& renderer, const Ball& ball) {
    if (ball.state != kBallHeld && ball.state != kBallPitched) return;
    if (scene.placementMode) return;
    const std::int32_t fieldingSide = input::FieldingSide(battingSide);
    const std::int32_t fieldingRow = fieldingSide == 1 ? 32 : 64;
    graphics::IImage* pitcherImage = HelpImageFor(scene, fieldingSide);

    const std::int32_t signX = battingSide == 1 ? 90 : 390;
    if (scene.computerSide != 0) {
        // "You attack" or "the computer attacks", in the same place as the side's sign.
        const std::int32_t column = battingSide == scene.computerSide ? 128 : 0;
        if (battingSide == 1 || battingSide == 2) {
            graphics::DrawCell(column, 256, 64, &renderer, signX, 25, 128, scene.computerSigns);
        }
    } else if (battingSide == 1) {
        graphics::DrawCell(0, 0, 64, &renderer, 90, 25, 128, scene.attacker);
    } else if (battingSide == 2) {
        graphics::DrawCell(0, 64, 64, &renderer, 390, 25, 128, scene.attacker);
    }

    // The side whose keys this screen's player does not press.
    const std::int32_t hidden = scene.computerSide != 0 ? scene.computerSide : scene.remoteSide;
    const bool showPitcher = hidden == 0 || fieldingSide != hidden;
    const bool showBatter = hidden == 0 || battingSide != hidden;
    if (scene.computerSide == -1) return;
    if (ball.state == kBallHeld) {
        if (showPitcher) {
            for (const HelpCell& cell : kPitcherHolding) {
                DrawHelpCell(renderer, pitcherImage, CapColumn(fieldingSide, cell.action),
                             fieldingRow, cell.dx, cell.dy);
            }
        }
        if (showPitcher && pitcherImage == scene.helpKeys && scene.pickedSpeed >= 1 &&
            scene.pickedSpeed <= 5) {
            // The same cap lit, from the row above side 1's caps or below side 2's (the
            // pad's picture has no lit row).
            const HelpCell& cell = kPitcherHolding[scene.pickedSpeed - 1];
            const std::int32_t litRow = fieldingRow == 32 ? 0 : 96;
            DrawHelpCell(renderer, scene.helpKeys, CapColumn(fieldingSide, cell.action), litRow,
                         cell.dx, cell.dy);
        }
        if (showBatter) DrawBatterCells(renderer, scene, battingSide, bat);
    } else {
        if (showPitcher) {
            for (const HelpCell& cell : kPitcherPitched) {
                DrawHelpCell(renderer, pitcherImage, CapColumn(fieldingSide, cell.action),
                             fieldingRow, cell.dx, cell.dy);
            }
        }
        if (battingSide == 2 && showBatter) {
            DrawBatterCells(renderer, scene, battingSide, bat);
        }
    }
}

}  // namespace pemrok::baseball
