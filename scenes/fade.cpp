/*
 * Draws a colour over the viewport area with an opacity that Update moves by one step, up for
 * FadeOut and down for FadeIn. Each level is clamped at its end, and IsFinished tests for that
 * end.
 */
#include "scenes/fade.h"

#include "graphics/draw2d.h"

namespace pemrok::game {

namespace {

// The level goes into the alpha byte truncated, which fixes the step counts.
void DrawLevel(graphics::IRender* renderer, Color32 colour, float level, const RectI& area) {
    const auto alpha = static_cast<Color32>(static_cast<std::int32_t>(level * 255.0f));
    // The colour's top byte must be zero, or it would be mixed into the alpha. Level 0.5 gives
    // alpha 127.
    graphics::FillRect(renderer, (alpha << 24) | colour, area);
}

}  // namespace

FadeOut::FadeOut(graphics::IRender* renderer, Color32 colour, float step)
    : renderer(renderer), colour(colour), level(0.0f), step(step) {
    renderer->GetViewport(area);
}

void FadeOut::Start() {}

void FadeOut::Update() {
    level = level + step;
    // The clamp keeps the alpha within its byte: beyond 255 it would wrap in the shift.
    if (level >= 1.0f) level = 1.0f;
}

void FadeOut::Draw() {
    DrawLevel(renderer, colour, level, area);
}

bool FadeOut::IsFinished() {
    return level >= 1.0f;
}

FadeIn::FadeIn(graphics::IRender* renderer, Color32 colour, float step)
    : renderer(renderer), colour(colour), level(1.0f), step(step) {
    renderer->GetViewport(area);
}

void FadeIn::Start() {}

void FadeIn::Update() {
    level = level - step;
    if (level <= 0.0f) level = 0.0f;
}

void FadeIn::Draw() {
    DrawLevel(renderer, colour, level, area);
}

bool FadeIn::IsFinished() {
    return level <= 0.0f;
}

}  // namespace pemrok::game
