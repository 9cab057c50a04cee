// vscpu.png: the pictures of a match against the computer, in one 512 × 512 sheet.
#include <string>

#include "tools/assetgen/picture_kit.h"

namespace assetgen {
namespace {

using namespace palette;

const Rgba kPanel = Hex(0x0B1838);
const Rgba kPlayer = Hex(0x27B36A);    // the player: green
const Rgba kComputer = Hex(0x8A4FE0);  // the computer: violet

// A key cap with its letter, as on the title's Z prompt.
void DrawKey(Canvas& c, const Fonts& fonts, const Box& cell, float x0, float y0, float size,
             const std::string& cap) {
    c.Fill(cell, RoundBox(x0, y0, x0 + size, y0 + size, size * 0.18f), Shade(kSide1, 0.55f));
    c.Fill(cell, RoundBox(x0 + 1.5f, y0 + 1, x0 + size - 1.5f, y0 + size - 3, size * 0.16f),
           Linear(0, y0, Hex(0xFFFFFF), 0, y0 + size, Hex(0xCBD5E3)));
    TextStyle key;
    key.fill = Solid(Hex(0x1B2433));
    DrawTextFit(c, fonts.sansBold, cap, x0 + size * 0.5f, y0 + size * 0.45f, size * 0.75f,
                size * 0.55f, key);
}

// A small cell of the title menu: a key and a word.
void DrawChoice(Canvas& c, const Fonts& fonts, int x, int y, int w, int h, const std::string& cap,
                const std::string& word) {
    const Box cell{x, y, x + w, y + h};
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    c.Fill(cell, RoundBox(x0 + 1, y0 + 1, x0 + w - 1, y0 + h - 1, 6), WithAlpha(kPanel, 0.95f));
    c.Fill(cell, Ring(RoundBox(x0 + 1, y0 + 1, x0 + w - 1, y0 + h - 1, 6), 0.8f),
           WithAlpha(Hex(0xFFD23F), 0.9f));
    DrawKey(c, fonts, cell, x0 + 4, y0 + 3, static_cast<float>(h) - 6, cap);
    TextStyle text = Outlined(Solid(Hex(0xFFFFFF)), kPanel, 1.0f);
    const float textX = x0 + h + (w - h) * 0.5f;
    DrawTextFit(c, fonts.gothic, word, textX, y0 + h * 0.5f, static_cast<float>(w - h - 8),
                h * 0.6f, text);
}

// A big line of the result screen, 256 × 128.
void DrawResultLine(Canvas& c, const Fonts& fonts, int x, int y, const std::string& words,
                    Rgba colour) {
    TextStyle style = Outlined(Solid(Hex(0xFFFFFF)), Shade(colour, 0.45f), 3.0f, 2.0f);
    style.bold = 0.8f;
    DrawTextFit(c, fonts.gothic, words, x + 128.0f, y + 64.0f, 236.0f, 52.0f, style);
}

// An attacking sign, 128 × 64, in the shape of the side signs.
void DrawSign(Canvas& c, const Fonts& fonts, int x, int y, Rgba colour, const std::string& who) {
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const Box cell{x, y, x + 128, y + 64};
    const Distance plate = RoundBox(x0 + 4, y0 + 12, x0 + 124, y0 + 52, 12);
    c.FillSoft(cell, Shift(plate, 2, 3), WithAlpha(Hex(0), 0.4f), 5.0f);
    c.Fill(cell, Grow(plate, 2.2f), Hex(0xFFFFFF));
    c.Fill(cell, plate,
           VerticalStops(
               {{y0 + 12, Mix(colour, Hex(0xFFFFFF), 0.3f)}, {y0 + 52, Shade(colour, 0.65f)}}));
    TextStyle word = Outlined(Solid(Hex(0xFFFFFF)), Shade(colour, 0.35f), 1.6f);
    word.bold = 0.4f;
    DrawTextFit(c, fonts.gothic, who + "の攻撃", x0 + 64, y0 + 32, 108.0f, 22.0f, word);
}

}  // namespace

// Layout (x, y of the top-left corner, width × height):
//   (0, 0) 256 × 128   the title's computer panel: "X コンピュータと対戦"
//   (256, 0) 80 × 28 each, three across: "1 よわい", "2 ふつう", "3 つよい"
//   (256, 32) 120 × 28 each, two across: "A 先攻" (the player bats first), "D 後攻"
//   (0, 128), (256, 128) 256 × 128: "あなたの勝ち！", "コンピュータの勝ち"
//   (0, 256), (128, 256) 128 × 64: the attacking sign of the player, of the computer
//   (0, 320) 256 × 96: "ポーズ"; (0, 416) 512 × 64: the pause's keys
void WriteComputerSheet(const std::string& dir, const Fonts& fonts) {
    Canvas c(512, 512);
    const Box panel{0, 0, 256, 128};
    c.Fill(panel, RoundBox(2, 2, 254, 126, 14), WithAlpha(kPanel, 0.9f));
    c.Fill(panel, Ring(RoundBox(2, 2, 254, 126, 14), 1.0f), WithAlpha(Hex(0x9CC4FF), 0.8f));
    DrawKey(c, fonts, panel, 10, 6, 30, "X");
    TextStyle head = Outlined(Solid(Hex(0xFFFFFF)), kPanel, 1.5f);
    head.bold = 0.4f;
    DrawTextFit(c, fonts.gothic, "コンピュータと対戦", 146.0f, 21.0f, 196.0f, 20.0f, head);

    const char* levels[] = {"よわい", "ふつう", "つよい"};
    const char* levelKeys[] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i)
        DrawChoice(c, fonts, 256 + 80 * i, 0, 80, 28, levelKeys[i], levels[i]);
    DrawChoice(c, fonts, 256, 32, 120, 28, "A", "先攻で打つ");
    DrawChoice(c, fonts, 376, 32, 120, 28, "D", "後攻で守る");

    DrawResultLine(c, fonts, 0, 128, "あなたの勝ち！", kPlayer);
    DrawResultLine(c, fonts, 256, 128, "コンピュータの勝ち", kComputer);
    DrawSign(c, fonts, 0, 256, kPlayer, "あなた");
    DrawSign(c, fonts, 128, 256, kComputer, "CPU");

    TextStyle pause = Outlined(Solid(Hex(0xFFFFFF)), kInk, 4.0f, 3.0f);
    pause.bold = 1.0f;
    DrawTextFit(c, fonts.gothic, "ポーズ", 128.0f, 368.0f, 220.0f, 70.0f, pause);
    const Box keys{0, 416, 512, 480};
    c.Fill(keys, RoundBox(4, 420, 508, 476, 20), WithAlpha(kPanel, 0.85f));
    DrawKey(c, fonts, keys, 24, 430, 36, "Esc");
    TextStyle words = Outlined(Solid(Hex(0xFFFFFF)), kPanel, 1.2f);
    DrawTextFit(c, fonts.gothic, "つづける", 140.0f, 448.0f, 140.0f, 24.0f, words);
    DrawKey(c, fonts, keys, 268, 430, 36, "Q");
    DrawTextFit(c, fonts.gothic, "タイトルへもどる", 410.0f, 448.0f, 180.0f, 24.0f, words);
    c.SavePng(dir + "/vscpu.png");
}

}  // namespace assetgen
