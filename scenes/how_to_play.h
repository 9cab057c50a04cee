#pragma once
// The how-to-play pages over the title, for a player learning the game alone: the aim
// and how to start, batting, pitching, fielding and the pad's buttons. Pages turn with
// the arrow keys, the pad's D-pad or shoulders, the mouse on the page's arrows or its
// wheel; Esc, Q, Z, Enter, Space, the pad's B or Start, or the page's cross close them.
// Key caps are drawn from the key help's sheet of the keyboard's layout.

#include <array>
#include <cstdint>

#include "base/frame_input.h"
#include "graphics/render.h"
#include "scenes/state_report.h"

namespace pemrok::scen {

class HowToPlayPage {
public:
    // Loads the page sheet and the key sheet; a missing picture throws.
    // `keySheet` is the key help sheet of the keyboard's layout.
    HowToPlayPage(graphics::IRender* renderer, const char* keySheet);
    ~HowToPlayPage();
    HowToPlayPage(const HowToPlayPage&) = delete;
    HowToPlayPage& operator=(const HowToPlayPage&) = delete;

    // Opens at the first page.
    void Open();
    bool IsOpen() const { return open_; }
    // 0 … kHowToPlayPageCount - 1.
    std::int32_t Page() const { return page_; }
    // Turns or closes the pages by this frame's input. Call it every frame, open or
    // not: it follows the pads' buttons to see which went down. True when the page
    // took the frame's input (it was open), so that nothing behind it acts on it.
    bool Update(const input::FrameInput& input);
    // As above with the keys alone (no arrows, mouse or pads).
    bool Update(const input::KeyMasks& keys);
    // "how_to_play" always; "how_to_play_page" (from 1) only while open.
    void Report(game::StateReport& report) const;
    // The page over the whole screen, nothing when closed.
    void Draw(graphics::IRender& renderer) const;

private:
    graphics::ImagePtr sheet_;
    graphics::ImagePtr keySheet_;
    bool open_ = false;
    std::int32_t page_ = 0;
};

}  // namespace pemrok::scen
