// The pause's menu: going on, and leaving only after a yes, by keys, mouse and pads.

#include "match/pause_menu.h"

#include <gtest/gtest.h>

#include "base/actions.h"

namespace {

using namespace pemrok;
using namespace pemrok::baseball;
namespace in = pemrok::input;

// One input for a single frame. InputOf turns it into the frame state that StepPauseMenu reads, so
// a table row can name a key, pad button or click in one word.
enum class Press {
    Nothing,
    Esc,
    Q,
    Enter,
    Start,
    PadA,
    PadB,
    PadY,
    ClickResume,
    ClickLeave,
    ClickYes,
    ClickNo
};

// Starts from a default frame and sets only what the press needs, so no other input can cause the
// result. padSide counts from 1 and matters only to the three pad buttons.
in::FrameInput InputOf(Press press, int padSide = 2) {
    in::FrameInput input;
    // The button's enum value is its bit position in the mask, and side 1 is stored at index 0.
    const auto pad = [&](in::PadButton button) {
        input.sides[padSide - 1].padPressed = 1u << static_cast<int>(button);
    };
    // Aims at the middle of the choice, well away from its edges. The cast comes before the
    // halving, so an odd sum keeps its half: 100 and 201 give 150.5. onPicture is left at its
    // default, which has to count as on the picture for the click rows to pass.
    const auto click = [&](const RectI& r) {
        input.mouse.x = static_cast<float>(r.left + r.right) / 2;
        input.mouse.y = static_cast<float>(r.top + r.bottom) / 2;
        input.mouse.pressed = in::kMouseLeft;
    };
    switch (press) {
        case Press::Nothing:
            break;
        case Press::Esc:
            input.keys.pressed = in::kPauseKeyBit;
            break;
        case Press::Q:
            input.keys.pressed = in::kLeaveMatchBit;
            break;
        case Press::Enter:
            input.keys.pressed = in::KeyBit(in::kVkReturn);
            break;
        // Start arrives as a request flag, not as a pad bit, so padSide changes nothing here.
        case Press::Start:
            input.pauseRequested = true;
            break;
        case Press::PadA:
            pad(in::PadButton::A);
            break;
        case Press::PadB:
            pad(in::PadButton::B);
            break;
        case Press::PadY:
            pad(in::PadButton::Y);
            break;
        case Press::ClickResume:
            click(kResumeChoice);
            break;
        case Press::ClickLeave:
            click(kLeaveChoice);
            break;
        case Press::ClickYes:
            click(kYesChoice);
            break;
        case Press::ClickNo:
            click(kNoChoice);
            break;
    }
    return input;
}

// Each row gives the menu's state, one press, the step returned and whether the question is open
// afterwards. The same press can mean different things: Q opens the question first and answers yes
// once it is open, while Esc resumes from the menu but only closes the question.
TEST(PauseMenu, EachWayInAndOut) {
    struct Case {
        const char* what;
        // asking is the menu's state before the step, and waiting is handed to StepPauseMenu.
        // Waiting for a pad blocks resuming but still lets the question open.
        bool asking, waiting;
        Press press;
        PauseStep step;
        bool askingAfter;
    } cases[] = {
        {"Esc goes on", false, false, Press::Esc, PauseStep::Resume, false},
        {"Start goes on", false, false, Press::Start, PauseStep::Resume, false},
        {"B goes on", false, false, Press::PadB, PauseStep::Resume, false},
        {"a click on つづける", false, false, Press::ClickResume, PauseStep::Resume, false},
        {"nothing stays", false, false, Press::Nothing, PauseStep::Stay, false},
        {"A is no answer in the menu", false, false, Press::PadA, PauseStep::Stay, false},
        {"waiting for a pad, Esc stays", false, true, Press::Esc, PauseStep::Stay, false},
        {"waiting for a pad, B stays", false, true, Press::PadB, PauseStep::Stay, false},
        {"Q asks", false, false, Press::Q, PauseStep::Stay, true},
        {"Y asks", false, false, Press::PadY, PauseStep::Stay, true},
        {"a click on タイトルへもどる asks", false, false, Press::ClickLeave, PauseStep::Stay,
         true},
        {"waiting for a pad, Q still asks", false, true, Press::Q, PauseStep::Stay, true},
        {"asked, Q leaves", true, false, Press::Q, PauseStep::Leave, false},
        {"asked, Enter leaves", true, false, Press::Enter, PauseStep::Leave, false},
        {"asked, A leaves", true, false, Press::PadA, PauseStep::Leave, false},
        {"asked, a click on はい leaves", true, false, Press::ClickYes, PauseStep::Leave, false},
        {"asked, Esc goes back", true, false, Press::Esc, PauseStep::Stay, false},
        {"asked, B goes back", true, false, Press::PadB, PauseStep::Stay, false},
        {"asked, Start goes back", true, false, Press::Start, PauseStep::Stay, false},
        {"asked, a click on いいえ goes back", true, false, Press::ClickNo, PauseStep::Stay, false},
        {"asked, Y does nothing", true, false, Press::PadY, PauseStep::Stay, true},
        {"asked, nothing stays asked", true, false, Press::Nothing, PauseStep::Stay, true},
    };
    for (const Case& c : cases) {
        // Either side's pad must work the menu. Rows without a pad button simply run twice with
        // the same input.
        for (int padSide : {1, 2}) {
            // A new menu for each run keeps an opened question from leaking into the next one.
            PauseMenu menu{c.asking};
            EXPECT_EQ(StepPauseMenu(menu, InputOf(c.press, padSide), c.waiting), c.step)
                << c.what << ", pad " << padSide;
            // Leaving also closes the question, so the rows that return Leave expect false here.
            EXPECT_EQ(menu.askingToLeave, c.askingAfter) << c.what << ", pad " << padSide;
        }
    }
}

TEST(PauseMenu, AClickOffTheChoicesOrOffThePictureDoesNothing) {
    PauseMenu menu;
    in::FrameInput input = InputOf(Press::ClickResume);
    // The position still lies inside the choice and only this flag differs from the click that
    // resumes in the table, so the flag alone must block it.
    input.mouse.onPicture = false;
    EXPECT_EQ(StepPauseMenu(menu, input, false), PauseStep::Stay);
    input = InputOf(Press::ClickResume);
    // x stays within the choice and y falls five pixels below it, so the vertical bound is what
    // rejects the click.
    input.mouse.y = static_cast<float>(kResumeChoice.bottom + 5);
    EXPECT_EQ(StepPauseMenu(menu, input, false), PauseStep::Stay);
    EXPECT_FALSE(menu.askingToLeave);
}

}  // namespace
