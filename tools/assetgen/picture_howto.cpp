// The how-to-play page opened from the title, and the title's hint of its key. The
// page leaves room for the key caps, which the game draws from the key help's sheet
// at the places scenes/how_to_play_layout.h gives.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "scenes/how_to_play_layout.h"
#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

using namespace palette;

const Rgba kPanel = Hex(0x13244A);
const Rgba kPanelEdge = Hex(0x6F93D6);
const Rgba kHeading = Hex(0xFFD23F);
const Rgba kBody = Hex(0xF2F5FA);
const Rgba kNote = Hex(0xB9C8E6);
// The board's strips, as the ground picture paints them.
const Rgba kStripOut = Hex(0xE53935), kStripSingle = Hex(0x1E88E5), kStripDouble = Hex(0xFB8C00),
           kStripTriple = Hex(0x8E24AA), kStripHomeRun = Hex(0xFFB300);

// One line of text, its pen starting at x on the baseline y: lines of a paragraph
// then share their left edge and baseline spacing whatever their ink.
void Line(Canvas& c, const Font& font, const std::string& text, float x, float y, float size,
          const TextStyle& style, float maxWidth = 1e9f) {
    const TextField field(font, text, size);
    const float scale = std::min(1.0f, maxWidth / std::max(field.InkWidth(), 1.0f));
    const float cx = x + (field.InkLeft() + field.InkWidth() * 0.5f) * scale;
    const float cy = y + (field.InkTop() + field.InkHeight() * 0.5f) * scale;
    DrawText(c, Place(field, cx, cy, scale), style);
}

TextStyle Plain(Rgba colour, float bold = 0.0f) {
    TextStyle s;
    s.fill = Solid(colour);
    s.bold = bold;
    return s;
}

void Panel(Canvas& c, Box area, const Fonts& fonts, const char* title) {
    const Distance shape =
        RoundBox(area.x0 + 0.5f, area.y0 + 0.5f, area.x1 - 0.5f, area.y1 - 0.5f, 8);
    c.Fill(area, shape, WithAlpha(kPanel, 0.92f));
    c.Fill(area, Ring(Grow(shape, -0.8f), 0.8f), kPanelEdge);
    if (title != nullptr) {
        Line(c, fonts.gothic, title, area.x0 + 10.0f, area.y0 + 19.0f, 15.0f,
             Plain(kHeading, 0.35f));
    }
}

// The board seen from above: home plate at the foot, the foul lines, the dashed
// infield ring, the two red out strips and the arch of eight strips.
void DrawBoardSketch(Canvas& c, float cx, float by, float r) {
    const Box box{static_cast<int>(cx - r * 1.4f), static_cast<int>(by - r * 1.4f),
                  static_cast<int>(cx + r * 1.4f), static_cast<int>(by + 4)};
    // Fair ground: the quarter between the foul lines.
    c.Fill(box, Polygon({cx, by, cx - r, by - r, cx + r, by - r}), Hex(0x4FAA55));
    c.Fill(box,
           Intersect(Circle(cx, by, r * 1.35f),
                     Polygon({cx, by, cx - r * 1.2f, by - r * 1.2f, cx + r * 1.2f, by - r * 1.2f})),
           Hex(0x5DBB63));
    // The arch: double, single, triple, home run, then the same mirrored.
    const Rgba arch[8] = {kStripDouble,  kStripSingle, kStripTriple, kStripHomeRun,
                          kStripHomeRun, kStripTriple, kStripSingle, kStripDouble};
    const float inner = r * 0.92f, outer = r * 1.12f;
    for (int i = 0; i < 8; ++i) {
        const float a0 = -2.356f + i * (1.5708f / 8), a1 = a0 + 1.5708f / 8;
        auto at = [&](float a, float d) {
            return std::pair{cx + std::cos(a) * d, by + std::sin(a) * d};
        };
        const auto [x0, y0] = at(a0, inner);
        const auto [x1, y1] = at(a1, inner);
        const auto [x2, y2] = at(a1, outer);
        const auto [x3, y3] = at(a0, outer);
        c.Fill(box, Polygon({x0, y0, x1, y1, x2, y2, x3, y3}), arch[i]);
    }
    // The out strips in front of the arch, by the lines.
    for (float side : {-1.0f, 1.0f}) {
        const float x = cx + side * r * 0.42f, y = by - r * 0.62f;
        c.Fill(box, Capsule(x - side * 6, y - 4, x + side * 6, y + 4, 3.0f), kStripOut);
    }
    // The infield ring, dashed.
    for (int i = 0; i < 16; ++i) {
        const float a = -3.1416f + (i + 0.25f) * 3.1416f / 16, b = a + 0.5f * 3.1416f / 16;
        const float rr = r * 0.38f, ccy = by - r * 0.3f;
        c.Fill(box,
               Capsule(cx + std::cos(a) * rr, ccy + std::sin(a) * rr, cx + std::cos(b) * rr,
                       ccy + std::sin(b) * rr, 0.8f),
               Hex(0xFFFFFF));
    }
    c.Fill(box, Capsule(cx, by, cx - r, by - r, 0.9f), Hex(0xFFFFFF));
    c.Fill(box, Capsule(cx, by, cx + r, by - r, 0.9f), Hex(0xFFFFFF));
    c.Fill(box,
           Polygon({cx, by + 2, cx - 3, by - 1, cx - 3, by - 4, cx + 3, by - 4, cx + 3, by - 1}),
           Hex(0xFFFFFF));
}

// A basket from above: the back block, the two wings and the pocket between them.
void DrawBasketSketch(Canvas& c, const Fonts& fonts, float cx, float cy) {
    const Box box{static_cast<int>(cx - 60), static_cast<int>(cy - 40), static_cast<int>(cx + 60),
                  static_cast<int>(cy + 44)};
    c.Fill(box, RoundBox(cx - 34, cy - 30, cx + 34, cy - 8, 3), Hex(0x8A4F20));
    c.Fill(box, Capsule(cx - 16, cy - 19, cx - 6, cy - 19, 2.5f), Hex(0xE8B77A));
    c.Fill(box, Capsule(cx + 6, cy - 19, cx + 16, cy - 19, 2.5f), Hex(0xE8B77A));
    c.Fill(box, RoundBox(cx - 20, cy - 8, cx + 20, cy + 16, 2), Hex(0xA9652C));
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(box, Capsule(cx + side * 34, cy - 8, cx + side * 34, cy + 26, 1.6f), Hex(0xC8843F));
    }
    // A ball arriving from home plate.
    DrawBaseball(c, cx + 4, cy + 36, 4.0f, 0.8f, 0.3f);
    const TextStyle label = Plain(kBody);
    DrawTextFit(c, fonts.gothic, "ブロック", cx, cy - 36, 60, 10, label);
    DrawTextFit(c, fonts.gothic, "ポケット", cx, cy + 4, 36, 10, Plain(Hex(0xFFF0D0)));
    DrawTextFit(c, fonts.gothic, "羽根", cx - 48, cy + 8, 24, 10, label);
    DrawTextFit(c, fonts.gothic, "羽根", cx + 48, cy + 8, 24, 10, label);
}

// howto.png, 1024 × 512: the page in the top left 640 × 480.
void WritePage(const std::string& dir, const Fonts& fonts) {
    Canvas c(1024, 512);
    const Box page{0, 0, 640, 480};
    c.Cover(page, [](float x, float y) {
        const Rgba base = Mix(Hex(0x1B3A78), Hex(0x07112A), Clamp01(y / 480.0f));
        return Mix(base, Hex(0x24498F), 0.15f * Fractal(x, y, 90.0f, 2, 31));
    });
    DrawRays(c, 560, -40, 14, WithAlpha(Hex(0xFFFFFF), 0.05f), 0.2f);

    // Heading.
    TextStyle title = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0B1530), 2.0f, 1.5f);
    title.bold = 0.7f;
    Line(c, fonts.gothic, "あそびかた", 16, 31, 26, title);
    Line(c, fonts.sansBold, "HOW TO PLAY", 160, 30, 13, Plain(kHeading));
    c.Fill(page, RoundBox(440, 10, 628, 34, 12), WithAlpha(Hex(0x000000), 0.35f));
    DrawTextFit(c, fonts.gothic, "どのキーでもタイトルへ", 534, 22, 172, 14, Plain(kBody, 0.2f));

    // The aim.
    const TextStyle body = Plain(kBody);
    Line(c, fonts.gothic, "ふたりで1台のキーボードをつかう野球盤。表は2P、裏は1Pが攻撃、", 16, 58,
         13, body, 608);
    Line(c, fonts.gothic,
         "守備の側がピッチャー。9回以降は3アウトごとに勝敗を判定、12回で同点なら引き分け。", 16, 76,
         13, body, 608);

    // The keys: a row per action, the caps left free for the game to draw.
    Panel(c, {8, 84, 632, 314}, fonts, "キー");
    for (const auto& [x, who, colour] :
         {std::tuple{pemrok::scen::kHowToPlaySide1X, "1P", kSide1},
          std::tuple{pemrok::scen::kHowToPlaySide2X, "2P", kSide2}}) {
        const float l = static_cast<float>(x), r = l + 4 * pemrok::scen::kHowToPlayCapStep + 32;
        c.Fill(page, RoundBox(l + 2, 88, r - 2, 104, 8), colour);
        DrawTextFit(c, fonts.condensedBold, who, (l + r) * 0.5f, 96, 30, 11, Plain(kWhite));
    }
    const char* const labels[][2] = {
        {"球速をえらぶ", "1 おそい … 5 はやい。投げる前に"},
        {"投げる", "ピッチャーが腕を振って投げる"},
        {"左・右", "投げる前: ピッチャーが動く / 投げた後: 球を曲げる"},
        {"球を隠す", "投げた球を消して、バッターを迷わせる"},
        {"打席をかえる", "右打席・左打席"},
        {"スイング", "押して振りかぶり、離して振る"},
        {"守備位置", "ボールを持っている間、かごを動かす"},
    };
    int row = 0;
    for (const auto& r : pemrok::scen::kHowToPlayKeyRows) {
        const float y = static_cast<float>(r.y);
        if (row % 2 == 0) {
            c.Fill(page, RoundBox(12, y + 1, 628, y + 30, 4), WithAlpha(Hex(0xFFFFFF), 0.06f));
        }
        Line(c, fonts.gothic, labels[row][0], 20, y + 15, 13, Plain(kHeading, 0.2f));
        Line(c, fonts.gothic, labels[row][1], 20, y + 28, 10.5f, Plain(kNote), 290);
        ++row;
    }

    // The board and the verdicts.
    Panel(c, {8, 318, 318, 476}, fonts, "打球の判定");
    DrawBoardSketch(c, 64, 468, 46);
    const float tx = 124;
    Line(c, fonts.gothic, "最初に入った色の帯で決まる:", tx, 348, 11.5f, body, 188);
    const struct {
        Rgba colour;
        const char* text;
        float x, y;
    } strips[] = {{kStripSingle, "ヒット", 0, 365},
                  {kStripDouble, "2ベース", 62, 365},
                  {kStripTriple, "3ベース", 132, 365},
                  {kStripHomeRun, "ホームラン", 0, 381},
                  {kStripOut, "アウト", 84, 381}};
    for (const auto& strip : strips) {
        const float x = tx + strip.x, y = strip.y;
        c.Fill(page, RoundBox(x, y - 9, x + 10, y + 1, 2), strip.colour);
        Line(c, fonts.gothic, strip.text, x + 13, y, 11.5f, body, 70);
    }
    Line(c, fonts.gothic, "帯の手前で止まればヒット、", tx, 404, 11.5f, body, 188);
    Line(c, fonts.gothic, "点線の内野円の中ならアウト。", tx, 420, 11.5f, body, 188);
    Line(c, fonts.gothic, "線の外で止まればファウル。", tx, 436, 11.5f, body, 188);
    Line(c, fonts.gothic, "ランナーに当てると", tx, 452, 11.5f, body, 188);
    Line(c, fonts.gothic, "そのランナーがアウト。", tx, 468, 11.5f, body, 188);

    // The baskets, placing them, and a tip.
    Panel(c, {322, 318, 632, 476}, fonts, "かご・守備位置・コツ");
    DrawBasketSketch(c, fonts, 382, 386);
    const float bx = 446;
    Line(c, fonts.gothic, "ポケットに入るとアウト。", bx, 352, 11.5f, body, 180);
    Line(c, fonts.gothic, "ブロックに当たると跳ね返り、", bx, 366, 11.5f, body, 180);
    Line(c, fonts.gothic, "羽根では奥へそらされる。", bx, 380, 11.5f, body, 180);
    Line(c, fonts.gothic, "Ctrlで守備位置の変更:", bx, 395, 11.5f, Plain(kHeading), 180);
    Line(c, fonts.gothic, "ブロックをドラッグして移動、", bx, 409, 11.5f, body, 180);
    Line(c, fonts.gothic, "ホイールで回転、右クリックで元へ。", bx, 423, 11.5f, body, 180);
    c.Fill(page, RoundBox(330, 432, 626, 473, 6), WithAlpha(Hex(0xFFD23F), 0.16f));
    Line(c, fonts.gothic, "コツ: 止まったバットに当たった球はその場で止まり、", 338, 448, 11.5f,
         Plain(Hex(0xFFF3C4)), 284);
    Line(c, fonts.gothic, "アウトになりやすい。球が来るのに合わせて振りかぶろう。", 338, 465, 11.5f,
         Plain(Hex(0xFFF3C4)), 284);
    c.SavePng(dir + "/howto.png");
}

// howto_key.png, 256 × 64: the title's hint of the page's key, on a dark pill at the
// bottom right of the title (drawn at 378–634, 424–488, so the lowest rows are off
// the screen).
void WriteHint(const std::string& dir, const Fonts& fonts) {
    Canvas c(256, 64);
    const Box all = c.Bounds();
    c.Fill(all, RoundBox(4, 6, 252, 52, 23), WithAlpha(Hex(0x0B1838), 0.85f));
    c.Fill(all, Ring(RoundBox(4, 6, 252, 52, 23), 1.0f), WithAlpha(Hex(0x9CC4FF), 0.8f));
    c.Fill(all, RoundBox(16, 14, 88, 44, 6), Shade(kSide1, 0.55f));
    c.Fill(all, RoundBox(18, 15, 86, 41, 5), Linear(0, 15, Hex(0xFFFFFF), 0, 41, Hex(0xCBD5E3)));
    TextStyle key;
    key.fill = Solid(Hex(0x1B2433));
    DrawTextSized(c, fonts.sansBold, "Space", 52, 28, 13, 60, key);
    TextStyle text = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0B1838), 1.2f);
    text.bold = 0.3f;
    DrawTextFit(c, fonts.gothic, "あそびかた", 168, 24, 140, 17, text);
    DrawTextFit(c, fonts.sansBold, "HOW TO PLAY", 168, 42, 100, 8, Plain(kHeading), 1.2f);
    c.SavePng(dir + "/howto_key.png");
}

}  // namespace

void WriteHowToPlay(const std::string& dir, const Fonts& fonts) {
    WritePage(dir, fonts);
    WriteHint(dir, fonts);
}

}  // namespace assetgen
