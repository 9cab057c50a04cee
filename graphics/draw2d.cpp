/*
 * Turns screen rectangles into four-corner quads and hands them to an IRender as two triangles or
 * four lines. Solid and outlined rectangles use their corners as given, while textured ones go
 * through MakeTexturedQuad, which shifts them and scales the source rectangle to texture
 * coordinates. The textured calls bind the image, draw and then unbind, so a texture the caller
 * had bound before is no longer bound afterwards. The cell calls just build both rectangles from a
 * position and a size.
 */
#include "graphics/draw2d.h"

namespace pemrok::graphics {
namespace {

// Both triangles run clockwise on the y-down screen, so culling treats the two halves of a quad
// alike.
constexpr std::uint16_t kQuadTriangles[6] = {0, 1, 2, 2, 1, 3};
// Index pairs for the top, right, bottom and left edges, in that order.
constexpr std::uint16_t kQuadOutline[8] = {0, 1, 1, 3, 3, 2, 2, 0};

void MakeColouredQuad(VertexL (&corners)[4], Color32 colour, const RectI& rect) {
    const auto left = static_cast<float>(rect.left), top = static_cast<float>(rect.top);
    const auto right = static_cast<float>(rect.right), bottom = static_cast<float>(rect.bottom);
    corners[0] = {left, top, 0, 1, colour};
    corners[1] = {right, top, 0, 1, colour};
    corners[2] = {left, bottom, 0, 1, colour};
    corners[3] = {right, bottom, 0, 1, colour};
}

// Positions half a pixel in so that texel centres fall on pixel centres; texture
// coordinates in units of the power-of-two texture.
template <typename Vertex, typename Fill>
void MakeTexturedQuad(Vertex (&corners)[4], IImage* image, const RectI& destination,
                      const RectI& source, Fill fill) {
    const float iw = 1.0f / static_cast<float>(image->GetWidth());
    const float ih = 1.0f / static_cast<float>(image->GetHeight());
    const float xs[2] = {static_cast<float>(destination.left) + 0.5f,
                         static_cast<float>(destination.right) + 0.5f};
    const float ys[2] = {static_cast<float>(destination.top) + 0.5f,
                         static_cast<float>(destination.bottom) + 0.5f};
    // On a 256 texel wide image a source.left of 64 gives u = 0.25.
    const float us[2] = {static_cast<float>(source.left) * iw,
                         static_cast<float>(source.right) * iw};
    const float vs[2] = {static_cast<float>(source.top) * ih,
                         static_cast<float>(source.bottom) * ih};
    // Bit 0 of i picks left or right and bit 1 top or bottom: i = 2 takes xs[0] and ys[1], the
    // left bottom corner.
    for (int i = 0; i < 4; ++i) {
        fill(corners[i], xs[i & 1], ys[i >> 1], us[i & 1], vs[i >> 1]);
    }
}

}  // namespace

// Leaves the texture binding alone, so callers unbind first: GLRender multiplies the colour by a
// bound texture even for vertices without uvs.
void FillRect(IRender* render, Color32 colour, const RectI& rect) {
    VertexL corners[4];
    MakeColouredQuad(corners, colour, rect);
    render->DrawTrianglesL(corners, kQuadTriangles, 4, 2);
}

void FrameRect(IRender* render, Color32 colour, const RectI& rect) {
    VertexL corners[4];
    MakeColouredQuad(corners, colour, rect);
    render->DrawLinesL(corners, kQuadOutline, 4, 4);
}

void DrawImage(IRender* render, IImage* image, const RectI& destination, const RectI& source) {
    render->SetTexture(image);
    VertexT corners[4];
    MakeTexturedQuad(
        corners, image, destination, source,
        [](VertexT& v, float x, float y, float u, float tv) { v = {x, y, 0, 1, u, tv}; });
    render->DrawTrianglesT(corners, kQuadTriangles, 4, 2);
    render->SetTexture(nullptr);
}

void DrawImageTinted(IRender* render, IImage* image, const RectI& destination, const RectI& source,
                     Color32 colour) {
    render->SetTexture(image);
    VertexTL corners[4];
    MakeTexturedQuad(corners, image, destination, source,
                     [colour](VertexTL& v, float x, float y, float u, float tv) {
                         v = {x, y, 0, 1, colour, u, tv};
                     });
    render->DrawTrianglesTL(corners, kQuadTriangles, 4, 2);
    render->SetTexture(nullptr);
}

void DrawCell(std::int32_t sx, std::int32_t sy, std::int32_t height, IRender* render,
              std::int32_t dx, std::int32_t dy, std::int32_t width, IImage* image) {
    DrawImage(render, image, {dx, dy, dx + width, dy + height}, {sx, sy, sx + width, sy + height});
}

void DrawCellTinted(std::int32_t sx, std::int32_t sy, std::int32_t height, IRender* render,
                    std::int32_t dx, std::int32_t dy, std::int32_t width, IImage* image,
                    Color32 colour) {
    DrawImageTinted(render, image, {dx, dy, dx + width, dy + height},
                    {sx, sy, sx + width, sy + height}, colour);
}

}  // namespace pemrok::graphics
