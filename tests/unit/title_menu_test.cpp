// The title's menu driven frame by frame with scripted input, by the keys, the mouse
// and a pad (its state merged into the frame as the game merges a real pad's): every
// entry is reached and chosen, every panel's options are set and its match started,
// the quit question is answered both ways, and a fresh title's keys keep their old
// meaning.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/actions.h"
#include "base/pad_mapping.h"
#include "graphics/null_render.h"
#include "scenes/how_to_play_layout.h"
#include "scenes/scene.h"
#include "scenes/title.h"
#include "scenes/title_layout.h"
#include "sound/silent_sound_kit.h"

namespace pemrok {
namespace {

using input::PadButton;
using input::PadButtonBit;
using scen::TitleEntry;
using scen::TitlePanel;

constexpr std::uint32_t kZ = input::KeyBit('Z');
constexpr std::uint32_t kX = input::KeyBit('X');
constexpr std::uint32_t kEnter = input::KeyBit(input::kVkReturn);
constexpr std::uint32_t kEsc = input::KeyBit(input::kVkEscape);

// What is held in one frame: keyboard keys, arrows, the mouse, side 1's pad.
struct Hold {
    std::uint32_t keys = 0;
    std::uint32_t arrows = 0;
    float x = 0, y = 0;
    std::uint32_t mouseButtons = 0;
    std::uint32_t pad = 0;
    std::int16_t stickY = 0;
};

enum class Device { Keys, Mouse, Pad };

const char* DeviceName(Device device) {
    switch (device) {
        case Device::Keys:
            return "keys";
        case Device::Mouse:
            return "mouse";
        case Device::Pad:
            return "pad";
    }
    return "";
}

float CentreX(const RectI& r) {
    return (r.left + r.right) / 2.0f;
}
float CentreY(const RectI& r) {
    return (r.top + r.bottom) / 2.0f;
}

class TitleMenuTest : public ::testing::TestWithParam<Device> {
public:
    void SetUp() override {
        auto owned =
            std::make_unique<scen::Title>(game::SceneContext{&renderer, &sounds, &input, &choice});
        title = owned.get();
        game::ChangeScene(scenes, std::move(owned));
        Frame({});
    }

    void Frame(const Hold& hold) {
        input::FrameInput next;
        next.keys = input::NextMasks(input.keys.held, hold.keys);
        next.arrows = input::NextMasks(input.arrows.held, hold.arrows);
        const input::KeyMasks mouse = input::NextMasks(input.mouse.held, hold.mouseButtons);
        next.mouse.x = hold.x;
        next.mouse.y = hold.y;
        next.mouse.held = mouse.held;
        next.mouse.pressed = mouse.pressed;
        next.mouse.released = mouse.released;
        if (padPlugged) {
            input::PadSamples pads;
            pads[0].present = true;
            pads[0].state.buttons = hold.pad;
            pads[0].state.axes[static_cast<std::size_t>(input::PadAxis::LeftY)] = hold.stickY;
            input::MergePads(next, input, pads);
        }
        input = next;
        mouseAt = {hold.x, hold.y};
        game::UpdateScenes(scenes);
        // Once a match has taken the title's place, `title` is gone.
        if (scenes.current.get() == title && title->Outcome() != scen::TitleOutcome::None) {
            outcomes.push_back(title->Outcome());
        }
        game::DrawScenes(scenes);
    }
    // Held for one frame, then let go for one.
    void Tap(Hold hold) {
        Frame(hold);
        Hold rest;
        rest.x = hold.x;
        rest.y = hold.y;
        Frame(rest);
    }
    void TapKeys(std::uint32_t keys) { Tap(Hold{.keys = keys, .x = mouseAt.x, .y = mouseAt.y}); }
    void TapArrows(std::uint32_t arrows) {
        Tap(Hold{.arrows = arrows, .x = mouseAt.x, .y = mouseAt.y});
    }
    void TapPad(std::uint32_t buttons) {
        Tap(Hold{.x = mouseAt.x, .y = mouseAt.y, .pad = buttons});
    }
    // The mouse moved onto the point, then the left button clicked there.
    void ClickAt(float x, float y) {
        Frame(Hold{.x = x, .y = y});
        Tap(Hold{.x = x, .y = y, .mouseButtons = input::kMouseLeft});
    }
    void Click(const RectI& r) { ClickAt(CentreX(r), CentreY(r)); }

    // One step of the highlight by the device (the mouse only points).
    void Step(Device device, std::uint32_t arrow) {
        if (device == Device::Keys) TapArrows(arrow);
        if (device == Device::Pad) {
            std::uint32_t button = 0;
            if (arrow == input::kArrowUp) button = PadButtonBit(PadButton::DpadUp);
            if (arrow == input::kArrowDown) button = PadButtonBit(PadButton::DpadDown);
            if (arrow == input::kArrowLeft) button = PadButtonBit(PadButton::DpadLeft);
            if (arrow == input::kArrowRight) button = PadButtonBit(PadButton::DpadRight);
            TapPad(button);
        }
    }
    void Choose(Device device) {
        if (device == Device::Keys) TapKeys(kEnter);
        if (device == Device::Pad) TapPad(PadButtonBit(PadButton::A));
    }
    void Back(Device device) {
        if (device == Device::Keys) TapKeys(kEsc);
        if (device == Device::Pad) TapPad(PadButtonBit(PadButton::B));
        if (device == Device::Mouse) {
            Tap(Hold{.x = mouseAt.x, .y = mouseAt.y, .mouseButtons = input::kMouseRight});
        }
    }

    // From a fresh title: highlights the entry and chooses it.
    void ChooseEntry(Device device, TitleEntry entry) {
        const int target = static_cast<int>(entry);
        if (device == Device::Mouse) {
            Click(scen::TitlePanelRow(scen::kTitleMenuPanel, target));
            return;
        }
        int at = static_cast<int>(title->Menu().Highlighted());
        while (at != target) {
            Step(device, at < target ? input::kArrowDown : input::kArrowUp);
            const int now = static_cast<int>(title->Menu().Highlighted());
            ASSERT_EQ(now, at + (at < target ? 1 : -1));
            at = now;
        }
        Choose(device);
    }
    // In the open panel: row `row`'s option stepped once to the right (the mouse clicks
    // its right arrow).
    void StepOption(Device device, int row, std::uint32_t arrow = input::kArrowRight) {
        const RectI rect = scen::TitlePanelRow(scen::kTitleOptionsPanel, row);
        if (device == Device::Mouse) {
            Click(arrow == input::kArrowLeft ? scen::TitleValueLess(rect)
                                             : scen::TitleValueMore(rect));
            return;
        }
        while (title->Menu().PanelRow() < row) Step(device, input::kArrowDown);
        Step(device, arrow);
    }
    // In the open panel: the row chosen (the mouse clicks it).
    void ChooseRow(Device device, int row) {
        if (device == Device::Mouse) {
            Click(scen::TitlePanelRow(scen::kTitleOptionsPanel, row));
            return;
        }
        while (title->Menu().PanelRow() < row) Step(device, input::kArrowDown);
        while (title->Menu().PanelRow() > row) Step(device, input::kArrowUp);
        Choose(device);
    }

    std::string ReportField(const std::string& name) const {
        game::StateReport report;
        title->Report(report);
        const std::string* value = report.Find(name);
        return value != nullptr ? *value : "";
    }

    graphics::NullRender renderer;
    sound::SilentSoundKit sounds;
    input::FrameInput input;
    game::MatchChoice choice;
    game::SceneManager scenes;
    scen::Title* title = nullptr;
    // What the title's updates asked of the game, in order (the frames that asked none
    // left out).
    std::vector<scen::TitleOutcome> outcomes;
    bool padPlugged = false;
    struct {
        float x = 0, y = 0;
    } mouseAt;
};

class EveryDevice : public TitleMenuTest {
protected:
    void SetUp() override {
        padPlugged = GetParam() == Device::Pad;
        TitleMenuTest::SetUp();
    }
};

TEST_P(EveryDevice, ReachesAndChoosesEachEntry) {
    const Device device = GetParam();
    struct Case {
        TitleEntry entry;
        std::function<void(TitleMenuTest&)> check;
    };
    const Case cases[] = {
        {TitleEntry::VsComputer,
         [](TitleMenuTest& t) { EXPECT_EQ(t.title->Menu().Panel(), TitlePanel::Computer); }},
        {TitleEntry::TwoPlayers,
         [](TitleMenuTest& t) {
             EXPECT_TRUE(t.title->Starting());
             EXPECT_EQ(t.choice.mode, game::MatchMode::TwoPlayers);
         }},
        {TitleEntry::BattingPractice,
         [](TitleMenuTest& t) { EXPECT_EQ(t.title->Menu().Panel(), TitlePanel::Batting); }},
        {TitleEntry::PitchingPractice,
         [](TitleMenuTest& t) { EXPECT_EQ(t.title->Menu().Panel(), TitlePanel::Pitching); }},
        {TitleEntry::Network, [](TitleMenuTest& t) { EXPECT_TRUE(t.title->NetworkMenuOpen()); }},
        {TitleEntry::HowToPlay, [](TitleMenuTest& t) { EXPECT_TRUE(t.title->HowToPlayOpen()); }},
        {TitleEntry::Quit,
         [](TitleMenuTest& t) {
             EXPECT_EQ(t.title->Menu().Panel(), TitlePanel::Quit);
             EXPECT_FALSE(t.title->QuitRequested());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DeviceName(device)) + " to " + scen::TitleEntryName(c.entry));
        TearDown();
        scenes.Clear();
        input = {};
        choice = {};
        SetUp();
        ChooseEntry(device, c.entry);
        EXPECT_EQ(title->Menu().Highlighted(), c.entry);
        c.check(*this);
        EXPECT_FALSE(choice.quitRequested);
    }
}

TEST_P(EveryDevice, ComputerPanelSetsStrengthAndSideThenStarts) {
    const Device device = GetParam();
    ChooseEntry(device, TitleEntry::VsComputer);
    ASSERT_EQ(title->Menu().Panel(), TitlePanel::Computer);
    EXPECT_EQ(ReportField("menu_panel"), "\"computer\"");
    StepOption(device, 0);  // normal -> strong
    StepOption(device, 1);  // bat first -> field first
    EXPECT_EQ(choice.cpuLevel, game::kCpuStrong);
    EXPECT_EQ(choice.cpuSide, 2);
    EXPECT_FALSE(title->Starting());
    ChooseRow(device, 2);  // はじめる
    EXPECT_TRUE(title->Starting());
    EXPECT_EQ(choice.mode, game::MatchMode::VsComputer);
    EXPECT_EQ(title->Menu().Panel(), TitlePanel::None);
}

TEST_P(EveryDevice, BattingPanelSetsSpeedAndCourseThenStarts) {
    const Device device = GetParam();
    ChooseEntry(device, TitleEntry::BattingPractice);
    ASSERT_EQ(title->Menu().Panel(), TitlePanel::Batting);
    EXPECT_EQ(choice.practice.speed, 0);       // the mix
    StepOption(device, 0, input::kArrowLeft);  // the mix is last: left goes to 5
    EXPECT_EQ(choice.practice.speed, 5);
    StepOption(device, 0);  // and right from 5 back to the mix
    StepOption(device, 0);  // then 1
    EXPECT_EQ(choice.practice.speed, 1);
    StepOption(device, 1);
    EXPECT_TRUE(choice.practice.steered);
    ChooseRow(device, 2);
    EXPECT_TRUE(title->Starting());
    EXPECT_EQ(choice.mode, game::MatchMode::BattingPractice);
}

TEST_P(EveryDevice, PitchingPanelSetsTheBatterThenStarts) {
    const Device device = GetParam();
    ChooseEntry(device, TitleEntry::PitchingPractice);
    StepOption(device, 0, input::kArrowLeft);
    EXPECT_EQ(choice.practice.batterLevel, game::kCpuEasy);
    ChooseRow(device, 1);
    EXPECT_TRUE(title->Starting());
    EXPECT_EQ(choice.mode, game::MatchMode::PitchingPractice);
}

TEST_P(EveryDevice, BackLeavesAPanelWithoutStartingAndKeepsTheEntry) {
    const Device device = GetParam();
    ChooseEntry(device, TitleEntry::BattingPractice);
    ASSERT_EQ(title->Menu().Panel(), TitlePanel::Batting);
    Back(device);
    EXPECT_EQ(title->Menu().Panel(), TitlePanel::None);
    EXPECT_EQ(title->Menu().Highlighted(), TitleEntry::BattingPractice);
    EXPECT_FALSE(title->Starting());
    EXPECT_EQ(ReportField("menu"), "\"batting_practice\"");
    EXPECT_EQ(ReportField("menu_panel"), "");
}

TEST_P(EveryDevice, NetworkMenuHostsAndJoins) {
    const Device device = GetParam();
    ChooseEntry(device, TitleEntry::Network);
    ASSERT_TRUE(title->NetworkMenuOpen());
    ChooseRow(device, 1);
    EXPECT_EQ(outcomes, std::vector{scen::TitleOutcome::JoinNetworkMatch});
    EXPECT_FALSE(title->NetworkMenuOpen());
    outcomes.clear();
    // The entry is still highlighted.
    if (device == Device::Mouse) {
        Click(scen::TitlePanelRow(scen::kTitleMenuPanel, 4));
    } else {
        Choose(device);
    }
    ASSERT_TRUE(title->NetworkMenuOpen());
    ChooseRow(device, 0);
    EXPECT_EQ(outcomes, std::vector{scen::TitleOutcome::HostNetworkMatch});
}

TEST_P(EveryDevice, QuitQuestionAnsweredNoThenYes) {
    const Device device = GetParam();
    ChooseEntry(device, TitleEntry::Quit);
    ASSERT_EQ(title->Menu().Panel(), TitlePanel::Quit);
    ChooseRow(device, 1);  // いいえ
    EXPECT_EQ(title->Menu().Panel(), TitlePanel::None);
    EXPECT_FALSE(choice.quitRequested);
    ChooseEntry(device, TitleEntry::Quit);
    ChooseRow(device, 0);  // はい
    EXPECT_TRUE(title->QuitRequested());
    EXPECT_TRUE(choice.quitRequested);
    EXPECT_EQ(ReportField("quit"), "true");
    // Nothing more happens on a title that is ending.
    TapKeys(kZ);
    EXPECT_FALSE(title->Starting());
}

INSTANTIATE_TEST_SUITE_P(Devices, EveryDevice,
                         ::testing::Values(Device::Keys, Device::Mouse, Device::Pad),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             return std::string(DeviceName(info.param));
                         });

// Esc asks; the question starts on "no", so Esc then Enter ends nothing; Esc in the
// question goes back; Esc, left, Enter ends the game. A pad's B asks too.
TEST_F(TitleMenuTest, EscAsksWhetherToQuit) {
    TapKeys(kEsc);
    EXPECT_EQ(title->Menu().Panel(), TitlePanel::Quit);
    EXPECT_EQ(ReportField("menu_panel"), "\"quit\"");
    EXPECT_EQ(ReportField("menu_row"), "1");
    TapKeys(kEnter);
    EXPECT_EQ(title->Menu().Panel(), TitlePanel::None);
    EXPECT_FALSE(choice.quitRequested);
    EXPECT_FALSE(title->Starting());

    TapKeys(kEsc);
    TapKeys(kEsc);
    EXPECT_EQ(title->Menu().Panel(), TitlePanel::None);
    TapKeys(kEsc);
    TapKeys(kX);
    EXPECT_EQ(title->Menu().Panel(), TitlePanel::None);
    EXPECT_FALSE(title->Starting()) << "X in the question goes back, it starts nothing";

    TapKeys(kEsc);
    TapArrows(input::kArrowLeft);
    EXPECT_EQ(ReportField("menu_row"), "0");
    TapKeys(kEnter);
    EXPECT_TRUE(choice.quitRequested);
    EXPECT_EQ(ReportField("quit"), "true");
}

TEST_F(TitleMenuTest, PadBAsksAndAChoosesTheAnswer) {
    padPlugged = true;
    Frame({});
    // On the list the D-pad's right (the keyboard's D: field first) moves nothing and
    // chooses no side; B (the keyboard's 3: strong) asks whether to quit.
    TapPad(PadButtonBit(PadButton::DpadRight));
    EXPECT_EQ(choice.cpuSide, 1) << "the pad chose a side";
    TapPad(PadButtonBit(PadButton::B));
    EXPECT_EQ(title->Menu().Panel(), TitlePanel::Quit);
    EXPECT_EQ(choice.cpuLevel, game::kCpuNormal) << "the pad chose a strength";
    TapPad(PadButtonBit(PadButton::DpadLeft));
    TapPad(PadButtonBit(PadButton::A));
    EXPECT_TRUE(choice.quitRequested);
}

// A fresh title's report has none of the menu's fields; moving the highlight adds
// "menu", going back to the match of two takes it away again.
TEST_F(TitleMenuTest, ReportShowsOnlyWhatDiffersFromAFreshTitle) {
    EXPECT_EQ(ReportField("menu"), "");
    EXPECT_EQ(ReportField("menu_panel"), "");
    EXPECT_EQ(ReportField("quit"), "");
    TapArrows(input::kArrowDown);
    EXPECT_EQ(ReportField("menu"), "\"batting_practice\"");
    TapArrows(input::kArrowUp);
    TapArrows(input::kArrowUp);
    EXPECT_EQ(ReportField("menu"), "\"vs_computer\"");
    TapArrows(input::kArrowDown);
    EXPECT_EQ(ReportField("menu"), "");
}

// X starts the computer match at once from the list, wherever the highlight is; the
// keyboard's 1, 2, 3, A and D still choose its strength and side.
TEST_F(TitleMenuTest, XStartsTheComputerMatchAtOnceWithTheKeysChoice) {
    TapArrows(input::kArrowDown);
    TapKeys(input::kCpuLevelBits[2]);
    TapKeys(input::kFieldFirstBit);
    TapKeys(kX);
    EXPECT_TRUE(title->Starting());
    EXPECT_EQ(choice.mode, game::MatchMode::VsComputer);
    EXPECT_EQ(choice.cpuLevel, game::kCpuStrong);
    EXPECT_EQ(choice.cpuSide, 2);
    // Z pressed again during the start does not turn it into a match of two.
    TapKeys(kZ);
    EXPECT_EQ(choice.mode, game::MatchMode::VsComputer);
}

// A pad's Start chooses the highlighted entry as Z does; on a fresh title that is the
// match of two.
TEST_F(TitleMenuTest, PadStartOnAFreshTitleStartsTheMatchOfTwo) {
    padPlugged = true;
    Frame({});
    TapPad(PadButtonBit(PadButton::Start));
    EXPECT_TRUE(title->Starting());
    EXPECT_EQ(choice.mode, game::MatchMode::TwoPlayers);
}

// The left stick held down steps once, then after 20 frames once every 6.
TEST_F(TitleMenuTest, HeldStickRepeats) {
    padPlugged = true;
    Frame({});
    std::vector<int> steps;
    int last = static_cast<int>(title->Menu().Highlighted());
    for (int f = 0; f < 40; ++f) {
        Frame(Hold{.stickY = 30000});
        const int now = static_cast<int>(title->Menu().Highlighted());
        if (now != last) steps.push_back(f);
        last = now;
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 20, 26, 32, 38}));
}

// A direction already held when the title comes up does not move the highlight, nor
// does a mouse that rests where it was.
TEST_F(TitleMenuTest, WhatWasHeldBeforeTheTitleMovesNothing) {
    scenes.Clear();
    input = {};
    input.arrows.held = input::kArrowDown;
    input.mouse.x = CentreX(scen::TitlePanelRow(scen::kTitleMenuPanel, 6));
    input.mouse.y = CentreY(scen::TitlePanelRow(scen::kTitleMenuPanel, 6));
    auto owned =
        std::make_unique<scen::Title>(game::SceneContext{&renderer, &sounds, &input, &choice});
    title = owned.get();
    game::ChangeScene(scenes, std::move(owned));
    for (int i = 0; i < 5; ++i) {
        Frame(Hold{.arrows = input::kArrowDown, .x = input.mouse.x, .y = input.mouse.y});
    }
    EXPECT_EQ(title->Menu().Highlighted(), scen::kFreshTitleEntry);
}

// The how-to-play pages opened from the menu close with a click on their cross or
// the pad's B; a click elsewhere or a D-pad press leaves them open, and none of it
// reaches the menu behind.
TEST_F(TitleMenuTest, HowToPlayClosesByClickAndByPad) {
    ChooseEntry(Device::Mouse, TitleEntry::HowToPlay);
    ASSERT_TRUE(title->HowToPlayOpen());
    Tap(Hold{.x = 320, .y = 240, .mouseButtons = input::kMouseLeft});
    EXPECT_TRUE(title->HowToPlayOpen());
    const scen::HowToPlayBox cross = scen::kHowToPlayCloseButton;
    Tap(Hold{.x = static_cast<float>(cross.x + cross.w / 2),
             .y = static_cast<float>(cross.y + cross.h / 2),
             .mouseButtons = input::kMouseLeft});
    EXPECT_FALSE(title->HowToPlayOpen());
    EXPECT_FALSE(title->Starting());

    padPlugged = true;
    Frame({});
    ChooseEntry(Device::Pad, TitleEntry::HowToPlay);
    ASSERT_TRUE(title->HowToPlayOpen());
    TapPad(PadButtonBit(PadButton::DpadDown));
    EXPECT_TRUE(title->HowToPlayOpen());
    TapPad(PadButtonBit(PadButton::B));
    EXPECT_FALSE(title->HowToPlayOpen());
    EXPECT_FALSE(title->Starting());
    EXPECT_EQ(title->Menu().Panel(), scen::TitlePanel::None);
}

}  // namespace
}  // namespace pemrok
