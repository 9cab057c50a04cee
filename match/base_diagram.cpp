/*
 * Draws the first cell of the base picture plain, lays the tinted cell for the current bases over
 * it, and pulses that tint. The colour and its direction live in PlayerGroup, so a pulse step
 * shows at the next draw.
 */
#include "match/base_diagram.h"

#include "graphics/draw2d.h"
#include "graphics/render.h"
#include "match/bat.h"
#include "match/players.h"

namespace pemrok::baseball {

namespace {

constexpr std::int32_t kCell = 128;
constexpr float kPulseStep = 0.008f;

}  // namespace

void DrawBaseDiagram(PlayerGroup& group, graphics::IRender& renderer, const Bat& bat) {
    // Away from the batter: at the left when he stands in box 2.
    if (group.diagramImage == nullptr) {
        return;
    }
    const std::int32_t x0 = bat.stance == 2 ? 0 : 493;
    const RectI destination{x0, 350, x0 + kCell, 350 + kCell};
    graphics::DrawImage(&renderer, group.diagramImage.get(), destination, {0, 0, kCell, kCell});
    // The cells lie side by side, so base code 3 reads from x = 384.
    const std::int32_t sx = kCell * group.baseCode;
    graphics::DrawImageTinted(&renderer, group.diagramImage.get(), destination,
                              {sx, 0, sx + kCell, kCell}, group.diagramColour);
    renderer.SetTexture(nullptr);
}

void PulseBaseDiagram(PlayerGroup& group) {
    ColorF colour = ArgbToColor(group.diagramColour);
    if (!group.diagramFadingOut) {
        colour.a += kPulseStep;
        // The direction turns in the very step that reaches the end, so the next call moves back.
        if (colour.a >= 1.0f) {
            group.diagramFadingOut = true;
        }
    } else {
        colour.a -= kPulseStep;
        if (colour.a <= 0.0f) {
            group.diagramFadingOut = false;
        }
    }
    group.diagramColour = ColorToArgb(colour);
}

}  // namespace pemrok::baseball
