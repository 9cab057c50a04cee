// The pads through SDL's real game-controller path: SDL virtual joysticks of the
// controller type, read by the game's SdlPads. Each button and axis of each side
// against its action bit, and pads coming and going.

#include "app/sdl_pads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

namespace in = pemrok::input;
using in::Action;

// One virtual pad with SDL's standard controller layout.
class VirtualPad {
public:
    // Attaches the pad and opens it, so SDL must be running already; no test here starts SDL
    // itself, which is why pads are made after the fixture's SetUp.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // Each mask marks the controls the pad has, one bit per control. Shifting 1 by the count
        // and subtracting 1 sets every bit below it: for 6 axes, 64 - 1 = 63, which is bits 0 to
        // 5.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "test pad";
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(device, 0) << SDL_GetError();
        // The game reads controllers and not plain joysticks, so a pad that SDL did not accept as
        // a controller would make the later checks meaningless.
        EXPECT_TRUE(SDL_IsGameController(device));
        joystick_ = SDL_JoystickOpen(device);
        // Triggers rest at the low end of their axis.
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    // SDL detaches by device index, and indexes shift as pads come and go. The instance id stays
    // the same for the pad's life, so it is read before the close and then used to look up the
    // present index.
    ~VirtualPad() {
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (SDL_JoystickGetDeviceInstanceID(device) == id) SDL_JoystickDetachVirtual(device);
        }
    }
    // SDL applies a virtual button or axis value at its next joystick update, so tests see the
    // change through the Sample call that follows.
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }
    void Axis(int axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    }
    SDL_JoystickID Id() const { return SDL_JoystickInstanceID(joystick_); }

private:
    SDL_Joystick* joystick_ = nullptr;
};

class SdlPadsTest : public testing::Test {
protected:
    // The driver is chosen before SdlPads is built, so any video start-up after this point needs
    // no display.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        pads = std::make_unique<pemrok::platform::SdlPads>();
    }
    // The virtual pads are locals of the test bodies, so they are already detached when SdlPads
    // goes away here.
    void TearDown() override { pads.reset(); }
    std::unique_ptr<pemrok::platform::SdlPads> pads;
};

// One control and the action bits it must give. A button of 0 or more makes the test ignore axis
// and value; -1 makes it use them. The second action is for a control with two meanings, as the
// right trigger has with Throw and Swing.
struct ControlCase {
    const char* name;
    int button;  // -1: an axis
    int axis;
    int value;
    Action first;
    Action second;  // Action::None: only one
};

void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

class PadTable : public SdlPadsTest, public testing::WithParamInterface<ControlCase> {};

// Both pads are attached throughout, and sides are given in the order of attaching. Each pass
// moves the control on one side's pad and checks that its bits appear for that side and nothing
// appears for the other.
TEST_P(PadTable, ControlOfEachSideGivesItsActionBits) {
    const ControlCase& c = GetParam();
    VirtualPad first, second;
    VirtualPad* byside[2] = {&first, &second};
    ASSERT_EQ(pads->SideOf(first.Id()), 1);
    ASSERT_EQ(pads->SideOf(second.Id()), 2);
    for (int side = 1; side <= 2; ++side) {
        VirtualPad& pad = *byside[side - 1];
        if (c.button >= 0)
            pad.Button(c.button, true);
        else
            pad.Axis(c.axis, c.value);
        const in::PadSamples samples = pads->Sample();
        std::uint32_t expected = in::ActionBit(side, c.first);
        if (c.second != Action::None) expected |= in::ActionBit(side, c.second);
        EXPECT_EQ(in::PadActionBits(side, samples[static_cast<std::size_t>(side - 1)].state),
                  expected)
            << "side " << side;
        // The other side's pad holds nothing.
        EXPECT_EQ(in::PadActionBits(3 - side, samples[static_cast<std::size_t>(2 - side)].state),
                  0u);
        // The control goes back to rest, or side 1's pad would still hold it when the second pass
        // expects that side to be empty. Triggers rest at -32768 and sticks at 0; both trigger
        // axes come after the stick axes in SDL's numbering, so one comparison tells them apart.
        if (c.button >= 0)
            pad.Button(c.button, false);
        else
            pad.Axis(c.axis, c.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT ? -32768 : 0);
    }
}

// Entries for buttons leave axis and value at 0, where they are not read. The directional pad and
// the left stick must give the same Left and Right actions.
constexpr ControlCase kControls[] = {
    {"A", SDL_CONTROLLER_BUTTON_A, 0, 0, Action::Speed1, Action::None},
    {"X", SDL_CONTROLLER_BUTTON_X, 0, 0, Action::Speed2, Action::None},
    {"B", SDL_CONTROLLER_BUTTON_B, 0, 0, Action::Speed3, Action::None},
    {"Y", SDL_CONTROLLER_BUTTON_Y, 0, 0, Action::Speed4, Action::None},
    {"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, Action::Speed5, Action::None},
    {"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, Action::Left, Action::None},
    {"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, Action::Right, Action::None},
    {"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, 0, Action::Stance1, Action::None},
    {"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, 0, Action::Stance2, Action::None},
    {"Back", SDL_CONTROLLER_BUTTON_BACK, 0, 0, Action::Placement, Action::None},
    {"LeftStickLeft", -1, SDL_CONTROLLER_AXIS_LEFTX, -20000, Action::Left, Action::None},
    {"LeftStickRight", -1, SDL_CONTROLLER_AXIS_LEFTX, 20000, Action::Right, Action::None},
    {"LeftTrigger", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, Action::Hide, Action::None},
    {"RightTrigger", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, Action::Throw, Action::Swing},
};

INSTANTIATE_TEST_SUITE_P(Layout, PadTable, testing::ValuesIn(kControls),
                         [](const testing::TestParamInfo<ControlCase>& info) {
                             return std::string(info.param.name);
                         });

// The threshold lies between the two squeezes tried. Raw -20000 becomes (-20000 + 32768) / 2 =
// 6384 of 32767, about 0.19, and must give no action, while half way must give some.
TEST_F(SdlPadsTest, TriggerHalfSqueezedThroughSdlIsPastTheThreshold) {
    VirtualPad pad;
    // SDL reads the raw axis -32768..32767 as 0..32767: raw 0 is half way.
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    EXPECT_NE(in::PadActionBits(1, pads->Sample()[0].state), 0u);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -20000);  // about a fifth in
    EXPECT_EQ(in::PadActionBits(1, pads->Sample()[0].state), 0u);
}

// Side 0 means that a pad has no side yet. Its buttons must not reach either player, even though A
// is held down from here on.
TEST_F(SdlPadsTest, ThirdPadWaitsAndTakesTheSideThatIsLeft) {
    auto first = std::make_unique<VirtualPad>();
    VirtualPad second;
    VirtualPad third;
    EXPECT_EQ(pads->SideOf(third.Id()), 0);
    third.Button(SDL_CONTROLLER_BUTTON_A, true);
    in::PadSamples samples = pads->Sample();
    EXPECT_EQ(samples[0].state.buttons, 0u);
    EXPECT_EQ(samples[1].state.buttons, 0u);

    first.reset();  // side 1's pad pulled out: the waiting pad takes side 1
    EXPECT_EQ(pads->SideOf(third.Id()), 1);
    samples = pads->Sample();
    EXPECT_TRUE(samples[0].present);
    // The waiting pad fills the side straight away, so the side counts as never having lost its
    // pad. The A button, held since before the change, now shows up for side 1.
    EXPECT_FALSE(samples[0].removed);
    EXPECT_EQ(samples[0].state.buttons, in::PadButtonBit(in::PadButton::A));
}

// No third pad waits here, so side 1 stays empty after the pull. One sample is kept for the three
// checks because the removed flag is reported by a single Sample call; the next call already gives
// false.
TEST_F(SdlPadsTest, PadPulledOutIsReportedOnceAndPluggedBackTakesItsSide) {
    auto first = std::make_unique<VirtualPad>();
    VirtualPad second;
    EXPECT_TRUE(pads->Sample()[0].present);
    first.reset();
    in::PadSamples samples = pads->Sample();
    EXPECT_FALSE(samples[0].present);
    EXPECT_TRUE(samples[0].removed);
    EXPECT_TRUE(samples[1].present);
    EXPECT_FALSE(pads->Sample()[0].removed);
    // This is a new device to SDL with a new instance id, so it gets side 1 because that side is
    // free and not because the pad is recognised.
    VirtualPad again;
    EXPECT_EQ(pads->SideOf(again.Id()), 1);
    EXPECT_TRUE(pads->Sample()[0].present);
}

}  // namespace
