/*
 * Turns one frame of keys, mouse and pads into a step for the caller and draws the matching
 * picture. The only value kept between frames is askingToLeave: StepPauseMenu changes it, and
 * DrawPauseMenu picks the choices to show by it. Both use the same rectangles, so a click lands on
 * what is drawn.
 */
#include "match/pause_menu.h"

#include <string>

#include "base/actions.h"
#include "graphics/draw2d.h"
#include "graphics/render.h"

namespace pemrok::baseball {
namespace {

// The right and bottom edges lie outside: for kResumeChoice an x of 110 hits and 310 misses.
bool Clicked(const input::MouseInput& mouse, const RectI& choice) {
    return (mouse.pressed & input::kMouseLeft) != 0 && mouse.onPicture &&
           mouse.x >= static_cast<float>(choice.left) &&
           mouse.x < static_cast<float>(choice.right) &&
           mouse.y >= static_cast<float>(choice.top) && mouse.y < static_cast<float>(choice.bottom);
}

void DrawChoice(graphics::IRender& renderer, const RectI& choice, const char* word,
                const char* keys) {
    graphics::FillRect(&renderer, 0xE00B1838, choice);
    graphics::FrameRect(&renderer, 0xFFFFD23F, choice);
    renderer.DrawText(choice.left + 14, choice.top + 7, word, 0xFFFFFFFF);
    renderer.DrawText(choice.left + 14, choice.top + 30, keys, 0xFFB9C8E6);
}

}  // namespace

PauseStep StepPauseMenu(PauseMenu& menu, const input::FrameInput& input, bool waitingForPad) {
    const std::uint32_t pressed = input.keys.pressed;
    const bool esc = (pressed & input::kPauseKeyBit) != 0;
    const bool q = (pressed & input::kLeaveMatchBit) != 0;
    const bool enter = (pressed & input::KeyBit(input::kVkReturn)) != 0;
    const bool start = input.pauseRequested;
    const bool padA = input::AnyPadPressed(input, input::PadButton::A);
    const bool padB = input::AnyPadPressed(input, input::PadButton::B);
    const bool padY = input::AnyPadPressed(input, input::PadButton::Y);
    // This branch returns in every case, so one call moves at most one step: the Q that raises the
    // question is not also read as its yes.
    if (menu.askingToLeave) {
        if (enter || q || padA || Clicked(input.mouse, kYesChoice)) {
            // Cleared before leaving, so that this menu value does not open on the question at the
            // next pause.
            menu.askingToLeave = false;
            return PauseStep::Leave;
        }
        if (esc || padB || start || Clicked(input.mouse, kNoChoice)) menu.askingToLeave = false;
        return PauseStep::Stay;
    }
    if (q || padY || Clicked(input.mouse, kLeaveChoice)) {
        menu.askingToLeave = true;
        return PauseStep::Stay;
    }
    // Waiting for a pad blocks only the way back to the match; the leave choice above stays open.
    if (!waitingForPad && (esc || start || padB || Clicked(input.mouse, kResumeChoice))) {
        return PauseStep::Resume;
    }
    return PauseStep::Stay;
}

void DrawPauseMenu(graphics::IRender& renderer, const PauseMenu& menu, graphics::IImage* sheet,
                   std::string_view note) {
    // The match stays in view, dimmed, under the word and the choices.
    renderer.SetDepthMode(0);
    graphics::FillRect(&renderer, 0xA0000000, {0, 0, 640, 480});
    // Both rectangles are 256 by 96, so the word is drawn unscaled, centred on x 320.
    graphics::DrawImage(&renderer, sheet, {192, 150, 448, 246}, {0, 320, 256, 416});
    if (menu.askingToLeave) {
        renderer.DrawText(170, 262, "タイトルへもどりますか？", 0xFFFFFFFF);
        DrawChoice(renderer, kYesChoice, "はい", "Enter・Q・A");
        DrawChoice(renderer, kNoChoice, "いいえ", "Esc・B");
    } else {
        DrawChoice(renderer, kResumeChoice, "つづける", "Esc・スタート・B");
        DrawChoice(renderer, kLeaveChoice, "タイトルへもどる", "Q・Y");
    }
    // A string_view need not end in a zero, so the note is copied to get a C string.
    if (!note.empty()) renderer.DrawText(60, 372, std::string(note).c_str(), 0xFFFFFF40);
    renderer.SetDepthMode(3);
}

}  // namespace pemrok::baseball
