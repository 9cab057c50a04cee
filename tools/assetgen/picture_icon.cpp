// The game's icon: a baseball on a blue tile. The window icon is data/graphic/
// icon.png; the desktop gets the same picture drawn at the sizes desktops look for
// and as a vector drawing, all from one set of measures on a 64-unit tile.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

// Makes one picture in two forms, pixels and SVG text, from the measures below. DrawIcon scales
// them to the wanted size and paints the tile, then the ball; IconSvg leaves them unscaled and
// writes the same layers as shapes. Both take the ball's geometry from LayOutBaseball, DrawIcon by
// way of DrawBaseball, but they share no painting code, so a change to how one paints has to be
// repeated in the other.
constexpr float kTileSize = 64.0f;
constexpr float kTileMargin = 1.0f;
constexpr float kTileCorner = 13.0f;
constexpr std::uint32_t kTileTop = 0x3D86F0;
constexpr std::uint32_t kTileBottom = 0x173E8C;
constexpr float kBallRadius = 22.0f;
constexpr float kBallOutline = 2.0f;
constexpr float kBallTurn = 0.45f;

// The icon drawn size × size pixels; every measure scales with the tile.
Canvas DrawIcon(int size) {
    // At size 48, k is 0.75: the tile spans 0.75 to 47.25 and the ball's radius is 16.5. That
    // stays above the 10 pixels under which LayOutBaseball leaves out the stitches, so every size
    // written below has them.
    const float k = static_cast<float>(size) / kTileSize;
    Canvas c(size, size);
    const float near = kTileMargin * k, far = (kTileSize - kTileMargin) * k;
    c.Fill(c.Bounds(), RoundBox(near, near, far, far, kTileCorner * k),
           VerticalStops({{near, Hex(kTileTop)}, {far, Hex(kTileBottom)}}));
    const float centre = kTileSize / 2.0f * k;
    DrawBaseball(c, centre, centre, kBallRadius * k, kBallOutline * k, kBallTurn);
    return c;
}

// Channels are expected in 0 to 1. Adding 0.5 makes the cast round to nearest: 0.24 gives 61.7,
// cut to 61, written 3d. Alpha is dropped. The buffer just holds the hash, six digits and the
// terminator.
std::string Colour(Rgba c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(c.r * 255.0f + 0.5f),
                  static_cast<int>(c.g * 255.0f + 0.5f), static_cast<int>(c.b * 255.0f + 0.5f));
    return text;
}

// Three decimals are printed even for whole values, so stripping zeros stops at the point at the
// latest: 7.480 becomes 7.48, and 100.000 becomes 100, not 1.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// The same drawing as DrawIcon(64), as SVG in the tile's units.
std::string IconSvg() {
    const float centre = kTileSize / 2.0f;
    const BaseballLayout ball = LayOutBaseball(centre, centre, kBallRadius, kBallTurn);
    const float far = kTileSize - kTileMargin;
    const std::string c = Number(centre);
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
        "viewBox=\"0 0 64 64\">\n";
    svg += "  <defs>\n";
    // userSpaceOnUse reads the gradient's ends in tile units, as DrawIcon's stops are in pixels;
    // SVG's default would take them as fractions of the painted shape.
    svg += "    <linearGradient id=\"tile\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" +
           Number(kTileMargin) + "\" x2=\"0\" y2=\"" + Number(far) + "\">\n";
    svg += "      <stop offset=\"0\" stop-color=\"" + Colour(Hex(kTileTop)) + "\"/>\n";
    svg += "      <stop offset=\"1\" stop-color=\"" + Colour(Hex(kTileBottom)) + "\"/>\n";
    svg += "    </linearGradient>\n";
    svg += "    <radialGradient id=\"leather\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
           Number(ball.HighlightX()) + "\" cy=\"" + Number(ball.HighlightY()) + "\" r=\"" +
           Number(ball.ShadeRadius()) + "\">\n";
    svg += "      <stop offset=\"0\" stop-color=\"" + Colour(kBaseballHighlight) + "\"/>\n";
    svg += "      <stop offset=\"1\" stop-color=\"" + Colour(kBaseballShade) + "\"/>\n";
    svg += "    </radialGradient>\n";
    // Seams are written as whole circles, and this clip cuts them to the arc that shows. Its
    // radius, 22 - 1.32 = 20.68, is the leather edge DrawBaseball intersects with.
    svg += "    <clipPath id=\"inside\"><circle cx=\"" + c + "\" cy=\"" + c + "\" r=\"" +
           Number(ball.radius - ball.leatherInset) + "\"/></clipPath>\n";
    svg += "  </defs>\n";
    svg += "  <rect x=\"" + Number(kTileMargin) + "\" y=\"" + Number(kTileMargin) + "\" width=\"" +
           Number(far - kTileMargin) + "\" height=\"" + Number(far - kTileMargin) + "\" rx=\"" +
           Number(kTileCorner) + "\" fill=\"url(#tile)\"/>\n";
    svg += "  <circle cx=\"" + c + "\" cy=\"" + c + "\" r=\"" + Number(kBallRadius + kBallOutline) +
           "\" fill=\"" + Colour(palette::kInk) + "\"/>\n";
    svg += "  <circle cx=\"" + c + "\" cy=\"" + c + "\" r=\"" + Number(kBallRadius) +
           "\" fill=\"url(#leather)\"/>\n";
    svg += "  <g clip-path=\"url(#inside)\" fill=\"none\" stroke=\"" + Colour(palette::kStitch) +
           "\" stroke-linecap=\"round\">\n";
    // SVG strokes are centred on their path and given in full width, so half-widths are doubled: a
    // seam's 1.21 becomes 2.42.
    for (const BaseballLayout::Seam& seam : ball.seams) {
        svg += "    <circle cx=\"" + Number(seam.cx) + "\" cy=\"" + Number(seam.cy) + "\" r=\"" +
               Number(seam.radius) + "\" stroke-width=\"" + Number(2.0f * ball.seamHalfWidth) +
               "\"/>\n";
    }
    for (const BaseballLayout::Stroke& st : ball.stitches) {
        svg += "    <line x1=\"" + Number(st.x0) + "\" y1=\"" + Number(st.y0) + "\" x2=\"" +
               Number(st.x1) + "\" y2=\"" + Number(st.y1) + "\" stroke-width=\"" +
               Number(2.0f * ball.stitchHalfWidth) + "\"/>\n";
    }
    svg += "  </g>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace

void WriteWindowIcon(const std::string& dir) {
    DrawIcon(64).SavePng(dir + "/icon.png");
}

void WriteDesktopIcons(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (int size : {48, 64, 128, 256}) {
        DrawIcon(size).SavePng(dir + "/yorutemu-" + std::to_string(size) + ".png");
    }
    const std::string path = dir + "/yorutemu.svg";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path);
    const std::string svg = IconSvg();
    const bool written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    // fclose comes first in the test so that the file is closed even after a short write; it also
    // reports bytes that fail only when the buffer is flushed.
    if (std::fclose(file) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
