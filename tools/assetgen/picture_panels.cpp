// The placement mode's two help panels. Each is drawn once for every basket
// at the same place, so they are opaque: repeated drawing changes nothing.
#include <string>

#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

using namespace palette;

constexpr int kMousePanelHeight = 208;

void DrawPanel(Canvas& c, Box area, Rgba accent) {
    const Distance panel =
        RoundBox(area.x0 + 2.0f, area.y0 + 2.0f, area.x1 - 2.0f, area.y1 - 2.0f, 14);
    c.Fill(area, panel,
           VerticalStops({{static_cast<float>(area.y0), Hex(0x1D2F57)},
                          {static_cast<float>(area.y1), Hex(0x0B1530)}}));
    c.Fill(area, Ring(Grow(panel, -1.5f), 1.5f), accent);
}

// wait.png (JIS caps), wait_us.png (US caps), wait_pad.png (a pad), 256 × 128 used:
// the placement mode's title panel with the way back to play and the camera keys.
// The camera keys are the fielding side's throw, slide and hide keys, named as the
// player's keyboard (or pad) names them. The US backslash is the full-width one: the
// Japanese font draws a plain backslash as a yen sign.
void WriteWaitPanel(const std::string& path, const Fonts& fonts, const char* back,
                    const char* camera) {
    Canvas c(256, 128);
    DrawPanel(c, c.Bounds(), Hex(0xFFD23F));
    c.Fill(c.Bounds(), RoundBox(12, 12, 244, 50, 10),
           Linear(0, 12, Hex(0xFFD86A), 0, 50, Hex(0xF0A21A)));
    TextStyle title = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x6A3300), 2.0f);
    title.bold = 0.6f;
    DrawTextFit(c, fonts.gothic, "守備位置の変更", 128.0f, 31.0f, 200.0f, 25.0f, title);
    TextStyle line;
    line.fill = Solid(Hex(0xFFFFFF));
    line.bold = 0.2f;
    DrawTextFit(c, fonts.gothic, back, 128.0f, 72.0f, 210.0f, 17.0f, line);
    TextStyle hint;
    hint.fill = Solid(Hex(0xB9C8E6));
    DrawTextFit(c, fonts.gothic, camera, 128.0f, 100.0f, 226.0f, 14.0f, hint);
    c.SavePng(path);
}

// A computer mouse seen from above with one part highlighted:
// 0 the left button, 1 the wheel, 2 the right button.
void DrawMouse(Canvas& c, float cx, float cy, int highlight) {
    const Box box{static_cast<int>(cx) - 20, static_cast<int>(cy) - 26, static_cast<int>(cx) + 20,
                  static_cast<int>(cy) + 26};
    const Distance body = RoundBox(cx - 14, cy - 21, cx + 14, cy + 21, 13);
    c.Fill(box, Grow(body, 1.5f), Hex(0x05070D));
    c.Fill(box, body, Linear(0, cy - 21, Hex(0xFFFFFF), 0, cy + 21, Hex(0xC5CDD9)));
    const Rgba lit = Hex(0xFF7A1A);
    if (highlight == 0) {
        c.Fill(box, Intersect(Grow(body, -1.5f), RoundBox(cx - 20, cy - 30, cx - 1, cy - 3, 0)),
               lit);
    } else if (highlight == 2) {
        c.Fill(box, Intersect(Grow(body, -1.5f), RoundBox(cx + 1, cy - 30, cx + 20, cy - 3, 0)),
               lit);
    }
    c.Fill(box, Capsule(cx, cy - 21, cx, cy - 3, 0.6f), Hex(0x6A7384));
    c.Fill(box, Capsule(cx - 14, cy - 3, cx + 14, cy - 3, 0.6f), Hex(0x6A7384));
    c.Fill(box, RoundBox(cx - 3, cy - 17, cx + 3, cy - 7, 3), highlight == 1 ? lit : Hex(0x3A4252));
}

// img_mouse.png, 256 × 256 drawn at (x, 135)–(x + 256, 391): what the mouse does in
// placement mode. The panel keeps to the top 208 rows, so that on the screen it ends
// at y 343, above the count panel and base diagram (from y 350) on the same side.
void WriteMousePanel(const std::string& dir, const Fonts& fonts) {
    Canvas c(256, 256);
    DrawPanel(c, {0, 0, 256, kMousePanelHeight}, Hex(0x9CC4FF));
    TextStyle title = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0B1530), 1.5f);
    title.bold = 0.5f;
    DrawTextFit(c, fonts.gothic, "マウスの使い方", 128.0f, 22.0f, 180.0f, 19.0f, title);
    c.Fill(c.Bounds(), Capsule(20, 39, 236, 39, 0.7f), WithAlpha(Hex(0x9CC4FF), 0.6f));
    const struct {
        int part;
        const char* action;
        const char* detail;
    } rows[] = {{0, "左ドラッグ", "かごを動かす"},
                {1, "ホイール", "かごを回す"},
                {2, "右クリック", "全部もとの位置へ"}};
    for (int i = 0; i < 3; ++i) {
        const float y = 70.0f + i * 50.0f;
        DrawMouse(c, 44.0f, y, rows[i].part);
        TextStyle action;
        action.fill = Solid(Hex(0xFFD23F));
        action.bold = 0.3f;
        DrawTextFit(c, fonts.gothic, rows[i].action, 150.0f, y - 11.0f, 150.0f, 17.0f, action);
        TextStyle detail;
        detail.fill = Solid(Hex(0xFFFFFF));
        DrawTextFit(c, fonts.gothic, rows[i].detail, 150.0f, y + 12.0f, 150.0f, 15.0f, detail);
    }
    c.SavePng(dir + "/img_mouse.png");
}

// img_pad.png, 256 × 256, drawn where img_mouse.png is: what the pad does in placement
// mode (base/pad_mapping.h, StepPadPointer).
void WritePadPanel(const std::string& dir, const Fonts& fonts) {
    Canvas c(256, 256);
    DrawPanel(c, {0, 0, 256, kMousePanelHeight}, Hex(0x9CC4FF));
    TextStyle title = Outlined(Solid(Hex(0xFFFFFF)), Hex(0x0B1530), 1.5f);
    title.bold = 0.5f;
    DrawTextFit(c, fonts.gothic, "パッドの使い方", 128.0f, 22.0f, 180.0f, 19.0f, title);
    c.Fill(c.Bounds(), Capsule(20, 39, 236, 39, 0.7f), WithAlpha(Hex(0x9CC4FF), 0.6f));
    const struct {
        const char* control;
        const char* detail;
    } rows[] = {{"右スティック", "カーソルを動かす"},
                {"A", "かごをつかむ／はなす"},
                {"LB / RB", "押している間かごを回す"},
                {"Y", "全部もとの位置へ"}};
    for (int i = 0; i < 4; ++i) {
        const float y = 60.0f + i * 38.0f;
        TextStyle control;
        control.fill = Solid(Hex(0xFFD23F));
        control.bold = 0.3f;
        DrawTextFit(c, fonts.gothic, rows[i].control, 128.0f, y - 8.0f, 220.0f, 16.0f, control);
        TextStyle detail;
        detail.fill = Solid(Hex(0xFFFFFF));
        DrawTextFit(c, fonts.gothic, rows[i].detail, 128.0f, y + 10.0f, 220.0f, 15.0f, detail);
    }
    c.SavePng(dir + "/img_pad.png");
}

}  // namespace

void WritePlacementPanels(const std::string& dir, const Fonts& fonts) {
    WriteWaitPanel(dir + "/wait.png", fonts, "Ctrlキーでプレイに戻る",
                   "視点移動  W A S D / @ ; : ]");
    WriteWaitPanel(dir + "/wait_us.png", fonts, "Ctrlキーでプレイに戻る",
                   "視点移動  W A S D / [ ; ' ＼");
    WriteWaitPanel(dir + "/wait_pad.png", fonts, "Backボタンでプレイに戻る",
                   "視点移動  RT LT / 左スティック");
    WriteMousePanel(dir, fonts);
    WritePadPanel(dir, fonts);
}

}  // namespace assetgen
