/*
 * Checks the way from keyboard, mouse and wheel to the values the game reads each frame. SetKeys
 * turns a zero-terminated list of virtual key codes into slots, and a key's slot number is its bit
 * in the masks. The polling functions ask an input source which codes are down and compare that
 * with the held mask of the previous poll, so each result has to be fed into the next call. Which
 * physical keys stand for a code is tested apart from polling, with hand-made SDL state arrays.
 * Wheel messages and the placement cursor's picking ray come last.
 */
#include "app/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <memory>
#include <set>
#include <vector>

#include "app/mouse_wheel_event.h"
#include "app/platform.h"
#include "app/window.h"
#include "base/exception.h"
#include "match/placement_cursor.h"

namespace {

namespace in = pemrok::input;

// Scripted input source: a test sets the fields and the next poll sees them. Mouse buttons are
// virtual keys too, so the one set drives both keys and buttons.
class FakeInput : public in::IInputSource {
public:
    bool IsKeyDown(std::uint8_t virtualKey) const override { return down.count(virtualKey) != 0; }
    // The position is written even when the result is false, so a caller can read coordinates that
    // lie off the picture.
    bool CursorPosition(float& px, float& py) const override {
        px = x;
        py = y;
        return onPicture;
    }
    std::set<std::uint8_t> down;
    float x = 0, y = 0;
    bool onPicture = true;
};

// The order of the list is a contract: index i is bit i of every key mask, so moving one entry
// would change the meaning of all masks written as numbers. Z, 0x5A, stands at index 10 and is
// therefore 1 << 10.
TEST(KeyConfig, TheGameListHas31KeysInBitOrder) {
    in::KeyConfig keys;
    in::SetKeys(keys, in::kGameKeyList.data());
    // The two sides' clusters and both Ctrl keys, then Enter, Space, Esc and N.
    const std::uint8_t expected[31] = {0x51, 0x31, 0x32, 0x33, 0x34, 0x35, 0x57, 0x41,
                                       0x53, 0x44, 0x5A, 0x58, 0x43, 0x30, 0xBD, 0xDE,
                                       0xDC, 0x08, 0xC0, 0xBB, 0xBA, 0xDD, 0xBE, 0xBF,
                                       0xE2, 0xA2, 0xA3, 0x0D, 0x20, 0x1B, 0x4E};
    for (int i = 0; i < 31; ++i) EXPECT_EQ(keys.codes[i], expected[i]) << "bit " << i;
    // 31 codes leave the last slot zero, which ends the list.
    EXPECT_EQ(keys.codes[31], 0) << "byte 31";
}

// The limit is 31 codes because the 32nd slot has to stay zero as the terminator. The list is
// longer than the limit and filled with zeros, so SetKeys finds an end in both halves of the test.
TEST(KeyConfig, ThirtyOneCodesFitThirtyTwoThrow) {
    std::vector<std::uint8_t> list(40, 0);
    // The letters wrap after 26, so index 26 is 'A' again and index 30 is 'E': repeated codes are
    // accepted and each keeps its own slot.
    for (int i = 0; i < 31; ++i) list[i] = static_cast<std::uint8_t>(0x41 + i % 26);
    in::KeyConfig keys;
    in::SetKeys(keys, list.data());
    EXPECT_EQ(keys.codes[30], list[30]);
    EXPECT_EQ(keys.codes[31], 0);

    // Overwrites the terminator at index 31, which makes 32 codes ended by the zero at index 32.
    list[31] = 'Z';
    try {
        in::SetKeys(keys, list.data());
        // Reached only if SetKeys returns normally.
        FAIL() << "32 codes accepted";
    } catch (const pemrok::system::Exception& e) {
        EXPECT_EQ(e.Message(), "キーコンフィグが多すぎます");
    }
}

TEST(KeyConfig, SetKeysClearsTheOldList) {
    in::KeyConfig keys;
    in::SetKeys(keys, in::kGameKeyList.data());
    const std::uint8_t shortList[] = {'Z', 0};
    in::SetKeys(keys, shortList);
    EXPECT_EQ(keys.codes[0], 'Z');
    // Runs through slot 31, so a code left over from the longer list would show up anywhere behind
    // the new one.
    for (int i = 1; i < 32; ++i) EXPECT_EQ(keys.codes[i], 0);
}

// Pressed holds the bits that are down now but were not before, released those that were down
// before and are not now. From Z alone to Z, Q and right Ctrl, bits 0 and 26 are pressed while bit
// 10 is merely held.
TEST(PollKeys, PressedFirstFrameHeldThroughoutReleasedTheFrameAfter) {
    in::KeyConfig keys;
    in::SetKeys(keys, in::kGameKeyList.data());
    in::KeyMasks masks;
    FakeInput source;
    struct Step {
        std::set<std::uint8_t> down;  // at the poll
        std::uint32_t pressed, released, held;
    };
    // Z is bit 10, Q bit 0, right Ctrl bit 26. A key that was down and up again
    // between two polls is simply not down at the poll: step 5 sees nothing of it.
    const Step steps[] = {
        {{}, 0, 0, 0},
        {{'Z'}, 1u << 10, 0, 1u << 10},
        {{'Z'}, 0, 0, 1u << 10},
        {{'Z', 'Q', in::kVkRControl}, 1u | 1u << 26, 0, 1u | 1u << 10 | 1u << 26},
        {{'Q'}, 0, 1u << 10 | 1u << 26, 1u},
        {{}, 0, 1u, 0},
        {{}, 0, 0, 0},
        {{in::kVkF1, in::kVkLButton}, 0, 0, 0},  // not in the list
    };
    int n = 0;
    // The rows form one sequence: each expects the keys of the row before it as the previous
    // state, so they cannot be reordered on their own.
    for (const Step& step : steps) {
        SCOPED_TRACE(n++);
        source.down = step.down;
        // The old held mask is the only state carried from poll to poll; it is read for the call
        // before the result replaces it.
        masks = in::PollKeys(keys, source, masks.held);
        EXPECT_EQ(masks.pressed, step.pressed);
        EXPECT_EQ(masks.released, step.released);
        EXPECT_EQ(masks.held, step.held);
    }
}

// The arrows have masks of their own; the game's keys never see them.
TEST(PollFrameInput, ArrowsPressedHeldAndReleasedApartFromTheGameKeys) {
    in::KeyConfig keys;
    in::SetKeys(keys, in::kGameKeyList.data());
    FakeInput source;
    in::FrameInput frame;
    source.down = {in::kVkUp, in::kVkLeft};
    // The same object serves as previous frame and as result, which works because the new frame is
    // assigned after the poll has finished.
    frame = in::PollFrameInput(keys, source, frame, {});
    EXPECT_EQ(frame.arrows.pressed, in::kArrowUp | in::kArrowLeft);
    EXPECT_EQ(frame.keys.held, 0u);
    source.down = {in::kVkUp, in::kVkDown, in::kVkRight};
    frame = in::PollFrameInput(keys, source, frame, {});
    // Up stays down over both polls, so it is missing from pressed and appears only in held.
    EXPECT_EQ(frame.arrows.pressed, in::kArrowDown | in::kArrowRight);
    EXPECT_EQ(frame.arrows.released, in::kArrowLeft);
    EXPECT_EQ(frame.arrows.held, in::kArrowUp | in::kArrowDown | in::kArrowRight);
    EXPECT_EQ(frame.keys.held, 0u);
}

// The cursor keys are no game key: they come in masks of their own, pressed, held and
// released as the keys are, and leave the game keys' bits alone.
TEST(PollFrameInput, CursorKeysHaveMasksOfTheirOwn) {
    in::KeyConfig keys;
    in::SetKeys(keys, in::kGameKeyList.data());
    FakeInput source;
    // A default frame has nothing held, so the first row's key counts as newly pressed.
    in::FrameInput previous;
    // Opposite arrows do not cancel each other: with Left and Right both down, both bits are held.
    // The third row swaps one pair for the other, giving two presses and two releases in a single
    // poll.
    const struct {
        std::set<std::uint8_t> down;
        std::uint32_t pressed, released, held;
    } steps[] = {
        {{in::kVkRight}, in::kArrowRight, 0, in::kArrowRight},
        {{in::kVkRight, in::kVkLeft}, in::kArrowLeft, 0, in::kArrowLeft | in::kArrowRight},
        {{in::kVkUp, in::kVkDown},
         in::kArrowUp | in::kArrowDown,
         in::kArrowLeft | in::kArrowRight,
         in::kArrowUp | in::kArrowDown},
        {{}, 0, in::kArrowUp | in::kArrowDown, 0},
    };
    int n = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(n++);
        source.down = step.down;
        const in::FrameInput now = in::PollFrameInput(keys, source, previous, {});
        EXPECT_EQ(now.arrows.pressed, step.pressed);
        EXPECT_EQ(now.arrows.released, step.released);
        EXPECT_EQ(now.arrows.held, step.held);
        EXPECT_EQ(now.keys.held, 0u);
        previous = now;
    }
}

// Leaving the picture neither clamps the coordinates nor silences the buttons: -12 and 700 come
// back unchanged and the presses still count.
TEST(PollMouse, ButtonsAndTheCursorOutsideTheWindow) {
    // Before any call to Track the ray already has a direction, with a y of 1.
    EXPECT_EQ(pemrok::baseball::PlacementCursor().rayDir.y, 1.0f);
    FakeInput source;
    source.x = -12;
    source.y = 700;
    source.onPicture = false;
    source.down = {in::kVkLButton, in::kVkRButton};
    in::MouseInput mouse = in::PollMouse(source, 0);
    EXPECT_FALSE(mouse.onPicture);
    EXPECT_EQ(mouse.x, -12.0f);
    EXPECT_EQ(mouse.y, 700.0f);
    // 0x50 is left 0x10 plus right 0x40. Middle is 0x20, so going from left and right to middle
    // and right presses 0x20, releases 0x10 and holds 0x60.
    EXPECT_EQ(mouse.pressed, 0x50u);
    EXPECT_EQ(mouse.held, 0x50u);
    source.down = {in::kVkMButton, in::kVkRButton};
    mouse = in::PollMouse(source, mouse.held);
    EXPECT_EQ(mouse.pressed, 0x20u);
    EXPECT_EQ(mouse.released, 0x10u);
    EXPECT_EQ(mouse.held, 0x60u);
    source.down = {};
    mouse = in::PollMouse(source, mouse.held);
    EXPECT_EQ(mouse.pressed, 0u);
    EXPECT_EQ(mouse.released, 0x60u);
    EXPECT_EQ(mouse.held, 0u);
}

TEST(KeyTable, EachCodeStandsForItsKeysOnEveryLayout) {
    struct Case {
        std::uint8_t code;
        std::vector<SDL_Scancode> keys;
    };
    const Case cases[] = {
        {'Q', {SDL_SCANCODE_Q}},
        {'1', {SDL_SCANCODE_1}},
        {'5', {SDL_SCANCODE_5}},
        {'0', {SDL_SCANCODE_0}},
        {'W', {SDL_SCANCODE_W}},
        {'C', {SDL_SCANCODE_C}},
        {in::kVkOemMinus, {SDL_SCANCODE_MINUS}},
        {in::kVkOem7, {SDL_SCANCODE_EQUALS}},
        {in::kVkOem5, {SDL_SCANCODE_INTERNATIONAL3, SDL_SCANCODE_RIGHTBRACKET}},
        {in::kVkBack, {SDL_SCANCODE_BACKSPACE}},
        {in::kVkOem3, {SDL_SCANCODE_LEFTBRACKET}},
        {in::kVkOemPlus, {SDL_SCANCODE_SEMICOLON}},
        {in::kVkOem1, {SDL_SCANCODE_APOSTROPHE}},
        {in::kVkOem6, {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH}},
        {in::kVkOemPeriod, {SDL_SCANCODE_PERIOD}},
        {in::kVkOem2, {SDL_SCANCODE_SLASH}},
        {in::kVkOem102,
         {SDL_SCANCODE_INTERNATIONAL1, SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_RSHIFT}},
        {in::kVkLControl, {SDL_SCANCODE_LCTRL}},
        {in::kVkRControl, {SDL_SCANCODE_RCTRL}},
        {in::kVkF1, {SDL_SCANCODE_F1}},
        {in::kVkUp, {SDL_SCANCODE_UP}},
        {in::kVkDown, {SDL_SCANCODE_DOWN}},
        {in::kVkLeft, {SDL_SCANCODE_LEFT}},
        {in::kVkRight, {SDL_SCANCODE_RIGHT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const auto keys = pemrok::platform::ScancodesOf(c.code);
        EXPECT_EQ(std::vector<SDL_Scancode>(keys.begin(), keys.end()), c.keys);
    }
    // Every game key has at least one physical key.
    for (int i = 0; in::kGameKeyList[i] != 0; ++i) {
        // The loop stops at the list's zero terminator. An empty result would mean a game key that
        // no keyboard key can press.
        EXPECT_FALSE(pemrok::platform::ScancodesOf(in::kGameKeyList[i]).empty()) << "bit " << i;
    }
}

// Takes the expected answer from ScancodesOf itself, so this test proves that the two functions
// agree, while the table's contents are checked in the test above.
TEST(KeyTable, ACodeIsDownWhenAnyOfItsKeysIsDown) {
    std::vector<std::uint8_t> state(SDL_NUM_SCANCODES, 0);
    // One key down at a time: exactly the codes listing it report down.
    for (SDL_Scancode key : {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_NONUSHASH, SDL_SCANCODE_RIGHTBRACKET,
                             SDL_SCANCODE_LSHIFT, SDL_SCANCODE_Z}) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        state[key] = 1;
        // Starts at 1 because 0 ends a key list and is no key code.
        for (int code = 1; code < 256; ++code) {
            const auto keys = pemrok::platform::ScancodesOf(static_cast<std::uint8_t>(code));
            const bool listed = std::find(keys.begin(), keys.end(), key) != keys.end();
            EXPECT_EQ(pemrok::platform::IsVirtualKeyDown(static_cast<std::uint8_t>(code),
                                                         state.data(), 0),
                      listed)
                << "code " << code;
        }
        // Lifts the key again, otherwise the next round would have two keys down and codes of the
        // earlier key would answer.
        state[key] = 0;
    }
    // Buttons are read from SDL's button mask and not from the key array, which is all zero by
    // now.
    EXPECT_TRUE(pemrok::platform::IsVirtualKeyDown(in::kVkLButton, state.data(), SDL_BUTTON_LMASK));
    EXPECT_TRUE(pemrok::platform::IsVirtualKeyDown(in::kVkMButton, state.data(), SDL_BUTTON_MMASK));
    EXPECT_TRUE(pemrok::platform::IsVirtualKeyDown(in::kVkRButton, state.data(), SDL_BUTTON_RMASK));
    EXPECT_FALSE(
        pemrok::platform::IsVirtualKeyDown(in::kVkRButton, state.data(), SDL_BUTTON_LMASK));
}

// A key the window took for itself (the Enter of Alt+Enter) is up for the game while
// the other keys of the same code still count.
TEST(KeyTable, AKeyTheWindowTookCountsAsUp) {
    std::vector<std::uint8_t> state(SDL_NUM_SCANCODES, 0);
    const std::int32_t returnKey = SDL_SCANCODE_RETURN;
    const std::int32_t keypadEnter = SDL_SCANCODE_KP_ENTER;
    // The taken list hides single scancodes, not the whole code. With Return and keypad Enter both
    // down and only Return taken, Enter is still down through the keypad; a taken key that is not
    // down changes nothing.
    struct Case {
        std::vector<SDL_Scancode> down;
        std::vector<std::int32_t> taken;
        bool enterDown;
    } cases[] = {
        {{SDL_SCANCODE_RETURN}, {}, true},
        {{SDL_SCANCODE_RETURN}, {returnKey}, false},
        {{SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}, {returnKey}, true},
        {{SDL_SCANCODE_KP_ENTER}, {keypadEnter}, false},
        {{}, {returnKey}, false},
    };
    for (const Case& c : cases) {
        for (SDL_Scancode key : c.down) state[key] = 1;
        EXPECT_EQ(pemrok::platform::IsVirtualKeyDown(in::kVkReturn, state.data(), 0,
                                                     in::KeyLayout::Us, c.taken),
                  c.enterDown)
            << c.down.size() << " down, " << c.taken.size() << " taken";
        // Another key is not touched by what the window took.
        state[SDL_SCANCODE_Z] = 1;
        EXPECT_TRUE(
            pemrok::platform::IsVirtualKeyDown('Z', state.data(), 0, in::KeyLayout::Us, c.taken));
        // The array is shared by all rows, so both the row's keys and Z must be cleared.
        std::fill(state.begin(), state.end(), 0);
    }
}

// On a JIS keyboard the keys that stand in for missing US keys are keys of their own:
// "[" beside "@" must not pick side 2's fourth speed, right Shift must not swing.
TEST(KeyTable, JisBindsNoUsExtras) {
    std::vector<std::uint8_t> state(SDL_NUM_SCANCODES, 0);
    struct Case {
        SDL_Scancode key;
        std::uint8_t code;
        bool onUs;
        bool onJis;
    } cases[] = {
        {SDL_SCANCODE_RIGHTBRACKET, in::kVkOem5, true, false},
        {SDL_SCANCODE_INTERNATIONAL3, in::kVkOem5, true, true},
        {SDL_SCANCODE_RSHIFT, in::kVkOem102, true, false},
        {SDL_SCANCODE_NONUSBACKSLASH, in::kVkOem102, true, false},
        {SDL_SCANCODE_INTERNATIONAL1, in::kVkOem102, true, true},
        {SDL_SCANCODE_BACKSLASH, in::kVkOem6, true, true},
        {SDL_SCANCODE_LEFTBRACKET, in::kVkOem3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        state[c.key] = 1;
        EXPECT_EQ(pemrok::platform::IsVirtualKeyDown(c.code, state.data(), 0, in::KeyLayout::Us),
                  c.onUs);
        EXPECT_EQ(pemrok::platform::IsVirtualKeyDown(c.code, state.data(), 0, in::KeyLayout::Jis),
                  c.onJis);
        // On JIS no other game key answers either.
        for (int i = 0; in::kGameKeyList[i] != 0; ++i) {
            // The row's own code was checked just above and may rightly be down. Where onJis is
            // false, the two checks together show that the key triggers no game key at all.
            if (in::kGameKeyList[i] == c.code) continue;
            EXPECT_FALSE(pemrok::platform::IsVirtualKeyDown(in::kGameKeyList[i], state.data(), 0,
                                                            in::KeyLayout::Jis))
                << "code " << int(in::kGameKeyList[i]);
        }
        state[c.key] = 0;
    }
    // Every game key still has a physical key on JIS.
    for (int i = 0; in::kGameKeyList[i] != 0; ++i) {
        EXPECT_FALSE(pemrok::platform::ScancodesOf(in::kGameKeyList[i], in::KeyLayout::Jis).empty())
            << "bit " << i;
    }
}

TEST(MouseWheel, WholeNotchesTruncatedTowardZeroAndReplaced) {
    // Declared before the window because the handler, owned by the window, keeps a pointer to it;
    // locals are destroyed in reverse order, so the target outlives the handler.
    in::WheelTurn turn;
    pemrok::system::Window window;
    window.AddHandler(std::make_unique<in::MouseWheelEvent>(&turn));
    struct Case {
        std::int32_t delta;
        std::int16_t wheel;
    };
    // A notch is 120, and division drops the remainder toward zero: -359 gives -2, not -3, and -60
    // gives 0, not -1.
    for (const Case& c : {Case{-60, 0}, Case{-240, -2}, Case{-120, -1}, Case{60, 0}, Case{119, 0},
                          Case{360, 3}, Case{-359, -2}}) {
        SCOPED_TRACE(c.delta);
        // 99 is a value no row expects, so a handler that added to the old count or left it alone
        // would be caught.
        turn = {99, false};
        // The delta travels as the signed high word. Narrowing to 16 bits first keeps a negative
        // value from spreading its sign into higher bits: -120 becomes 0xFF88 and then 0xFF880000.
        const auto wParam = static_cast<std::uintptr_t>(static_cast<std::uint16_t>(c.delta)) << 16;
        // Not handled: the default processing still sees the message.
        EXPECT_EQ(window.Dispatch(pemrok::system::kWmMouseWheel, wParam, 0), 0);
        EXPECT_EQ(turn.notches, c.wheel);
        // Every message counts as a turn, one of less than a notch too.
        EXPECT_TRUE(turn.turned);
    }
    // Other messages leave it alone.
    turn.turned = false;
    // The high word is filled on purpose: read as a wheel delta it would be -1 and reset the count
    // to 0, but the -2 of the last row has to stay.
    window.Dispatch(pemrok::system::kWmPaint, 0xFFFF0000u, 0);
    EXPECT_EQ(turn.notches, -2);
    EXPECT_FALSE(turn.turned);
}

TEST(MouseWheel, PreciseWheelTurnsBecomeDeltasOf120ANotch) {
    struct Case {
        float notches;
        std::int16_t delta;
    };
    // Fractions are cut toward zero, so -0.999 * 120 = -119.88 becomes -119. 400 notches would be
    // 48000, more than a signed 16-bit word can hold, and stop at 32767 instead of wrapping to a
    // negative turn.
    for (const Case& c : {Case{-0.5f, -60}, Case{1.0f, 120}, Case{-2.0f, -240}, Case{0.3f, 36},
                          Case{-0.999f, -119}, Case{400.0f, 32767}}) {
        SCOPED_TRACE(c.notches);
        const std::uintptr_t wParam = pemrok::system::WheelMessageParam(c.notches);
        EXPECT_EQ(wParam & 0xFFFFu, 0u);
        EXPECT_EQ(static_cast<std::int16_t>(wParam >> 16), c.delta);
    }
}

TEST(UpdateMousePick, UnprojectsTheCursorAndAimsTheRayFromTheEye) {
    in::MouseInput cursor;
    cursor.x = 3;
    cursor.y = 4;
    pemrok::baseball::PlacementCursor mouse;
    // Marks the old point, so the test can see it move to prevWorldPoint before the new one is
    // stored.
    mouse.worldPoint = {7, 8, 9};
    // Screen = world scaled by 2: the cursor (3, 4) lies at world (1.5, 2, 0).
    pemrok::Matrix4 screen = pemrok::MatrixIdentity();
    screen.m[0][0] = 2;
    screen.m[1][1] = 2;
    screen.m[2][2] = 2;
    // The eye has the same x and y as the picked point and stands 4 behind it, so the ray is (0,
    // 0, 4), which becomes (0, 0, 1) at unit length.
    mouse.Track(cursor, pemrok::Vector3{1.5f, 2, -4}, screen);
    EXPECT_FLOAT_EQ(mouse.worldPoint.x, 1.5f);
    EXPECT_FLOAT_EQ(mouse.worldPoint.y, 2.0f);
    EXPECT_FLOAT_EQ(mouse.worldPoint.z, 0.0f);
    EXPECT_EQ(mouse.prevWorldPoint.x, 7.0f);
    EXPECT_EQ(mouse.prevWorldPoint.z, 9.0f);
    EXPECT_NEAR(mouse.rayDir.x, 0.0f, 1e-6f);
    EXPECT_NEAR(mouse.rayDir.y, 0.0f, 1e-6f);
    EXPECT_NEAR(mouse.rayDir.z, 1.0f, 1e-6f);
}

}  // namespace
