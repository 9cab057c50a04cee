/*
 * Runs and draws a paged help screen that lies over whatever was drawn before it. Open shows the
 * first page; from then on Update takes each frame's input, closing the screen or moving the page
 * within its range, and Draw paints the current page from a shared table of items. Draw works in
 * layers, backing, panels, pictures and then text, so the order of the table does not decide what
 * covers what between them. While closed, Update takes nothing and Draw paints nothing.
 */
#include "scenes/how_to_play.h"

#include <algorithm>
#include <string>

#include "base/actions.h"
#include "base/pad_mapping.h"
#include "graphics/draw2d.h"
#include "scenes/how_to_play_layout.h"

namespace pemrok::scen {
namespace {

// Keys of the keyboard that close the pages: Esc and Q, and the title's own keys, so
// that whoever pressed "any key" before still gets out.
constexpr std::uint32_t kCloseKeys = input::KeyBit(input::kVkEscape) | input::KeyBit('Q') |
                                     input::KeyBit('Z') | input::KeyBit(input::kVkReturn) |
                                     input::KeyBit(input::kVkSpace);
constexpr std::uint32_t kPadClose =
    input::PadButtonBit(input::PadButton::B) | input::PadButtonBit(input::PadButton::Start);
constexpr std::uint32_t kPadPrevious = input::PadButtonBit(input::PadButton::DpadLeft) |
                                       input::PadButtonBit(input::PadButton::LeftShoulder);
constexpr std::uint32_t kPadNext = input::PadButtonBit(input::PadButton::DpadRight) |
                                   input::PadButtonBit(input::PadButton::RightShoulder);

RectI ToRect(const HowToPlayBox& box) {
    return {box.x, box.y, box.x + box.w, box.y + box.h};
}

// The right and bottom edges are outside, so boxes that touch never both take one click: with x 10
// and w 20, 29 is inside and 30 is not.
bool Inside(const HowToPlayBox& box, float x, float y) {
    return x >= static_cast<float>(box.x) && x < static_cast<float>(box.x + box.w) &&
           y >= static_cast<float>(box.y) && y < static_cast<float>(box.y + box.h);
}

// Only the box's corner places the glyph; its width and height are not read here.
void DrawGlyph(graphics::IRender& renderer, graphics::IImage* sheet, HowToPlayGlyph glyph,
               const HowToPlayBox& box) {
    graphics::DrawCell(GlyphSheetX(glyph), GlyphSheetY(glyph), kHowToPlayCell, &renderer, box.x,
                       box.y, kHowToPlayCell, sheet);
}

}  // namespace

HowToPlayPage::HowToPlayPage(graphics::IRender* renderer, const char* keySheet) {
    sheet_ = renderer->LoadImage(kHowToPlayPagePath);
    keySheet_ = renderer->LoadImage(keySheet);
}

HowToPlayPage::~HowToPlayPage() = default;

void HowToPlayPage::Open() {
    open_ = true;
    page_ = 0;
}

// True tells the caller that the page was open for this input, even in the frame that closes it,
// so the key that closes it need not also act on what lies beneath.
bool HowToPlayPage::Update(const input::FrameInput& input) {
    std::uint32_t padPressed = 0;
    // Key bits a pad holds: its shoulders and D-pad are also stance and steering keys
    // (LB is side 1's Z), and they turn the pages here rather than close them.
    std::uint32_t padKeys = 0;
    // Both pads are gathered, so either player can turn or close the pages.
    for (int i = 0; i < 2; ++i) {
        const input::SideInput& side = input.sides[static_cast<std::size_t>(i)];
        padPressed |= side.padPressed;
        if (side.hasPad) padKeys |= input::PadActionBits(i + 1, side.pad);
    }
    if (!open_) return false;

    // A key bit that a pad holds is dropped even if the keyboard pressed it too. With LB held, Z
    // does not close the page, while LB itself still turns back through padPressed.
    const std::uint32_t keys = input.keys.pressed & ~padKeys;
    const input::MouseInput& mouse = input.mouse;
    const bool click = (mouse.pressed & input::kMouseLeft) != 0 && mouse.onPicture;
    // Closing is tested first and returns, so a frame with both a close and a turn closes.
    if ((keys & kCloseKeys) || (padPressed & kPadClose) ||
        (click && Inside(kHowToPlayCloseButton, mouse.x, mouse.y))) {
        open_ = false;
        return true;
    }
    // The sources add up: left and right together cancel out, and a right arrow with a click on
    // the next button moves two pages.
    int turn = 0;
    if ((input.arrows.pressed & input::kArrowLeft) || (padPressed & kPadPrevious)) --turn;
    if ((input.arrows.pressed & input::kArrowRight) || (padPressed & kPadNext)) ++turn;
    if (click && Inside(kHowToPlayPreviousButton, mouse.x, mouse.y)) --turn;
    if (click && Inside(kHowToPlayNextButton, mouse.x, mouse.y)) ++turn;
    // The wheel turned towards the player reads on, as down a long page.
    if (mouse.wheel < 0) ++turn;
    // Only the wheel's sign counts, so three notches in one frame still turn one page.
    if (mouse.wheel > 0) --turn;
    // The pages do not wrap round: going back from page 0 gives -1, which is clamped to 0. Draw
    // uses page_ as an index into the titles, so it must stay in this range.
    page_ = std::clamp(page_ + turn, 0, kHowToPlayPageCount - 1);
    return true;
}

// For a caller that has key masks only: everything else keeps the defaults of a new FrameInput, so
// the key bits can close the page but not turn it.
bool HowToPlayPage::Update(const input::KeyMasks& keys) {
    input::FrameInput input;
    input.keys = keys;
    input.mouse.pressed = 0;
    return Update(input);
}

void HowToPlayPage::Report(game::StateReport& report) const {
    report.AddBool("how_to_play", open_);
    // Pages are counted from 1 here, as on the screen, and the number is left out while closed.
    if (open_) report.AddInt("how_to_play_page", page_ + 1);
}

void HowToPlayPage::Draw(graphics::IRender& renderer) const {
    if (!open_) return;
    // The backing: a deep blue, lighter towards the top, with the header and footer
    // bands darker.
    graphics::FillRect(&renderer, 0xFF0A1838, {0, 0, 640, 480});
    // This band and the next are translucent and overlap, so the top 120 rows are lightened twice
    // and the 120 below them once.
    graphics::FillRect(&renderer, 0x401B3A78, {0, 0, 640, 240});
    graphics::FillRect(&renderer, 0x401B3A78, {0, 0, 640, 120});
    graphics::FillRect(&renderer, 0xC0050C20, ToRect(kHowToPlayHeader));
    graphics::FillRect(&renderer, 0xC0050C20, ToRect(kHowToPlayFooter));
    graphics::FillRect(&renderer, 0xFF6F93D6, {0, kHowToPlayHeader.h - 1, 640, kHowToPlayHeader.h});
    graphics::FillRect(&renderer, 0xFF6F93D6, {0, kHowToPlayFooter.y, 640, kHowToPlayFooter.y + 1});

    // Panels get a pass of their own because they must lie under the caps, glyphs and pictures,
    // wherever they stand in the table.
    for (const HowToPlayItem& item : kHowToPlayItems) {
        if (item.page != page_ || item.part != HowToPlayPart::Panel) continue;
        graphics::FillRect(&renderer, 0x60000000, ToRect(item.box));
        graphics::FrameRect(&renderer, 0x806F93D6, ToRect(item.box));
    }
    for (const HowToPlayItem& item : kHowToPlayItems) {
        // An item with page -1 belongs to every page.
        if (item.page != page_ && item.page != -1) continue;
        switch (item.part) {
            case HowToPlayPart::Panel:
            case HowToPlayPart::Text:
                break;
            case HowToPlayPart::Cap:
                graphics::DrawCell(item.sheetX, item.sheetRow, kHowToPlayCell, &renderer,
                                   item.box.x, item.box.y, kHowToPlayCell, keySheet_.get());
                break;
            case HowToPlayPart::Glyph:
                // For a glyph sheetX holds the glyph's number, not a position in the sheet.
                DrawGlyph(renderer, sheet_.get(), static_cast<HowToPlayGlyph>(item.sheetX),
                          item.box);
                break;
            case HowToPlayPart::Picture: {
                // Here sheetX is an index into the table of source boxes; the picture is drawn
                // from that box into the item's own.
                const HowToPlayBox& source = kHowToPlayPictures[item.sheetX];
                graphics::DrawImage(&renderer, sheet_.get(), ToRect(item.box), ToRect(source));
                break;
            }
        }
    }
    DrawGlyph(renderer, sheet_.get(), HowToPlayGlyph::PagePrevious, kHowToPlayPreviousButton);
    DrawGlyph(renderer, sheet_.get(), HowToPlayGlyph::PageNext, kHowToPlayNextButton);
    DrawGlyph(renderer, sheet_.get(), HowToPlayGlyph::PageClose, kHowToPlayCloseButton);
    renderer.SetTexture(nullptr);

    // Text last: the renderer draws it over whatever is there.
    for (const HowToPlayItem& item : kHowToPlayItems) {
        if ((item.page != page_ && item.page != -1) || item.part != HowToPlayPart::Text) continue;
        renderer.DrawText(item.box.x, item.box.y, item.text, item.colour);
    }
    renderer.DrawText(kHowToPlayTitle.x, kHowToPlayTitle.y, kHowToPlayTitles[page_], 0xFFFFFFFF);
    const std::string number =
        std::to_string(page_ + 1) + "/" + std::to_string(kHowToPlayPageCount);
    renderer.DrawText(kHowToPlayNumber.x + 4, kHowToPlayNumber.y, number.c_str(), 0xFFFFFFFF);
}

}  // namespace pemrok::scen
