#pragma once
// Outlines of oriented boxes drawn over a 3-D picture: for checking a model against
// the boxes the game tests in its place (--basket-boxes).

#include "base/vector_math.h"
#include "geometry/shapes.h"
#include "graphics/render.h"

namespace autoplay {

// The twelve edges of the box, projected with the screen matrix, in one colour.
// Drawn without the depth test, so edges hidden by the model show too.
void DrawBoxOutline(pemrok::graphics::IRender& render, const pemrok::OrientedBox& box,
                    const pemrok::Matrix4& screen, pemrok::Color32 colour);

}  // namespace autoplay
