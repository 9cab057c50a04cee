/*
 * Turns each frame's keys, mouse and pads into steps through a list of entries and the panels they
 * open, and draws both with a help box. Read reduces the raw input to a MenuInput, which StepList
 * uses to move through the list and StepPanel to move through the open panel. Either hands back a
 * TitleStep that tells the caller what to start or open. StepPanel also edits the caller's
 * MatchChoice in place. The highlighted entry, the open panel and its row last between frames, and
 * drawing and reporting only read them.
 */
#include "scenes/title_menu.h"

#include <string>

#include "base/actions.h"
#include "base/pad_mapping.h"
#include "graphics/draw2d.h"
#include "scenes/title_layout.h"

namespace pemrok::scen {
namespace {

// A held direction steps once at once, then after this many frames again every few.
constexpr std::int32_t kRepeatDelay = 20;
// With a delay of 20, a direction held down steps on the frame it is first seen, then when
// heldFrames_ reaches 20, 26, 32 and so on.
constexpr std::int32_t kRepeatEvery = 6;

constexpr Color32 kPanelFill = 0xC0101828;
constexpr Color32 kHighlightFill = 0x90C08020;
// Marks the chosen entry in the list while a panel is open, so that the stronger highlight belongs
// to the panel's row alone.
constexpr Color32 kQuietHighlightFill = 0x50FFFFFF;
constexpr Color32 kHeadingText = 0xFFFFE080;
constexpr Color32 kText = 0xFFFFFFFF;
constexpr Color32 kQuietText = 0xB0FFFFFF;
constexpr Color32 kHelpText = 0xE0FFFFFF;

// Indexed by the list row, the number entry_ holds. The order has to agree with what Highlighted()
// makes of that number, or a row would start something other than its label says. If
// kTitleEntryCount grows without a new label here, the last pointers are null.
constexpr const char* kEntryLabels[kTitleEntryCount] = {
    "コンピュータと対戦", "ふたりで対戦", "バッティング練習", "ピッチング練習",
    "ネット対戦",         "遊び方",       "おわる",
};

// Indexed by a strength of 0 to 2; the users pass the value through Wrap first, so one outside
// that range still finds a label.
constexpr const char* kLevelLabels[3] = {"よわい", "ふつう", "つよい"};

// Brings value into 0 to count - 1, also from below: the % of a negative number is negative or
// zero in C++, so count is added and % taken again. Wrap(-1, 7) goes -1, 6, 6. The count must be
// above zero, since % by zero is undefined.
std::int32_t Wrap(std::int32_t value, std::int32_t count) {
    return ((value % count) + count) % count;
}

// The directions a pad holds, as arrow bits: the D-pad or the left stick.
std::uint32_t PadDirections(const input::PadState& pad) {
    using input::PadButton;
    using input::PadButtonBit;
    const std::int16_t x = pad.axes[static_cast<std::size_t>(input::PadAxis::LeftX)];
    const std::int16_t y = pad.axes[static_cast<std::size_t>(input::PadAxis::LeftY)];
    std::uint32_t bits = 0;
    // Negative y is up. A stick exactly at the dead zone's edge already counts, and the D-pad and
    // stick are merged, so opposite bits can both be set; in the list an up and a down then cancel
    // out.
    if ((pad.buttons & PadButtonBit(PadButton::DpadUp)) || y <= -input::kStickDeadZone)
        bits |= input::kArrowUp;
    if ((pad.buttons & PadButtonBit(PadButton::DpadDown)) || y >= input::kStickDeadZone)
        bits |= input::kArrowDown;
    if ((pad.buttons & PadButtonBit(PadButton::DpadLeft)) || x <= -input::kStickDeadZone)
        bits |= input::kArrowLeft;
    if ((pad.buttons & PadButtonBit(PadButton::DpadRight)) || x >= input::kStickDeadZone)
        bits |= input::kArrowRight;
    return bits;
}

// The order named is the player's, not the computer's: cpuSide 2 gives 後攻 (batting second), which
// agrees with 先に守る in the options panel.
std::string Summary(const game::MatchChoice& choice) {
    const std::int32_t level = Wrap(choice.cpuLevel, 3);
    return std::string("X：コンピュータ戦（") + kLevelLabels[level] + "・" +
           (choice.cpuSide == 2 ? "後攻" : "先攻") + "）";
}

}  // namespace

// The name Report writes for an entry. The switch has no default, so a compiler can warn when a
// new entry lacks a name; the return below it serves values outside the enum.
const char* TitleEntryName(TitleEntry entry) {
    switch (entry) {
        case TitleEntry::VsComputer:
            return "vs_computer";
        case TitleEntry::TwoPlayers:
            return "two_players";
        case TitleEntry::BattingPractice:
            return "batting_practice";
        case TitleEntry::PitchingPractice:
            return "pitching_practice";
        case TitleEntry::Network:
            return "network";
        case TitleEntry::HowToPlay:
            return "how_to_play";
        case TitleEntry::Quit:
            return "quit";
    }
    return "";
}

const char* TitlePanelName(TitlePanel panel) {
    switch (panel) {
        case TitlePanel::None:
            return "";
        case TitlePanel::Computer:
            return "computer";
        case TitlePanel::Batting:
            return "batting";
        case TitlePanel::Pitching:
            return "pitching";
        case TitlePanel::Network:
            return "network";
        case TitlePanel::Quit:
            return "quit";
    }
    return "";
}

// Call it once a frame: it compares the input with what the last call stored, so a second call in
// the same frame would find no newly held direction and would count the hold twice.
MenuInput TitleMenu::Read(const input::FrameInput& input) {
    MenuInput in;
    const std::uint32_t pressed = input.keys.pressed;
    std::uint32_t directions = input.arrows.held;
    std::uint32_t padPressed = 0;
    // Both sides' pads steer the one menu, together with the arrow keys. The same direction held
    // on two devices is one bit, so it steps once.
    for (const input::SideInput& side : input.sides) {
        directions |= PadDirections(side.pad);
        padPressed |= side.padPressed;
    }
    using input::PadButton;
    using input::PadButtonBit;
    in.choose = (pressed & (input::kStartKeyBit | input::KeyBit(input::kVkReturn))) != 0 ||
                input.padConfirmPressed || (padPressed & PadButtonBit(PadButton::A)) != 0;
    in.back = (pressed & input::kPauseKeyBit) != 0 || (padPressed & PadButtonBit(PadButton::B));
    // The X key and the pad's X are kept apart because StepPanel treats them differently: both
    // join in the network panel, but in the others only the key goes back.
    in.xKey = (pressed & input::kStartVsComputerBit) != 0;
    in.padX = (padPressed & PadButtonBit(PadButton::X)) != 0;
    in.nKey = (pressed & input::kNetworkMenuBit) != 0;
    const input::MouseInput& mouse = input.mouse;
    in.clicked = mouse.onPicture && (mouse.pressed & input::kMouseLeft) != 0;
    in.rightClick = mouse.onPicture && (mouse.pressed & input::kMouseRight) != 0;
    // True only on a frame where the mouse moved, so a pointer resting on a row does not pull the
    // highlight back from the keys.
    in.pointed = seen_ && mouse.onPicture && (mouse.x != mouseX_ || mouse.y != mouseY_);
    in.x = mouse.x;
    in.y = mouse.y;

    // The first frame only notes what is already held: a key or a stick held over from
    // the scene before does not move the highlight.
    std::uint32_t steps = 0;
    if (seen_) {
        // Any change in the set of held directions restarts the count. Going from up to up and
        // right gives a step to the right only, and the repeat delay begins again for both.
        heldFrames_ = directions == heldDirections_ && directions != 0 ? heldFrames_ + 1 : 0;
        steps = directions & ~heldDirections_;
        if (heldFrames_ >= kRepeatDelay && (heldFrames_ - kRepeatDelay) % kRepeatEvery == 0) {
            steps |= directions;
        }
    }
    // Stored only after the comparisons above, which need the previous frame's values. The mouse
    // position is kept even when it is off the picture.
    heldDirections_ = directions;
    mouseX_ = mouse.x;
    mouseY_ = mouse.y;
    seen_ = true;
    in.up = (steps & input::kArrowUp) != 0;
    in.down = (steps & input::kArrowDown) != 0;
    in.left = (steps & input::kArrowLeft) != 0;
    in.right = (steps & input::kArrowRight) != 0;
    return in;
}

// For frames with no panel open. Back comes first and drops whatever else was pressed in that
// frame.
TitleStep TitleMenu::StepList(const MenuInput& in) {
    if (in.back) {
        OpenPanel(TitlePanel::Quit);
        return {};
    }
    if (in.up) entry_ = Wrap(entry_ - 1, kTitleEntryCount);
    if (in.down) entry_ = Wrap(entry_ + 1, kTitleEntryCount);
    // Comes after the keys, so a moved or clicked mouse has the last word on the highlight. A
    // click outside the rows changes nothing.
    if (in.pointed || in.clicked) {
        for (std::int32_t i = 0; i < kTitleEntryCount; ++i) {
            // The bottom edge is not part of a row, so neighbours do not share a pixel: row 0
            // covers y from 40 up to but not including 64, and 64 belongs to row 1.
            if (!RectContains(TitlePanelRow(kTitleMenuPanel, i), in.x, in.y)) continue;
            entry_ = i;
            if (in.clicked) return ChooseHighlighted();
        }
    }
    if (in.choose) return ChooseHighlighted();
    return {};
}

// An entry with something to set or confirm opens its panel and returns an empty step; the match
// of two players and the how-to-play page have nothing to ask and return their action at once.
TitleStep TitleMenu::ChooseHighlighted() {
    switch (Highlighted()) {
        case TitleEntry::VsComputer:
            OpenPanel(TitlePanel::Computer);
            return {};
        case TitleEntry::TwoPlayers:
            return {TitleAction::Start, game::MatchMode::TwoPlayers};
        case TitleEntry::BattingPractice:
            OpenPanel(TitlePanel::Batting);
            return {};
        case TitleEntry::PitchingPractice:
            OpenPanel(TitlePanel::Pitching);
            return {};
        case TitleEntry::Network:
            OpenPanel(TitlePanel::Network);
            return {};
        case TitleEntry::HowToPlay:
            return {TitleAction::OpenHowToPlay};
        case TitleEntry::Quit:
            OpenPanel(TitlePanel::Quit);
            return {};
    }
    return {};
}

// The row is set anew each time because panels differ in length: row 3 of the computer panel would
// lie past the end of the quit question's two rows.
void TitleMenu::OpenPanel(TitlePanel panel) {
    panel_ = panel;
    // The quit question starts on "no": a slip of the key ends nothing.
    row_ = panel == TitlePanel::Quit ? 1 : 0;
}

// Must equal the length of the panel's table in RowAt. StepPanel wraps and scans the rows by this
// count, and DrawPanel draws that many.
std::int32_t TitleMenu::RowCount() const {
    switch (panel_) {
        case TitlePanel::None:
            return 0;
        case TitlePanel::Computer:
        case TitlePanel::Batting:
            return 4;
        case TitlePanel::Pitching:
        case TitlePanel::Network:
            return 3;
        case TitlePanel::Quit:
            return 2;
    }
    return 0;
}

// i must lie in 0 to RowCount() - 1, as the tables are read without a check of their own. With no
// panel open the answer is Back for any i.
TitleMenu::Row TitleMenu::RowAt(std::int32_t i) const {
    static constexpr Row kComputer[] = {Row::Strength, Row::Order, Row::Begin, Row::Back};
    static constexpr Row kBatting[] = {Row::Speed, Row::Course, Row::Begin, Row::Back};
    static constexpr Row kPitching[] = {Row::BatterStrength, Row::Begin, Row::Back};
    static constexpr Row kNetwork[] = {Row::Host, Row::Join, Row::Back};
    static constexpr Row kQuit[] = {Row::Yes, Row::No};
    switch (panel_) {
        case TitlePanel::Computer:
            return kComputer[i];
        case TitlePanel::Batting:
            return kBatting[i];
        case TitlePanel::Pitching:
            return kPitching[i];
        case TitlePanel::Network:
            return kNetwork[i];
        case TitlePanel::Quit:
            return kQuit[i];
        case TitlePanel::None:
            break;
    }
    return Row::Back;
}

// Moves the row's option by way, -1 or 1, and returns true. On a row without an option it returns
// false and leaves choice alone, which StepPanel takes as the sign to choose the row instead.
bool TitleMenu::ChangeOption(Row row, std::int32_t way, game::MatchChoice& choice) {
    switch (row) {
        case Row::Strength:
            choice.cpuLevel = Wrap(choice.cpuLevel + way, 3);
            return true;
        case Row::Order:
            // The computer's side 1 fields first, which lets the player bat first.
            choice.cpuSide = choice.cpuSide == 2 ? 1 : 2;
            return true;
        case Row::Speed: {
            // In the order shown: 1 ... 5, then the mix (0).
            const std::int32_t shown = choice.practice.speed == 0 ? 5 : choice.practice.speed - 1;
            // From speed 5, shown is 4 and a step on gives 5, stored as 0 for the mix; one more
            // wraps 6 to 0, stored as 1. A step back from speed 1 wraps -1 to 5, the mix again.
            const std::int32_t next = Wrap(shown + way, 6);
            choice.practice.speed = next == 5 ? 0 : next + 1;
            return true;
        }
        case Row::Course:
            choice.practice.steered = !choice.practice.steered;
            return true;
        case Row::BatterStrength:
            choice.practice.batterLevel = Wrap(choice.practice.batterLevel + way, 3);
            return true;
        default:
            return false;
    }
}

// Confirming an option row such as the strength starts the match just as the start row does, so
// the player need not move down to it first.
TitleStep TitleMenu::ChooseRow(Row row) {
    switch (row) {
        case Row::Back:
        case Row::No:
            return Back();
        case Row::Yes:
            return {TitleAction::Quit};
        case Row::Host:
            ClosePanel();
            return {TitleAction::Host};
        case Row::Join:
            ClosePanel();
            return {TitleAction::Join};
        default:
            break;
    }
    // An option row or "start": the panel's match.
    game::MatchMode mode = game::MatchMode::VsComputer;
    // The mode depends on panel_, so it has to be picked before ClosePanel. The computer's panel
    // keeps the value set above.
    if (panel_ == TitlePanel::Batting) mode = game::MatchMode::BattingPractice;
    if (panel_ == TitlePanel::Pitching) mode = game::MatchMode::PitchingPractice;
    ClosePanel();
    return {TitleAction::Start, mode};
}

TitleStep TitleMenu::Back() {
    ClosePanel();
    return {};
}

// Needs an open panel: with none, RowCount() is 0 and an up or down step would make Wrap divide by
// zero. Keys that leave the panel are tested first, so nothing else pressed in that frame changes
// an option.
TitleStep TitleMenu::StepPanel(const MenuInput& in, game::MatchChoice& choice) {
    if (panel_ == TitlePanel::Network) {
        // As before the menu: X joins, N or Esc closes.
        if (in.back || in.nKey || in.rightClick) return Back();
        if (in.xKey || in.padX) return ChooseRow(Row::Join);
    } else if (in.back || in.xKey || in.rightClick) {
        return Back();
    }
    const std::int32_t rows = RowCount();
    if (in.up) row_ = Wrap(row_ - 1, rows);
    if (in.down) row_ = Wrap(row_ + 1, rows);
    // Left wins when both are set. In the network panel no row has an option, so left and right do
    // nothing there.
    if (in.left || in.right) {
        const std::int32_t way = in.left ? -1 : 1;
        // The quit question's two answers sit side by side in the player's mind.
        if (!ChangeOption(RowAt(row_), way, choice) && panel_ == TitlePanel::Quit) {
            row_ = 1 - row_;
        }
    }
    if (in.pointed || in.clicked) {
        for (std::int32_t i = 0; i < rows; ++i) {
            const RectI row = TitlePanelRow(kTitleOptionsPanel, i);
            if (!RectContains(row, in.x, in.y)) continue;
            row_ = i;
            // Pointing only moves the highlight; changing or choosing takes a click.
            if (!in.clicked) break;
            // A click on an option's left arrow steps it back, anywhere else on its row
            // on; a row without an option is chosen.
            const std::int32_t way = RectContains(TitleValueLess(row), in.x, in.y) ? -1 : 1;
            // The row spans x 388 to 626 and its left arrow 492 to 516, so a click at 500 steps
            // back, while one at 610 on the right arrow or at 400 on the label steps on.
            if (!ChangeOption(RowAt(i), way, choice)) return ChooseRow(RowAt(i));
            break;
        }
    }
    if (in.choose) return ChooseRow(RowAt(row_));
    return {};
}

// Later fills and texts go over earlier ones, so each panel's fill comes before its highlight and
// the highlight before the text.
void TitleMenu::Draw(graphics::IRender& renderer, const game::MatchChoice& choice) const {
    graphics::FillRect(&renderer, kPanelFill, kTitleMenuPanel);
    renderer.DrawText(kTitleMenuPanel.left + kTitleTextInset,
                      kTitleMenuPanel.top + kTitleHeadingTop, "メニュー", kHeadingText);
    // The seventh row ends at y 208, inside the panel's bottom of 218; an eighth would end at 232,
    // past it.
    for (std::int32_t i = 0; i < kTitleEntryCount; ++i) {
        const RectI row = TitlePanelRow(kTitleMenuPanel, i);
        const bool highlighted = i == entry_;
        if (highlighted) {
            graphics::FillRect(
                &renderer, panel_ == TitlePanel::None ? kHighlightFill : kQuietHighlightFill, row);
        }
        renderer.DrawText(row.left + kTitleTextInset, row.top + 3, kEntryLabels[i],
                          highlighted || panel_ == TitlePanel::None ? kText : kQuietText);
    }
    if (panel_ != TitlePanel::None) DrawPanel(renderer, choice);
    DrawHelp(renderer, choice);
}

void TitleMenu::DrawPanel(graphics::IRender& renderer, const game::MatchChoice& choice) const {
    const RectI& panel = kTitleOptionsPanel;
    graphics::FillRect(&renderer, kPanelFill, panel);
    const char* heading = "";
    switch (panel_) {
        case TitlePanel::Computer:
            heading = "コンピュータと対戦";
            break;
        case TitlePanel::Batting:
            heading = "バッティング練習";
            break;
        case TitlePanel::Pitching:
            heading = "ピッチング練習";
            break;
        case TitlePanel::Network:
            heading = "ネット対戦";
            break;
        case TitlePanel::Quit:
            heading = "おわりますか？";
            break;
        case TitlePanel::None:
            break;
    }
    renderer.DrawText(panel.left + kTitleTextInset, panel.top + kTitleHeadingTop, heading,
                      kHeadingText);
    static constexpr const char* kSpeeds[6] = {"1", "2", "3", "4", "5", "まぜる"};
    for (std::int32_t i = 0; i < RowCount(); ++i) {
        const RectI row = TitlePanelRow(panel, i);
        const bool highlighted = i == row_;
        if (highlighted) graphics::FillRect(&renderer, kHighlightFill, row);
        const Color32 colour = highlighted ? kText : kQuietText;
        const char* label = "";
        // Stays empty on rows without an option, which is how the arrows are left out below.
        std::string value;
        switch (RowAt(i)) {
            case Row::Strength:
                label = "つよさ";
                value = kLevelLabels[Wrap(choice.cpuLevel, 3)];
                break;
            case Row::Order:
                label = "じゅんばん";
                value = choice.cpuSide == 2 ? "先に守る" : "先に打つ";
                break;
            // Speed 0 is the mix, last in the table; 1 to 5 take places 0 to 4. Wrap keeps other
            // values inside the five numbers, so 6 would show as 1.
            case Row::Speed:
                label = "球速";
                value =
                    kSpeeds[choice.practice.speed == 0 ? 5 : Wrap(choice.practice.speed - 1, 5)];
                break;
            case Row::Course:
                label = "コース";
                value = choice.practice.steered ? "まがる" : "まっすぐ";
                break;
            case Row::BatterStrength:
                label = "打者の強さ";
                value = kLevelLabels[Wrap(choice.practice.batterLevel, 3)];
                break;
            case Row::Begin:
                label = "はじめる";
                break;
            case Row::Back:
                label = "もどる";
                break;
            case Row::Yes:
                label = "はい（おわる）";
                break;
            case Row::No:
                label = "いいえ（つづける）";
                break;
            case Row::Host:
                label = "ホストになって待つ（1P）";
                break;
            case Row::Join:
                label = "LANのホストに参加（2P）";
                break;
        }
        renderer.DrawText(row.left + kTitleTextInset, row.top + 3, label, colour);
        if (value.empty()) continue;
        // The left arrow is drawn in the same rectangle StepPanel tests for a click, so moving one
        // moves the other.
        const RectI less = TitleValueLess(row);
        const RectI more = TitleValueMore(row);
        renderer.DrawText(less.left + 4, row.top + 3, "←", colour);
        renderer.DrawText(less.right + 4, row.top + 3, value.c_str(), colour);
        renderer.DrawText(more.left + 4, row.top + 3, "→", colour);
    }
}

// Each panel fills all four lines, worded for what StepPanel and StepList accept, so a change to
// the keys there needs a change here.
void TitleMenu::DrawHelp(graphics::IRender& renderer, const game::MatchChoice& choice) const {
    std::string lines[4];
    switch (panel_) {
        case TitlePanel::None:
            lines[0] = "キー　↑↓：えらぶ　Z/Enter：決定";
            lines[1] = Summary(choice);
            lines[2] = "マウス：クリック　Esc：おわる";
            lines[3] = "パッド：十字　A：決定　B：おわる";
            break;
        case TitlePanel::Computer:
        case TitlePanel::Batting:
        case TitlePanel::Pitching:
            lines[0] = "キー　↑↓：えらぶ　←→：かえる";
            lines[1] = "Z/Enter：はじめる　X/Esc：もどる";
            lines[2] = "マウス：クリック　右クリック：もどる";
            lines[3] = "パッド：十字　A：はじめる　B：もどる";
            break;
        case TitlePanel::Network:
            lines[0] = "キー　Z：ホスト　X：参加";
            lines[1] = "↑↓とEnterでも　N/Esc：もどる";
            lines[2] = "マウス：クリック　右クリック：もどる";
            lines[3] = "パッド：A：決定　X：参加　B：もどる";
            break;
        case TitlePanel::Quit:
            lines[0] = "キー　←→：えらぶ　Z/Enter：決定";
            lines[1] = "X/Esc：つづける";
            lines[2] = "マウス：「はい」をクリック";
            lines[3] = "パッド：十字　A：決定　B：つづける";
            break;
    }
    const RectI& help = kTitleHelpPanel;
    graphics::FillRect(&renderer, kPanelFill, help);
    // The last line starts at y 451 and its 21 pixels end at 472, just inside the panel's bottom
    // of 474, so a fifth would not fit.
    for (std::int32_t i = 0; i < 4; ++i) {
        renderer.DrawText(help.left + kTitleTextInset, help.top + 4 + i * kTitleHelpLineHeight,
                          lines[i].c_str(), kHelpText);
    }
}

void TitleMenu::Report(game::StateReport& report) const {
    // The entry is left out while it is the one a fresh title highlights, so an untouched menu
    // adds no fields to the report.
    if (Highlighted() != kFreshTitleEntry) report.AddString("menu", TitleEntryName(Highlighted()));
    // The network menu has its own field, as it had before the menu.
    if (panel_ != TitlePanel::None && panel_ != TitlePanel::Network) {
        report.AddString("menu_panel", TitlePanelName(panel_));
        report.AddInt("menu_row", row_);
    }
}

}  // namespace pemrok::scen
