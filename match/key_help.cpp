#include "match/key_help.h"

#include <cstdint>

#include "graphics/draw2d.h"
#include "graphics/render.h"
#include "match/ball.h"
#include "match/bat.h"

namespace pemrok::baseball {
namespace {

constexpr std::int32_t kCell = 32;

struct HelpCell {
    std::int32_t sx, dx, dy;
};

// The pitcher's keys while the ball is in his hand: slides, speeds and throw.
constexpr HelpCell kPitcherHolding[] = {
    {0, 235, 150},   {32, 267, 150},  {64, 299, 150},  {96, 331, 150},  {128, 363, 150},
    {160, 299, 187}, {191, 267, 219}, {256, 331, 219}, {418, 299, 110},
};
// While the ball flies only the steering keys matter.
constexpr HelpCell kPitcherPitched[] = {
    {191, 267, 219},
    {223, 299, 219},
    {256, 331, 219},
};

void DrawHelpCell(graphics::IRender& renderer, graphics::IImage* image, std::int32_t sx,
                  std::int32_t sy, std::int32_t dx, std::int32_t dy) {
    graphics::DrawCell(sx, sy, kCell, &renderer, dx, dy, kCell, image);
}

void DrawBatterCells(graphics::IRender& renderer, graphics::IImage* image, BattingSide battingSide,
                     const Bat& bat) {
    const bool box2 = bat.stance == 2;
    const std::int32_t row = battingSide == 1 ? 32 : 64;
    const std::int32_t dx = box2 ? 460 : 92;
    std::int32_t first = 0, second = 0;
    if (battingSide == 1) {
        first = box2 ? 320 : 352;
        second = 384;
    } else {
        first = box2 ? 286 : 318;
        second = 350;
    }
    DrawHelpCell(renderer, image, first, row, dx, 410);
    DrawHelpCell(renderer, image, second, row, dx + 32, 410);
}

}  // namespace

void DrawKeyHelp(BattingSide battingSide, const Bat& bat, const KeyHelpSource& scene,
                 graphics::IRender& renderer, const Ball& ball) {
    if (ball.state != kBallHeld && ball.state != kBallPitched) return;
    if (scene.placementMode) return;
    const std::int32_t fieldingRow = battingSide == 2 ? 32 : 64;

    if (battingSide == 1) {
        graphics::DrawCell(0, 0, 64, &renderer, 90, 25, 128, scene.attacker);
    } else if (battingSide == 2) {
        graphics::DrawCell(0, 64, 64, &renderer, 390, 25, 128, scene.attacker);
    }

    if (ball.state == kBallHeld) {
        for (const HelpCell& cell : kPitcherHolding) {
            DrawHelpCell(renderer, scene.helpKeys, cell.sx, fieldingRow, cell.dx, cell.dy);
        }
        if (scene.pickedSpeed >= 1 && scene.pickedSpeed <= 5) {
            // The same cap lit, from the row above side 1's caps or below side 2's.
            const HelpCell& cell = kPitcherHolding[scene.pickedSpeed - 1];
            const std::int32_t litRow = fieldingRow == 32 ? 0 : 96;
            DrawHelpCell(renderer, scene.helpKeys, cell.sx, litRow, cell.dx, cell.dy);
        }
        DrawBatterCells(renderer, scene.helpKeys, battingSide, bat);
    } else {
        for (const HelpCell& cell : kPitcherPitched) {
            DrawHelpCell(renderer, scene.helpKeys, cell.sx, fieldingRow, cell.dx, cell.dy);
        }
        if (battingSide == 2) DrawBatterCells(renderer, scene.helpKeys, battingSide, bat);
    }
}

}  // namespace pemrok::baseball
