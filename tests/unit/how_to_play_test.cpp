// The how-to-play pages: the layout table (on the screen, nothing overlapping, every
// sentence fitting its box by the font's own advances), turning and closing by keys,
// mouse and pads, the state line, and each page drawn offscreen with the generated
// sheets: every key cap of the keyboard's layout and every glyph in its slot.

#include "scenes/how_to_play.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/input.h"
#include "base/actions.h"
#include "base/key_layout.h"
#include "base/pad_mapping.h"
#include "graphics/glyph_atlas.h"
#include "render_test_support.h"
#include "scenes/how_to_play_layout.h"

namespace {

using namespace pemrok;
using graphics::testing::PixelAt;
using graphics::testing::Rgba;

// A decoded picture, four bytes to a texel, row after row without padding.
struct Texels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Does no bounds check: x and y must lie inside the picture, and the load must have succeeded.
    // In a picture 1024 wide, (2, 1) starts at byte (1024 + 2) * 4 = 4104.
    Rgba At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Asks for four channels whatever the file stores, so the stride in At holds for sheets without
// alpha too. A failed load returns an empty rgba, which has to be caught before any texel is read.
Texels LoadTexels(const std::string& path) {
    Texels t;
    int channels = 0;
    // The deleter is stb's own, since stb allocated the memory; the texels are copied out before
    // it runs.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load(path.c_str(), &t.width, &t.height, &channels, 4), stbi_image_free);
    if (data) t.rgba.assign(data.get(), data.get() + t.width * t.height * 4);
    return t;
}

// The font the game sets up for its text (app/game_frame.cpp).
graphics::FontDesc GameFont() {
    graphics::FontDesc font;
    font.face = "ＭＳ ゴシック";
    font.height = 18;
    return font;
}

// Runs a test from the source root, because the page and the tests open the sheets by relative
// paths. The working directory belongs to the whole process, so it is put back after each test.
class HowToPlayTest : public graphics::testing::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (!std::filesystem::exists(std::string(YORUTEMU_SOURCE_DIR) + "/" +
                                     scen::kHowToPlayPagePath)) {
            // Skipping here keeps the test body from running, but TearDown still runs.
            GTEST_SKIP() << "no generated data";
        }
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(YORUTEMU_SOURCE_DIR);
    }
    void TearDown() override {
        // An empty path means SetUp skipped before changing directory, so there is nothing to
        // restore.
        if (!previous_.empty()) std::filesystem::current_path(previous_);
        OffscreenRenderTest::TearDown();
    }
    std::filesystem::path previous_;
};

// Compares colours only: the wanted alpha is replaced by the one that was read, so it can't cause
// a difference.
bool Same(Rgba got, Rgba want) {
    return graphics::testing::Near(got, {want.r, want.g, want.b, got.a}, 2);
}

// Mean difference per channel between the 24 x 24 inside of a cap drawn at (x, y)
// and the sheet's cell at (sx, sy), the least over shifts of a pixel either way (the
// sampling may put a cell's edges half a texel off): small for the cap drawn there.
double CapDifference(const graphics::Picture& shot, int x, int y, const Texels& sheet, int sx,
                     int sy) {
    double best = 1e9;
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            double sum = 0;
            // Offsets 4 to 27 leave the cap's rim out. Even with the shift of one pixel the
            // samples stay at 3 to 28, inside the 32 x 32 cell as drawn.
            for (int dy = 4; dy < 28; ++dy) {
                for (int dx = 4; dx < 28; ++dx) {
                    const Rgba a = PixelAt(shot, x + dx + ox, y + dy + oy);
                    const Rgba b = sheet.At(sx + dx, sy + dy);
                    sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                }
            }
            // The divisor is the number of channel samples, 24 * 24 * 3 = 1728. A cap whose every
            // pixel is off by 3 in one channel alone scores 1.0.
            best = std::min(best, sum / (24 * 24 * 3));
        }
    }
    return best;
}

// As CapDifference over the whole 32 x 32 cell, counting only the sheet's opaque
// texels: a glyph's corners are transparent and show the page's backing.
double GlyphDifference(const graphics::Picture& shot, int x, int y, const Texels& sheet, int sx,
                       int sy) {
    double best = 1e9;
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            double sum = 0;
            int count = 0;
            // Offsets 1 to 30 keep the shifted sample within 0 to 31, so no neighbouring item is
            // read.
            for (int dy = 1; dy < 31; ++dy) {
                for (int dx = 1; dx < 31; ++dx) {
                    const Rgba b = sheet.At(sx + dx, sy + dy);
                    if (b.a < 255) continue;
                    const Rgba a = PixelAt(shot, x + dx + ox, y + dy + oy);
                    sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                    ++count;
                }
            }
            // A cell with no opaque texel would divide by zero. Skipping it leaves best at 1e9,
            // which fails the caller's limit instead of passing as a perfect match.
            if (count > 0) best = std::min(best, sum / (count * 3));
        }
    }
    return best;
}

using scen::HowToPlayBox;
using scen::HowToPlayItem;
using scen::HowToPlayPart;

// Every box a page shows: its own items, the footer's, the title and the buttons.
std::vector<HowToPlayItem> ItemsOf(int page) {
    // Page -1 marks the footer's items, which belong to every page.
    std::vector<HowToPlayItem> items;
    for (const HowToPlayItem& item : scen::kHowToPlayItems) {
        if (item.page == page || item.page == -1) items.push_back(item);
    }
    for (const HowToPlayBox& box :
         {scen::kHowToPlayTitle, scen::kHowToPlayPreviousButton, scen::kHowToPlayNumber,
          scen::kHowToPlayNextButton, scen::kHowToPlayCloseButton}) {
        // These boxes aren't in the item table, so they are given a part here. Being glyphs
        // without a text is what later lets the layout test leave them out of a page's own
        // content.
        items.push_back({page, HowToPlayPart::Glyph, box});
    }
    return items;
}

// Names an item in failure messages. The page is the table's value, counted from 0 with -1 for the
// footer, and the part is its enum number.
std::string Describe(const HowToPlayItem& item) {
    return "page " + std::to_string(item.page) + " part " +
           std::to_string(static_cast<int>(item.part)) + " at " + std::to_string(item.box.x) +
           ", " + std::to_string(item.box.y) +
           (item.text ? std::string(" \"") + item.text + "\"" : "");
}

// Takes each page's boxes together and compares every pair once. An overlap between items of two
// different pages is no error, as they are not shown together.
TEST(HowToPlayLayout, EveryItemIsOnTheScreenAndNothingOverlapsOnAPage) {
    const HowToPlayBox screen{0, 0, scen::kHowToPlayScreenWidth, scen::kHowToPlayScreenHeight};
    for (int page = 0; page < scen::kHowToPlayPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const std::vector<HowToPlayItem> items = ItemsOf(page);
        int own = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const HowToPlayItem& a = items[i];
            EXPECT_TRUE(scen::BoxContains(screen, a.box)) << Describe(a);
            EXPECT_GT(a.box.w, 0);
            EXPECT_GT(a.box.h, 0);
            if (a.page == -1) {
                EXPECT_TRUE(scen::BoxContains(scen::kHowToPlayFooter, a.box)) << Describe(a);
            } else if (a.part != HowToPlayPart::Glyph || a.text != nullptr ||
                       a.box.y > scen::kHowToPlayHeader.h) {
                // A glyph without text that starts no lower than the header's height does not get
                // here, so the title and buttons in the header are neither counted nor held to the
                // bands.
                ++own;
                // The page's own items keep off the header and the footer bands.
                EXPECT_FALSE(scen::BoxesOverlap(a.box, scen::kHowToPlayHeader)) << Describe(a);
                EXPECT_FALSE(scen::BoxesOverlap(a.box, scen::kHowToPlayFooter)) << Describe(a);
            }
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const HowToPlayItem& b = items[j];
                const bool panelA = a.part == HowToPlayPart::Panel;
                const bool panelB = b.part == HowToPlayPart::Panel;
                // Only a panel paired with something else takes this branch. Two panels go on to
                // the plain overlap check, so panels may not nest.
                if (panelA != panelB) {
                    // A panel backs items wholly inside it, or none of them.
                    const HowToPlayItem& panel = panelA ? a : b;
                    const HowToPlayItem& other = panelA ? b : a;
                    EXPECT_TRUE(!scen::BoxesOverlap(panel.box, other.box) ||
                                scen::BoxContains(panel.box, other.box))
                        << Describe(panel) << " cuts " << Describe(other);
                    // An item inside its panel overlaps it by design and would fail the check
                    // below.
                    continue;
                }
                EXPECT_FALSE(scen::BoxesOverlap(a.box, b.box))
                    << Describe(a) << " overlaps " << Describe(b);
            }
        }
        // Without a minimum, a page missing from the table would pass with nothing but the footer
        // and the buttons.
        EXPECT_GT(own, 5) << "the page has its own content";
    }
}

// Glyph cells and pictures share one sheet, so a picture moved or enlarged over a cell would show
// up inside a drawn glyph.
TEST(HowToPlayLayout, GlyphsAndPicturesHaveSeparatePlacesInTheSheet) {
    const HowToPlayBox sheet{0, 0, 1024, 512};
    std::vector<HowToPlayBox> boxes;
    for (int g = 0; g < scen::kHowToPlayGlyphCount; ++g) {
        // The cast walks the values from 0 up to the count, which requires the enum to be numbered
        // without gaps.
        const auto glyph = static_cast<scen::HowToPlayGlyph>(g);
        boxes.push_back({scen::GlyphSheetX(glyph), scen::GlyphSheetY(glyph), 32, 32});
    }
    for (const HowToPlayBox& picture : scen::kHowToPlayPictures) boxes.push_back(picture);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(scen::BoxContains(sheet, boxes[i])) << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(scen::BoxesOverlap(boxes[i], boxes[j])) << i << " and " << j;
        }
    }
}

// The pen advance of each line of `text` in the atlas's font, and their count.
std::vector<int> LineWidths(graphics::GlyphAtlas& atlas, const char* text) {
    // Starts with one line, so text without a newline still counts as one. With advances of 9,
    // "AB\nC" gives {18, 9}; a newline at the end would add a line of width 0.
    std::vector<int> widths{0};
    for (std::size_t i = 0; text[i] != '\0';) {
        const std::uint32_t codepoint = graphics::NextCodepoint(text, i);
        if (codepoint == '\n') {
            widths.push_back(0);
            continue;
        }
        const graphics::GlyphAtlas::Glyph* glyph = atlas.Find(codepoint);
        // A null glyph can mean that the atlas is full, so it is emptied and asked again. The
        // widths summed so far are plain numbers and survive the clearing. A codepoint still not
        // found adds no width.
        if (glyph == nullptr) {
            atlas.Clear();
            glyph = atlas.Find(codepoint);
        }
        if (glyph != nullptr) widths.back() += glyph->advance;
    }
    return widths;
}

TEST(HowToPlayLayout, EverySentenceFitsItsBoxInTheGamesFont) {
    graphics::GlyphAtlas atlas;
    atlas.Load(GameFont());
    ASSERT_TRUE(atlas.loaded());
    // The table's boxes are sized at 20 pixels a line, so a taller font would make the height
    // check below fail for every tightly sized box; stopping here names the cause.
    ASSERT_LE(atlas.lineHeight(), 20) << "a text box gives each line 20 pixels";
    ASSERT_GT(atlas.lineHeight(), 12);
    std::vector<std::pair<const char*, HowToPlayBox>> texts;
    for (const HowToPlayItem& item : scen::kHowToPlayItems) {
        if (item.part == HowToPlayPart::Text) texts.push_back({item.text, item.box});
    }
    for (const char* title : scen::kHowToPlayTitles)
        texts.push_back({title, scen::kHowToPlayTitle});
    // The number is measured in a box that starts 4 pixels further right and is 4 narrower. One
    // sample is enough while page numbers have a single digit, because digits share an advance in
    // this monospaced face.
    texts.push_back({"5/5", {scen::kHowToPlayNumber.x + 4, 0, scen::kHowToPlayNumber.w - 4, 20}});
    for (const auto& [text, box] : texts) {
        SCOPED_TRACE(text);
        const std::vector<int> widths = LineWidths(atlas, text);
        // An empty line is refused too, as it would come from a doubled or trailing newline in the
        // table.
        for (const int width : widths) {
            EXPECT_GT(width, 0) << "an empty line";
            EXPECT_LE(width, box.w);
        }
        // Uses the font's real line height: three lines of 19 need 57 pixels and fit a box 60
        // high.
        EXPECT_LE(static_cast<int>(widths.size()) * atlas.lineHeight(), box.h);
    }
}

// A frame's input as the game makes it: the keyboard's keys and arrows, the mouse,
// and side 1's or side 2's pad merged in as the input layer merges them.
struct Press {
    // The cases fill this by position, so the order of the fields matters and a new one belongs at
    // the end. Left alone, the defaults give a pointer on the picture and side 1's pad with
    // nothing pressed.
    const char* what;
    std::uint32_t keys = 0;
    std::uint32_t arrows = 0;
    std::uint32_t padButtons = 0;
    int padSide = 1;
    bool click = false;
    float x = 0, y = 0;
    std::int16_t wheel = 0;
    bool onPicture = true;
};

// Two frames: nothing held, then the press; the page sees both.
void Feed(scen::HowToPlayPage& page, const Press& press) {
    // Stands for the frame before the quiet one, which MergePads needs to compare against.
    input::FrameInput before;
    input::PadSamples pads{};
    // Both pads are present in both frames, so only the buttons change between them and connecting
    // a pad can't pass for a press.
    pads[0].present = pads[1].present = true;
    input::FrameInput quiet;
    input::MergePads(quiet, before, pads);
    page.Update(quiet);
    input::FrameInput now;
    // With 0 as the keys held before, everything in the mask counts as newly pressed.
    now.keys = input::NextMasks(0, press.keys);
    now.arrows = input::NextMasks(0, press.arrows);
    now.mouse.x = press.x;
    now.mouse.y = press.y;
    now.mouse.onPicture = press.onPicture;
    // This replaces the whole mouse state, so the wheel has to be set after it.
    if (press.click)
        now.mouse = {press.x, press.y, press.onPicture, input::kMouseLeft, 0, input::kMouseLeft};
    now.mouse.wheel = press.wheel;
    now.mouse.wheelTurned = press.wheel != 0;
    // Sides count from 1 and the samples from 0. Only the pressing side's pad changes; the other
    // stays quiet.
    pads[static_cast<std::size_t>(press.padSide - 1)].state.buttons = press.padButtons;
    // The quiet frame is the previous one here, which makes the pad's buttons new presses rather
    // than held ones.
    input::MergePads(now, quiet, pads);
    // Holds for the press that closes the page as well: the frame still belongs to the page, so
    // the same key can't also act on what lies behind it.
    EXPECT_TRUE(page.Update(now)) << press.what << ": an open page takes the frame";
}

constexpr std::uint32_t Pad(input::PadButton button) {
    return input::PadButtonBit(button);
}

// The centre along one axis, y when the flag is set and x otherwise. Halves are whole pixels: a
// box at 600 with width 25 gives 612.
float Middle(const HowToPlayBox& box, bool y) {
    return static_cast<float>(y ? box.y + box.h / 2 : box.x + box.w / 2);
}

// Each case goes to a known page, feeds one press and reads the page it led to.
TEST_F(HowToPlayTest, PagesTurnByKeysMouseAndPadAndStayWithinOneToFive) {
    scen::HowToPlayPage page(&render(), "data/graphic/Helpkey.png");
    using input::PadButton;
    const struct {
        Press press;
        // Apart from the two cases at the ends, a press that should do nothing starts on page 2, 3
        // or 4, so a turn in either direction would show.
        int from, to;  // pages from 1
    } cases[] = {
        {{"right arrow", 0, input::kArrowRight}, 2, 3},
        {{"left arrow", 0, input::kArrowLeft}, 2, 1},
        {{"left arrow on the first page", 0, input::kArrowLeft}, 1, 1},
        {{"right arrow on the last page", 0, input::kArrowRight}, 5, 5},
        {{"up arrow", 0, input::kArrowUp}, 2, 2},
        {{"side 1's D-pad right", 0, 0, Pad(PadButton::DpadRight)}, 2, 3},
        {{"side 2's D-pad left", 0, 0, Pad(PadButton::DpadLeft), 2}, 2, 1},
        {{"side 1's RB", 0, 0, Pad(PadButton::RightShoulder)}, 3, 4},
        {{"side 1's LB (also side 1's Z)", 0, 0, Pad(PadButton::LeftShoulder)}, 3, 2},
        {{"side 2's RB", 0, 0, Pad(PadButton::RightShoulder), 2}, 4, 5},
        {{"pad A", 0, 0, Pad(PadButton::A)}, 3, 3},
        {{"click on the next arrow", 0, 0, 0, 1, true, Middle(scen::kHowToPlayNextButton, false),
          Middle(scen::kHowToPlayNextButton, true)},
         1,
         2},
        {{"click on the previous arrow", 0, 0, 0, 1, true,
          Middle(scen::kHowToPlayPreviousButton, false),
          Middle(scen::kHowToPlayPreviousButton, true)},
         4,
         3},
        {{"click on the page number", 0, 0, 0, 1, true, Middle(scen::kHowToPlayNumber, false),
          Middle(scen::kHowToPlayNumber, true)},
         4,
         4},
        {{"click in the middle", 0, 0, 0, 1, true, 320, 240}, 2, 2},
        {{"click off the picture", 0, 0, 0, 1, true, Middle(scen::kHowToPlayNextButton, false),
          Middle(scen::kHowToPlayNextButton, true), 0, false},
         2,
         2},
        {{"wheel towards the player", 0, 0, 0, 1, false, 320, 240, -1}, 2, 3},
        {{"wheel away", 0, 0, 0, 1, false, 320, 240, 1}, 2, 1},
        {{"a pitching key", input::KeyBit('W')}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press.what);
        // Opening again returns to the first page, which lets one page object serve all cases.
        page.Open();
        ASSERT_EQ(page.Page(), 0) << "opens at the first page";
        // Walks there with the right arrow, so starting on page 4 takes three presses. If that
        // arrow fails, the assertion below stops the test before the case is judged.
        for (int i = 1; i < c.from; ++i) Feed(page, {"to the start page", 0, input::kArrowRight});
        ASSERT_EQ(page.Page() + 1, c.from);
        Feed(page, c.press);
        EXPECT_TRUE(page.IsOpen());
        EXPECT_EQ(page.Page() + 1, c.to);
    }
}

// Covers both ways into Update: whole frames with mouse and pads through Feed, and bare key masks
// at the start and the end.
TEST_F(HowToPlayTest, EscZEnterSpacePadBOrStartOrTheCrossClose) {
    scen::HowToPlayPage page(&render(), "data/graphic/Helpkey.png");
    input::KeyMasks none;
    EXPECT_FALSE(page.Update(none)) << "a closed page takes no keys";
    using input::PadButton;
    const struct {
        Press press;
        // The shoulder button is the delicate case. Merging the pad puts Z's bit among the frame's
        // keys, so the page has to tell it from the keyboard's Z, which closes; the same button
        // turns a page back in the test above.
        bool closes;
    } cases[] = {
        {{"Esc", input::KeyBit(input::kVkEscape)}, true},
        {{"Q", input::KeyBit('Q')}, true},
        {{"Z", input::KeyBit('Z')}, true},
        {{"Enter", input::KeyBit(input::kVkReturn)}, true},
        {{"Space", input::KeyBit(input::kVkSpace)}, true},
        {{"side 1's pad B", 0, 0, Pad(PadButton::B)}, true},
        {{"side 2's pad Start", 0, 0, Pad(PadButton::Start), 2}, true},
        {{"click on the cross", 0, 0, 0, 1, true, Middle(scen::kHowToPlayCloseButton, false),
          Middle(scen::kHowToPlayCloseButton, true)},
         true},
        {{"X", input::KeyBit('X')}, false},
        {{"1", input::KeyBit('1')}, false},
        {{"N", input::KeyBit('N')}, false},
        {{"right Ctrl", input::KeyBit(input::kVkRControl)}, false},
        {{"pad A", 0, 0, Pad(PadButton::A)}, false},
        {{"pad Back", 0, 0, Pad(PadButton::Back)}, false},
        {{"side 1's LB, which holds Z's bit", 0, 0, Pad(PadButton::LeftShoulder)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press.what);
        // The case before may have closed the page, so each one opens it afresh.
        page.Open();
        Feed(page, c.press);
        EXPECT_EQ(page.IsOpen(), !c.closes);
    }
    // Keys alone, as before: Space closes, a held key does nothing.
    page.Open();
    input::KeyMasks held;
    // Held without being pressed is a key that went down in an earlier frame, such as one still
    // down when the page opens. It must not close the page at once.
    held.held = input::KeyBit(input::kVkSpace);
    EXPECT_TRUE(page.Update(held));
    EXPECT_TRUE(page.IsOpen());
    // Now the key is both held and newly pressed, and the page closes while still taking the
    // frame.
    held.pressed = held.held;
    EXPECT_TRUE(page.Update(held));
    EXPECT_FALSE(page.IsOpen());
}

TEST_F(HowToPlayTest, TheStateLineNamesThePageOnlyWhileOpen) {
    scen::HowToPlayPage page(&render(), "data/graphic/Helpkey.png");
    game::StateReport closed;
    page.Report(closed);
    // The flag is reported even while the page is closed, but the page number is left out
    // altogether. Find gives null for a missing entry, so it is checked before being read.
    ASSERT_NE(closed.Find("how_to_play"), nullptr);
    EXPECT_EQ(*closed.Find("how_to_play"), "false");
    EXPECT_EQ(closed.Find("how_to_play_page"), nullptr);
    page.Open();
    Feed(page, {"right", 0, input::kArrowRight});
    Feed(page, {"right", 0, input::kArrowRight});
    game::StateReport open;
    page.Report(open);
    EXPECT_EQ(*open.Find("how_to_play"), "true");
    ASSERT_NE(open.Find("how_to_play_page"), nullptr);
    // Two turns from the first page. The report counts from 1, whereas Page() would give 2 here.
    EXPECT_EQ(*open.Find("how_to_play_page"), "3");
}

// Draws all pages once for each keyboard layout and compares every item's place on the screen with
// its source in the sheets.
TEST_F(HowToPlayTest, EveryPageDrawsItsCapsGlyphsAndText) {
    render().SetFont(GameFont());
    const Texels glyphs = LoadTexels(scen::kHowToPlayPagePath);
    // Guards the reads in At, which would run outside an empty buffer if the sheet had failed to
    // load.
    ASSERT_EQ(glyphs.width, 1024);
    for (const input::KeyLayout layout : {input::KeyLayout::Jis, input::KeyLayout::Us}) {
        SCOPED_TRACE(std::string(input::KeyLayoutName(layout)));
        // Declared before the page, so the pointer handed to the page stays valid for the page's
        // whole life.
        const std::string sheet(input::KeySheetPath(layout));
        const std::string otherSheet(input::KeySheetPath(
            layout == input::KeyLayout::Jis ? input::KeyLayout::Us : input::KeyLayout::Jis));
        scen::HowToPlayPage page(&render(), sheet.c_str());
        const Texels keys = LoadTexels(sheet);
        const Texels otherKeys = LoadTexels(otherSheet);
        ASSERT_EQ(keys.width, 512);

        render().Clear(0xFF000000);
        page.Draw(render());
        EXPECT_TRUE(Same(PixelAt(Shot(), 320, 240), {0, 0, 0, 255})) << "closed: nothing drawn";

        page.Open();
        // Totals over all pages of one layout, checked at the end so that the comparisons can't
        // pass by never running. An item of the footer counts once for every page.
        int caps = 0, differing = 0, glyphCount = 0, texts = 0;
        for (int p = 0; p < scen::kHowToPlayPageCount; ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            ASSERT_EQ(page.Page(), p);
            render().Clear(0xFF000000);
            page.Draw(render());
            const graphics::Picture shot = Shot();
            for (const HowToPlayItem& item : scen::kHowToPlayItems) {
                if (item.page != p && item.page != -1) continue;
                const int x = item.box.x, y = item.box.y;
                if (item.part == HowToPlayPart::Cap) {
                    // For a cap, sheetX and sheetRow are both pixel offsets into the key sheet,
                    // not cell numbers.
                    const double own = CapDifference(shot, x, y, keys, item.sheetX, item.sheetRow);
                    // The subtraction mirrors the rows of the sheet, pairing 0 with 96 and 32 with
                    // 64, to reach the other side's cap in the same column. Requiring a clearly
                    // worse match there catches a cap taken from the wrong side's row.
                    const double otherSide =
                        CapDifference(shot, x, y, keys, item.sheetX, 96 - item.sheetRow);
                    EXPECT_LT(own, 4.0) << Describe(item);
                    EXPECT_GT(otherSide, own + 4.0) << Describe(item);
                    // Side 2's caps whose legends differ between the layouts show this
                    // layout's.
                    const double otherLayout =
                        CapDifference(shot, x, y, otherKeys, item.sheetX, item.sheetRow);
                    // Many legends may look alike in both layouts, so a difference is counted
                    // rather than demanded of each cap.
                    if (otherLayout > own + 2.0) ++differing;
                    ++caps;
                } else if (item.part == HowToPlayPart::Glyph) {
                    // For a glyph, sheetX holds the enum value instead of a pixel offset; the
                    // sheet position is worked out from it.
                    const auto g = static_cast<scen::HowToPlayGlyph>(item.sheetX);
                    EXPECT_LT(GlyphDifference(shot, x, y, glyphs, scen::GlyphSheetX(g),
                                              scen::GlyphSheetY(g)),
                              6.0)
                        << Describe(item);
                    ++glyphCount;
                } else if (item.part == HowToPlayPart::Text) {
                    // Some pixel of the box's first line is lit well above the backing.
                    int lit = 0;
                    // Looks at no more than the first 18 rows and 40 columns, enough for the
                    // opening characters of a line.
                    for (int dy = 0; dy < 18; ++dy) {
                        for (int dx = 0; dx < std::min(item.box.w, 40); ++dx) {
                            const Rgba c = PixelAt(shot, x + dx, y + dy);
                            // The sum can reach 765. A grey of 134 in each channel gives 402 and
                            // counts as lit, while 133 gives 399 and does not.
                            if (c.r + c.g + c.b > 400) ++lit;
                        }
                    }
                    EXPECT_GT(lit, 5) << Describe(item);
                    ++texts;
                }
            }
            input::FrameInput next;
            // A fresh input built from no held keys is a new press each time, so no quiet frame is
            // needed between turns. On the last page the arrow changes nothing and the loop ends.
            next.arrows = input::NextMasks(0, input::kArrowRight);
            page.Update(next);
        }
        EXPECT_GE(caps, 20);
        EXPECT_GE(glyphCount, 60);
        EXPECT_GE(texts, 60);
        // Shows that the two sheets really differ and that the page drew from the one it was
        // given.
        EXPECT_GE(differing, 4) << "side 2's caps of this layout";
    }
}

}  // namespace
