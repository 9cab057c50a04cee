#pragma once
// Pieces the picture writers share: the palette, a few drawn motifs and the
// list of writers that WritePictures calls.

#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/text.h"

namespace assetgen {

namespace palette {
inline const Rgba kSide1 = Hex(0x2F6FE0);  // side 1: blue
inline const Rgba kSide2 = Hex(0xE0413A);  // side 2: red
inline const Rgba kInk = Hex(0x0F1A2E);    // outlines on the HUD
inline const Rgba kWhite = Hex(0xFFFFFF);
inline const Rgba kStrike = Hex(0xFFD21F);
inline const Rgba kBall = Hex(0x2FD466);
inline const Rgba kOut = Hex(0xFF4133);
inline const Rgba kStitch = Hex(0xD3222A);
inline const Rgba kGold = Hex(0xFFC21A);
}  // namespace palette

// White text with a dark edge: the look of every HUD caption.
TextStyle Outlined(Paint fill, Rgba outline, float width, float shadow = 0.0f);

// The leather's gradient of a baseball: white where the light falls, grey away from it.
inline const Rgba kBaseballHighlight = Hex(0xFFFFFF);
inline const Rgba kBaseballShade = Hex(0xBFC6D1);

// Where a baseball's parts lie, shared by the pictures and the vector icon.
struct BaseballLayout {
    struct Seam {
        float cx = 0, cy = 0, radius = 0;  // the circle whose arc inside the leather is seen
    };
    struct Stroke {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    float cx = 0, cy = 0, radius = 0;
    float leatherInset = 0;  // seams and stitches stay this far inside the edge
    float seamHalfWidth = 0;
    float stitchHalfWidth = 0;
    Seam seams[2];
    std::vector<Stroke> stitches;  // the first half along seams[0]; none on a small ball

    // The leather's radial gradient: centre and the distance at which it is all shade.
    float HighlightX() const { return cx - radius * 0.35f; }
    float HighlightY() const { return cy - radius * 0.4f; }
    float ShadeRadius() const { return radius * 1.7f; }
};
BaseballLayout LayOutBaseball(float cx, float cy, float radius, float turn);

// A baseball: white leather, red seams; outline 0 draws none.
void DrawBaseball(Canvas& canvas, float cx, float cy, float radius, float outline,
                  float turn = 0.0f);

// Soft light rays fanning out from (cx, cy).
void DrawRays(Canvas& canvas, float cx, float cy, int count, Rgba colour, float turn);

// The game's name, "ヨルテム" and a ball for its closing "。", centred on
// (cx, cy) with letters `height` pixels tall.
void DrawLogo(Canvas& canvas, const Fonts& fonts, float cx, float cy, float height);

// The sheet writers (dir is root/graphic).
void WriteScoreSheets(const std::string& dir, const Fonts& fonts);
void WriteKeyHelp(const std::string& dir, const Fonts& fonts);
void WriteScreens(const std::string& dir, const Fonts& fonts);
void WritePlacementPanels(const std::string& dir, const Fonts& fonts);
void WriteModelTextures(const std::string& dir, const Fonts& fonts);
void WriteFigureTextures(const std::string& dir, const Fonts& fonts);
void WriteTitleSet(const std::string& dir, const Fonts& fonts);
void WriteGround(const std::string& dir, const Fonts& fonts);
// data/graphic/icon.png (picture_icon.cpp).
void WriteWindowIcon(const std::string& dir);
void WriteComputerSheet(const std::string& dir, const Fonts& fonts);
void WriteHowToPlay(const std::string& dir, const Fonts& fonts);

}  // namespace assetgen
