#pragma once
// The how-to-play page over the title: one screen of the aim, both sides' keys, the
// verdicts of the board, the baskets and a tip. Opened from the title; any key of
// the game's list closes it. The key caps are drawn from the key help's own sheet.

#include <cstdint>

#include "base/frame_input.h"
#include "graphics/render.h"

namespace pemrok::scen {

class HowToPlayPage {
public:
    // Loads the page and the key sheet; a missing picture throws.
    // `keySheet` is the key help sheet of the keyboard's layout.
    HowToPlayPage(graphics::IRender* renderer, const char* keySheet);
    ~HowToPlayPage();
    HowToPlayPage(const HowToPlayPage&) = delete;
    HowToPlayPage& operator=(const HowToPlayPage&) = delete;

    void Open() { open_ = true; }
    bool IsOpen() const { return open_; }
    // While open: a key pressed in this frame closes the page. True when the page
    // took the frame's keys (it was open), so that nothing behind it acts on them.
    bool Update(const input::KeyMasks& keys);
    // The page over the whole screen, nothing when closed.
    void Draw(graphics::IRender& renderer) const;

private:
    graphics::ImagePtr page_;
    graphics::ImagePtr keySheet_;
    bool open_ = false;
};

}  // namespace pemrok::scen
