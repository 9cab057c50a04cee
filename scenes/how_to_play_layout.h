#pragma once
// What each how-to-play page holds and where: one table of boxes, so that a test can
// check that nothing overlaps, everything lies on the 640 x 480 screen and every
// sentence fits its box. Sentences are drawn at run time with the renderer's font;
// key caps come from the key help's sheet of the keyboard's layout; the pad's
// buttons, the caps every layout shares and the diagrams come from the page sheet,
// which the asset generator draws at the places given here.
// Header only: the asset generator reads it too.

#include <cstdint>

namespace pemrok::scen {

// The page sheet, 1024 x 512: a row of 32 x 32 glyphs (kHowToPlayGlyphs) from the
// top, then the diagrams (kHowToPlayPictures).
constexpr const char* kHowToPlayPagePath = "data/graphic/howto.png";
// The title's hint of the key that opens the page, 256 x 64.
constexpr const char* kHowToPlayHintPath = "data/graphic/howto_key.png";

constexpr std::int32_t kHowToPlayPageCount = 5;
constexpr std::int32_t kHowToPlayScreenWidth = 640;
constexpr std::int32_t kHowToPlayScreenHeight = 480;
constexpr std::int32_t kHowToPlayCell = 32;

// The glyphs of the page sheet: caps that read the same on every layout, the mouse,
// the pad's controls and the page's own buttons. Glyph g sits at x 32 g mod 1024,
// y 32 (g div 32).
enum class HowToPlayGlyph : std::uint8_t {
    ArrowLeft,
    ArrowRight,
    Esc,
    Enter,
    Space,
    KeyZ,
    KeyX,
    KeyN,
    Key1,
    Key2,
    Key3,
    KeyA,
    KeyD,
    MouseLeft,
    MouseRight,
    MouseWheel,
    PadA,
    PadB,
    PadX,
    PadY,
    PadLB,
    PadRB,
    PadLT,
    PadRT,
    PadDpadUp,
    PadDpadLeftRight,
    PadStart,
    PadBack,
    PadLeftStick,
    PadRightStick,
    PagePrevious,
    PageNext,
    PageClose,
    Count,
};
constexpr std::int32_t kHowToPlayGlyphCount = static_cast<std::int32_t>(HowToPlayGlyph::Count);

constexpr std::int32_t GlyphSheetX(HowToPlayGlyph g) {
    return static_cast<std::int32_t>(g) % 32 * kHowToPlayCell;
}
constexpr std::int32_t GlyphSheetY(HowToPlayGlyph g) {
    return static_cast<std::int32_t>(g) / 32 * kHowToPlayCell;
}

struct HowToPlayBox {
    std::int32_t x, y, w, h;
};

constexpr bool BoxesOverlap(const HowToPlayBox& a, const HowToPlayBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
constexpr bool BoxContains(const HowToPlayBox& outer, const HowToPlayBox& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The diagrams: where each lies in the page sheet (drawn one texel a pixel).
enum class HowToPlayPicture : std::uint8_t { Timing, Pitching, Baskets, Count };
constexpr HowToPlayBox kHowToPlayPictures[] = {
    {0, 64, 300, 168},    // the ball's path and the bat's sweep: early, in time, late
    {320, 64, 300, 128},  // the pitch from above: speeds, steering and the hidden stretch
    {640, 64, 300, 200},  // the field with its seven baskets, one dragged and one turned
};

// What an item of a page is.
enum class HowToPlayPart : std::uint8_t {
    Panel,    // a shaded backing behind a group of items
    Text,     // a sentence, lines split by '\n', drawn with the renderer's font
    Cap,      // a key cap of the layout's key sheet: sheet x, row (32 side 1, 64 side 2)
    Glyph,    // a glyph of the page sheet
    Picture,  // a diagram of the page sheet
};

struct HowToPlayItem {
    std::int32_t page;  // 0 … kHowToPlayPageCount - 1; -1 on every page
    HowToPlayPart part;
    HowToPlayBox box;
    const char* text = nullptr;  // Text: the words
    std::int32_t sheetX = 0;     // Cap: the cap's column; Glyph, Picture: the index
    std::int32_t sheetRow = 0;   // Cap: 32 side 1, 64 side 2
    std::uint32_t colour = 0xFFFFFFFF;
};

// Colours of the page's text: plain, headings, notes, the warning.
constexpr std::uint32_t kHowToPlayBody = 0xFFF2F5FA;
constexpr std::uint32_t kHowToPlayHeading = 0xFFFFD23F;
constexpr std::uint32_t kHowToPlayNote = 0xFFB9C8E6;
constexpr std::uint32_t kHowToPlayWarning = 0xFFFFB0A0;

// The page's buttons for the mouse, at the top right of every page.
constexpr HowToPlayBox kHowToPlayPreviousButton{486, 6, 32, 32};
constexpr HowToPlayBox kHowToPlayNumber{522, 13, 40, 20};
constexpr HowToPlayBox kHowToPlayNextButton{564, 6, 32, 32};
constexpr HowToPlayBox kHowToPlayCloseButton{602, 6, 32, 32};
// The header band with the page's title, and the footer of the turning keys.
constexpr HowToPlayBox kHowToPlayHeader{0, 0, 640, 44};
constexpr HowToPlayBox kHowToPlayFooter{0, 404, 640, 76};
constexpr HowToPlayBox kHowToPlayTitle{16, 13, 460, 20};

// The titles of the pages, drawn in kHowToPlayTitle.
constexpr const char* kHowToPlayTitles[kHowToPlayPageCount] = {
    "あそびかた　ねらいと始めかた",
    "打つ　構えて、振りかぶって、離す",
    "投げる　球速・投げる・曲げる・隠す",
    "守る　7つのかごを置く",
    "パッドのボタン",
};

namespace how_to_play_items {

using G = HowToPlayGlyph;
using P = HowToPlayPart;
constexpr std::int32_t S1 = 32;  // side 1's row of the key sheet
constexpr std::int32_t S2 = 64;  // side 2's

constexpr HowToPlayItem Glyph(std::int32_t page, std::int32_t x, std::int32_t y, G glyph) {
    return {page, P::Glyph, {x, y, 32, 32}, nullptr, static_cast<std::int32_t>(glyph), 0};
}
constexpr HowToPlayItem Cap(std::int32_t page, std::int32_t x, std::int32_t y, std::int32_t column,
                            std::int32_t row) {
    return {page, P::Cap, {x, y, 32, 32}, nullptr, column, row};
}
// A line of text beside a 32-pixel glyph row at y: the font's cell sits 7 pixels down.
constexpr HowToPlayItem Text(std::int32_t page, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t lines, const char* text,
                             std::uint32_t colour = kHowToPlayBody) {
    return {page, P::Text, {x, y, w, lines * 20}, text, 0, 0, colour};
}
constexpr HowToPlayItem Panel(std::int32_t page, std::int32_t x, std::int32_t y, std::int32_t w,
                              std::int32_t h) {
    return {page, P::Panel, {x, y, w, h}};
}
constexpr HowToPlayItem Picture(std::int32_t page, std::int32_t x, std::int32_t y,
                                HowToPlayPicture picture) {
    const HowToPlayBox& source = kHowToPlayPictures[static_cast<std::int32_t>(picture)];
    return {
        page, P::Picture, {x, y, source.w, source.h}, nullptr, static_cast<std::int32_t>(picture)};
}

// Every page's items. Coordinates are screen pixels; a text box is as high as its
// lines (20 pixels a line) and as wide as the room it may take.
constexpr HowToPlayItem kItems[] = {
    // The footer on every page: turning and closing by keys, pad and mouse.
    Glyph(-1, 12, 408, G::ArrowLeft),
    Glyph(-1, 44, 408, G::ArrowRight),
    Text(-1, 80, 414, 60, 1, "めくる"),
    Glyph(-1, 148, 408, G::Esc),
    Text(-1, 184, 414, 80, 1, "とじる"),
    Glyph(-1, 12, 444, G::PadDpadLeftRight),
    Glyph(-1, 44, 444, G::PadLB),
    Glyph(-1, 76, 444, G::PadRB),
    Text(-1, 112, 450, 60, 1, "めくる"),
    Glyph(-1, 180, 444, G::PadB),
    Glyph(-1, 212, 444, G::PadStart),
    Text(-1, 248, 450, 60, 1, "とじる"),
    Glyph(-1, 352, 426, G::MouseLeft),
    Text(-1, 388, 412, 244, 3,
         "＜ ＞ × をクリック、\nホイールでもめくれる。\nZ・Enter・Space でもとじる"),

    // 1: the aim, and how to start alone or with a friend.
    Text(0, 16, 52, 608, 3,
         "ピッチャーが投げた球をバッターが打ち、盤の色の帯で\n"
         "ヒットやアウトが決まる野球盤ゲーム。9回を終えて点の\n"
         "多いほうの勝ち（同点なら延長、12回で引き分け）。"),
    Panel(0, 8, 120, 304, 276),
    Text(0, 20, 128, 280, 1, "ひとりで", kHowToPlayHeading),
    Glyph(0, 20, 156, G::KeyX),
    Text(0, 58, 162, 250, 1, "コンピュータと対戦"),
    Glyph(0, 20, 196, G::Key1),
    Glyph(0, 52, 196, G::Key2),
    Glyph(0, 84, 196, G::Key3),
    Text(0, 122, 202, 180, 1, "強さをえらぶ"),
    Glyph(0, 20, 236, G::KeyA),
    Text(0, 56, 242, 54, 1, "先攻"),
    Glyph(0, 116, 236, G::KeyD),
    Text(0, 152, 242, 54, 1, "後攻"),
    Text(0, 20, 280, 284, 5,
         "相手が投げるのは、あなたが\n"
         "構えてから。あわてずに。\n"
         "練習はタイトルのメニューから。\n"
         "1人でも左右どちらのキーの\n"
         "組でも遊べる。"),
    Panel(0, 328, 120, 304, 276),
    Text(0, 340, 128, 280, 1, "ふたりで", kHowToPlayHeading),
    Glyph(0, 340, 156, G::KeyZ),
    Text(0, 378, 162, 250, 1, "1台のキーボードで対戦"),
    Text(0, 340, 196, 284, 2, "左のキーの組が1P、\n右の組が2P。"),
    Glyph(0, 340, 244, G::KeyN),
    Text(0, 378, 250, 250, 1, "ネット対戦（LAN）"),
    Text(0, 340, 284, 284, 4,
         "メニューでZがホスト、Xが参加。\n"
         "パッドもつなげる（5ページ）。\n"
         "表は2P、裏は1Pが攻撃。\n"
         "守る側がピッチャー。"),

    // 2: batting.
    Cap(1, 16, 52, 320, S1),
    Cap(1, 48, 52, 352, S1),
    Text(1, 86, 58, 22, 1, "か"),
    Cap(1, 112, 52, 286, S2),
    Cap(1, 144, 52, 318, S2),
    Text(1, 16, 90, 296, 2, "で打席に入って構える\n（右打席・左打席）。"),
    Cap(1, 16, 138, 384, S1),
    Text(1, 54, 144, 22, 1, "か"),
    Cap(1, 80, 138, 350, S2),
    Text(1, 16, 176, 296, 3,
         "を押したままで振りかぶり、\n離すとスイング。球が来る\n前に振りかぶっておく。"),
    Picture(1, 324, 52, HowToPlayPicture::Timing),
    Text(1, 328, 224, 90, 1, "早すぎ", kHowToPlayNote),
    Text(1, 426, 224, 90, 1, "ちょうど", kHowToPlayHeading),
    Text(1, 534, 224, 90, 1, "遅すぎ", kHowToPlayNote),
    Text(1, 16, 250, 608, 3,
         "離すのは、球がバットの振る弧に届く瞬間。練習とコンピュータ\n"
         "戦では投球のあとに「早い」「遅い」とタイミングが出るので、\n"
         "次の球で離すのを遅らせたり早めたりしよう。"),
    Panel(1, 8, 322, 624, 74),
    Text(1, 20, 330, 600, 3,
         "注意: 振りかぶっていない止まったバットに球が当たると、\n"
         "その場で止まってアウト。構えたらすぐ振りかぶり、\n"
         "球が来るまで押したままにしておこう。",
         kHowToPlayWarning),

    // 3: pitching.
    Cap(2, 16, 52, 0, S1),
    Cap(2, 48, 52, 32, S1),
    Cap(2, 80, 52, 64, S1),
    Cap(2, 112, 52, 96, S1),
    Cap(2, 144, 52, 128, S1),
    Text(2, 186, 58, 22, 1, "か"),
    Cap(2, 214, 52, 0, S2),
    Cap(2, 246, 52, 32, S2),
    Cap(2, 278, 52, 64, S2),
    Cap(2, 310, 52, 96, S2),
    Cap(2, 342, 52, 128, S2),
    Text(2, 16, 90, 608, 1, "球速をえらぶ（1 おそい … 5 はやい）。投げる前に。"),
    Cap(2, 16, 120, 160, S1),
    Cap(2, 48, 120, 160, S2),
    Text(2, 86, 126, 220, 1, "投げる"),
    Cap(2, 16, 160, 191, S1),
    Cap(2, 48, 160, 256, S1),
    Cap(2, 80, 160, 191, S2),
    Cap(2, 112, 160, 256, S2),
    Text(2, 16, 196, 296, 3, "投げる前: ピッチャーが\n左右に動く。投げた後:\n球が左右に曲がる。"),
    Cap(2, 16, 264, 223, S1),
    Cap(2, 48, 264, 223, S2),
    Text(2, 86, 270, 226, 1, "投げた球を隠す"),
    Picture(2, 324, 120, HowToPlayPicture::Pitching),
    Text(2, 328, 252, 296, 2, "速さ・コース・隠すを\n組み合わせて打たせない。", kHowToPlayNote),
    Text(2, 16, 312, 608, 4,
         "投げる前は左右で立つ位置を変え、投げた後は左右で曲げる。\n"
         "隠した球は途中から見えなくなり、バッターは勘で振る。\n"
         "コンピュータと対戦では、あなたが守る回にピッチャーをする。\n"
         "どちらのキーの組でも投げられる。"),

    // 4: fielding and placing the baskets.
    Picture(3, 12, 52, HowToPlayPicture::Baskets),
    Text(3, 324, 52, 304, 2, "ボールを持っている間（投げる\n前）に守備位置を変えられる。"),
    Cap(3, 324, 96, 418, S1),
    Text(3, 362, 102, 22, 1, "か"),
    Cap(3, 388, 96, 418, S2),
    Glyph(3, 420, 96, G::PadBack),
    Text(3, 456, 102, 168, 1, "で切り替え"),
    Glyph(3, 324, 136, G::MouseLeft),
    Text(3, 360, 142, 264, 1, "ブロックをつかんで動かす"),
    Glyph(3, 324, 172, G::MouseWheel),
    Text(3, 360, 178, 264, 1, "つかんだまま回す"),
    Glyph(3, 324, 208, G::MouseRight),
    Text(3, 360, 214, 264, 1, "全部のかごを元へ"),
    Text(3, 16, 260, 100, 1, "パッド:", kHowToPlayHeading),
    Glyph(3, 16, 284, G::PadRightStick),
    Text(3, 52, 290, 100, 1, "カーソル"),
    Glyph(3, 156, 284, G::PadA),
    Text(3, 192, 290, 140, 1, "つかむ・置く"),
    Glyph(3, 336, 284, G::PadLB),
    Glyph(3, 368, 284, G::PadRB),
    Text(3, 404, 290, 60, 1, "回す"),
    Glyph(3, 470, 284, G::PadY),
    Text(3, 506, 290, 118, 1, "全部元へ"),
    Text(3, 16, 326, 608, 3,
         "打球がかごのポケットに入るとアウト。ブロックに当たると\n"
         "跳ね返り、羽根では奥へそらされる。よく打たれるコースに\n"
         "かごを向けよう。かごは範囲の円の中だけ動く。"),

    // 5: the pad's buttons on each screen.
    Text(4, 16, 52, 608, 2,
         "1つ目のパッドが1P、2つ目が2P。ボタンは位置で決まり、Aは\n"
         "下、Bは右、Xは左、Yは上（キーと同時に使える）。"),
    Text(4, 16, 104, 90, 1, "投げる", kHowToPlayHeading),
    Glyph(4, 108, 98, G::PadA),
    Glyph(4, 140, 98, G::PadX),
    Glyph(4, 172, 98, G::PadB),
    Glyph(4, 204, 98, G::PadY),
    Glyph(4, 236, 98, G::PadDpadUp),
    Text(4, 272, 104, 90, 1, "球速1〜5"),
    Glyph(4, 366, 98, G::PadRT),
    Text(4, 402, 104, 222, 1, "投げる"),
    Glyph(4, 108, 134, G::PadLeftStick),
    Glyph(4, 140, 134, G::PadDpadLeftRight),
    Text(4, 176, 140, 186, 1, "動く・曲げる"),
    Glyph(4, 366, 134, G::PadLT),
    Text(4, 402, 140, 222, 1, "隠す"),
    Text(4, 16, 176, 90, 1, "打つ", kHowToPlayHeading),
    Glyph(4, 108, 170, G::PadLB),
    Glyph(4, 140, 170, G::PadRB),
    Text(4, 176, 176, 186, 1, "打席に構える"),
    Glyph(4, 366, 170, G::PadRT),
    Text(4, 402, 176, 222, 2, "押して振りかぶり、\n離して振る"),
    Text(4, 16, 222, 90, 1, "守る", kHowToPlayHeading),
    Glyph(4, 108, 216, G::PadBack),
    Text(4, 144, 222, 90, 1, "かごへ"),
    Glyph(4, 238, 216, G::PadRightStick),
    Glyph(4, 270, 216, G::PadA),
    Glyph(4, 302, 216, G::PadLB),
    Glyph(4, 334, 216, G::PadRB),
    Glyph(4, 366, 216, G::PadY),
    Text(4, 402, 222, 222, 1, "4ページのとおり"),
    Text(4, 16, 262, 90, 1, "タイトル", kHowToPlayHeading),
    Glyph(4, 108, 256, G::PadStart),
    Text(4, 144, 262, 120, 1, "2人で開始"),
    Glyph(4, 270, 256, G::PadDpadUp),
    Glyph(4, 302, 256, G::PadLeftStick),
    Text(4, 338, 262, 286, 1, "メニューを選ぶ"),
    Glyph(4, 108, 292, G::PadA),
    Text(4, 144, 298, 120, 1, "決める"),
    Glyph(4, 270, 292, G::PadB),
    Text(4, 306, 298, 200, 1, "もどる"),
    Text(4, 16, 338, 90, 1, "試合中", kHowToPlayHeading),
    Glyph(4, 108, 332, G::PadStart),
    Text(4, 144, 338, 200, 1, "ポーズ・再開"),
    Text(4, 16, 374, 90, 1, "結果", kHowToPlayHeading),
    Text(4, 108, 374, 516, 1, "どのボタンでもタイトルへ"),
};

}  // namespace how_to_play_items

inline constexpr const auto& kHowToPlayItems = how_to_play_items::kItems;

}  // namespace pemrok::scen
