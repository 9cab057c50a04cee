#include "scenes/how_to_play.h"

#include "graphics/draw2d.h"
#include "scenes/how_to_play_layout.h"

namespace pemrok::scen {
namespace {

// The key sheet's rows of side 1's and side 2's caps.
constexpr std::int32_t kSide1Row = 32;
constexpr std::int32_t kSide2Row = 64;

}  // namespace

HowToPlayPage::HowToPlayPage(graphics::IRender* renderer, const char* keySheet) {
    page_ = renderer->LoadImage(kHowToPlayPagePath);
    keySheet_ = renderer->LoadImage(keySheet);
}

HowToPlayPage::~HowToPlayPage() = default;

bool HowToPlayPage::Update(const input::KeyMasks& keys) {
    if (!open_) return false;
    if (keys.pressed != 0) open_ = false;
    return true;
}

void HowToPlayPage::Draw(graphics::IRender& renderer) const {
    if (!open_) return;
    graphics::DrawImage(&renderer, page_.get(), {0, 0, 640, 480}, {0, 0, 640, 480});
    for (const HowToPlayKeyRow& row : kHowToPlayKeyRows) {
        for (std::int32_t i = 0; i < row.count; ++i) {
            const std::int32_t step = i * kHowToPlayCapStep;
            graphics::DrawCell(row.side1[i], kSide1Row, kHowToPlayCap, &renderer,
                               kHowToPlaySide1X + step, row.y, kHowToPlayCap, keySheet_.get());
            graphics::DrawCell(row.side2[i], kSide2Row, kHowToPlayCap, &renderer,
                               kHowToPlaySide2X + step, row.y, kHowToPlayCap, keySheet_.get());
        }
    }
    renderer.SetTexture(nullptr);
}

}  // namespace pemrok::scen
