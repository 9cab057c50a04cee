#pragma once
// The pause over a match: go on, or leave for the title after saying yes to a
// question, by the keys, the mouse or any pad. Its one value is saved with the match.

#include <cstdint>
#include <string_view>

#include "base/frame_input.h"
#include "base/vector_math.h"
#include "match/state_values.h"

namespace pemrok::graphics {
class IImage;
class IRender;
}  // namespace pemrok::graphics

namespace pemrok::baseball {

struct PauseMenu {
    // "Back to the title?" is asked; otherwise the menu shows its two choices.
    Flag askingToLeave = false;
};

enum class PauseStep : std::uint8_t { Stay, Resume, Leave };

// The choices' rectangles on the picture, for the mouse.
inline constexpr RectI kResumeChoice{110, 280, 310, 336};
inline constexpr RectI kLeaveChoice{330, 280, 530, 336};
inline constexpr RectI kYesChoice{160, 300, 310, 356};
inline constexpr RectI kNoChoice{330, 300, 480, 356};

// One paused frame. In the menu Esc, a pad's Start or B, or a click on "つづける"
// goes on (not while `waitingForPad`); Q, a pad's Y or a click on "タイトルへもどる"
// asks. Asked, Enter, Q, a pad's A or "はい" leaves; Esc, a pad's B or Start, or
// "いいえ" goes back to the menu.
PauseStep StepPauseMenu(PauseMenu& menu, const input::FrameInput& input, bool waitingForPad);

// The dimmed match, the word "ポーズ" from `sheet` (vscpu.png), the choices or the
// question, and `note` (why the match waits) under them when it is not empty.
void DrawPauseMenu(graphics::IRender& renderer, const PauseMenu& menu, graphics::IImage* sheet,
                   std::string_view note);

}  // namespace pemrok::baseball
