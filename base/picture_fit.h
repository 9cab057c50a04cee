#pragma once
// Where the 640 x 480 picture lies in a window, and which picture pixel a window
// point shows. In a window the picture is stretched over the whole client area; in
// fullscreen it keeps its 4:3 shape, centred, with black bars beside or above it.
// The presenter draws into this rectangle and the cursor is read back through it, so
// what is under the cursor is what the player points at.

#include <cstdint>

namespace pemrok::view {

struct PictureFit {
    float left = 0, top = 0;
    float width = 640, height = 480;
};

// The picture's rectangle in a window of this size (pixels of any unit).
PictureFit FitPicture(std::int32_t windowWidth, std::int32_t windowHeight, bool keepAspect);

// The picture pixel under a window point: false when the point is outside the
// picture (on a bar or off the window), with the point still mapped.
bool WindowToPicture(const PictureFit& fit, float windowX, float windowY, float& pictureX,
                     float& pictureY);

}  // namespace pemrok::view
