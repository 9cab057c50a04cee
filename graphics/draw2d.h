#pragma once
// The 2-D overlay helpers: one screen-space quad per call, corners in the order
// (left, top), (right, top), (left, bottom), (right, bottom) at z 0, rhw 1.

#include <cstdint>

#include "graphics/render.h"

namespace pemrok::graphics {

// Solid quad in the colour, corners exactly on the rectangle.
void FillRect(IRender* render, Color32 colour, const RectI& rect);
// The rectangle's outline as four lines.
void FrameRect(IRender* render, Color32 colour, const RectI& rect);
// The source rectangle of the image (texels of its power-of-two texture) stretched
// over the destination; no texture stays bound afterwards.
void DrawImage(IRender* render, IImage* image, const RectI& destination, const RectI& source);
// As DrawImage, with the colour multiplying the texture (its alpha fades the image).
void DrawImageTinted(IRender* render, IImage* image, const RectI& destination, const RectI& source,
                     Color32 colour);
// A width x height cell at (sx, sy) of the image, copied unscaled to (dx, dy).
void DrawCell(std::int32_t sx, std::int32_t sy, std::int32_t height, IRender* render,
              std::int32_t dx, std::int32_t dy, std::int32_t width, IImage* image);
void DrawCellTinted(std::int32_t sx, std::int32_t sy, std::int32_t height, IRender* render,
                    std::int32_t dx, std::int32_t dy, std::int32_t width, IImage* image,
                    Color32 colour);

}  // namespace pemrok::graphics
