#pragma once
// Pieces the picture writers share: the palette, a few drawn motifs and the
// list of writers that WritePictures calls.

#include <string>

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
void WriteHowToPlay(const std::string& dir, const Fonts& fonts);

}  // namespace assetgen
