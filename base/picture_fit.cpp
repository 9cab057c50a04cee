/*
 * Scales the fixed-size picture into a window and, through the same rectangle, maps window points
 * back to picture pixels.
 */
#include "base/picture_fit.h"

#include <cmath>

#include "base/frame_input.h"

namespace pemrok::view {

PictureFit FitPicture(std::int32_t windowWidth, std::int32_t windowHeight, bool keepAspect) {
    PictureFit fit;
    // A window without area keeps the default rectangle, so WindowToPicture has no zero width to
    // divide by.
    if (windowWidth <= 0 || windowHeight <= 0) return fit;
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    if (!keepAspect) {
        fit.width = w;
        fit.height = h;
        return fit;
    }
    // The smaller ratio makes the whole picture fit: 1920 x 1080 gives min(3, 2.25), so the
    // picture is 1440 x 1080 with left at 240.
    const float scale = std::fmin(w / input::kPictureWidth, h / input::kPictureHeight);
    // Whole pixels, so the bars are even and the picture's edges sharp.
    fit.width = std::round(input::kPictureWidth * scale);
    fit.height = std::round(input::kPictureHeight * scale);
    fit.left = std::floor((w - fit.width) / 2);
    fit.top = std::floor((h - fit.height) / 2);
    return fit;
}

bool WindowToPicture(const PictureFit& fit, float windowX, float windowY, float& pictureX,
                     float& pictureY) {
    pictureX = (windowX - fit.left) * input::kPictureWidth / fit.width;
    pictureY = (windowY - fit.top) * input::kPictureHeight / fit.height;
    return pictureX >= 0 && pictureX < input::kPictureWidth && pictureY >= 0 &&
           pictureY < input::kPictureHeight;
}

}  // namespace pemrok::view
