#pragma once
// The result screen: final score, banner and a blinking result line over the result
// music. Any configured key returns to a new title.

#include <cstdint>

#include "base/frame_input.h"
#include "base/match_choice.h"
#include "scenes/scene.h"
#include "sound/owned_sound.h"
#include "sound/sound_kit.h"

namespace pemrok::baseball {
struct ScoreBoard;
}

namespace pemrok::scen {

class Winner : public game::SceneBase {
public:
    // Copies the final digits from the score board; result is 6, 7 or 8. Against the
    // computer (its side given) a win reads as the player's or the computer's. The
    // choice is handed on to the title.
    Winner(const game::SceneContext& context, const baseball::ScoreBoard& scoreBoard,
           std::int32_t result, std::int32_t computerSide = 0);
    ~Winner() override;

    void Load() override;
    void Update() override;
    void Draw() override;
    void Report(game::StateReport& report) const override;

    Color32 ResultColor() const { return resultColor_; }

private:
    const input::FrameInput* input_;
    sound::ISoundKit* sounds_;
    graphics::ImagePtr background_;
    graphics::ImagePtr digits_;
    graphics::ImagePtr resultImage_;
    graphics::ImagePtr banner_;
    graphics::ImagePtr computerLines_;
    std::int32_t computerSide_;
    game::MatchChoice* choice_;
    std::int32_t width_ = 640;
    std::int32_t height_ = 480;
    std::int32_t ones1_, tens1_, ones2_, tens2_;
    std::int32_t result_;
    Color32 resultColor_ = 0xFFFFFFAF;
    std::uint8_t resultFalling_ = 0;
    sound::OwnedSound music_;
    std::uint8_t musicStarted_ = 0;
};

}  // namespace pemrok::scen
