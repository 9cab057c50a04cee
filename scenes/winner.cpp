/*
 * Shows the final score and a pulsing result line over looping music until a key or pad button
 * leads to a new title. The constructor stores both scores as digits and loads the pictures and
 * music. The first Update after Load starts the music, and each Update moves the result line's
 * alpha. Draw only reads that state, so the pulse keeps the pace of Update.
 */
#include "scenes/winner.h"

#include "graphics/draw2d.h"
#include "match/score_board.h"
#include "scenes/fade.h"
#include "scenes/title.h"

namespace pemrok::scen {
namespace {

// Digit n of the large digit row.
RectI DigitCell(std::int32_t n) {
    // The cells are 64 pixels square: n = 3 reads x 192 to 256.
    return {64 * n, 64, 64 * n + 64, 128};
}

}  // namespace

// The scores are kept as digits, so the board need not outlive this call: 12 runs give tens 1 and
// ones 2, and 7 runs give a tens digit of 0, which is drawn too.
Winner::Winner(const game::SceneContext& context, const baseball::ScoreBoard& scoreBoard,
               std::int32_t result, std::int32_t computerSide)
    : SceneBase(context.renderer),
      input_(context.input),
      sounds_(context.sounds),
      computerSide_(computerSide),
      choice_(context.choice),
      width_(context.width),
      height_(context.height),
      ones1_(scoreBoard.runs1 % 10),
      tens1_(scoreBoard.runs1 / 10),
      ones2_(scoreBoard.runs2 % 10),
      tens2_(scoreBoard.runs2 / 10),
      result_(result) {
    background_ = renderer->LoadImage("data/graphic/winnerbg.png");
    digits_ = renderer->LoadImage("data/graphic/score.png");
    resultImage_ = renderer->LoadImage("data/graphic/result.png");
    banner_ = renderer->LoadImage("data/graphic/winner.png");
    // Stays null in a match without a computer, which Draw tests before choosing the wording.
    if (computerSide_ != 0) computerLines_ = renderer->LoadImage("data/graphic/vscpu.png");
    music_ = sound::OwnedSound::Load(sounds_, "data/bgm/winner.wav", 3);
}

Winner::~Winner() = default;

void Winner::Load() {
    musicStarted_ = 0;
}

void Winner::Update() {
    if (!musicStarted_) {
        sounds_->Play(music_.get(), sound::kPlayLoop, 1);
        musicStarted_ = 1;
    }

    // The alpha moves by 0.02 an update, roughly fifty updates from one end to the other, and
    // turns round on reaching an end. Between updates it is kept only in the packed colour.
    ColorF c = ArgbToColor(resultColor_);
    if (resultFalling_ == 0) {
        c.a += 0.02f;
        if (c.a >= 1.0f) resultFalling_ = 1;
    } else {
        c.a -= 0.02f;
        if (c.a <= 0.0f) resultFalling_ = 0;
    }
    resultColor_ = ColorToArgb(c);

    // Held keys count, not just fresh presses. The loop is stopped here, ahead of the fades,
    // instead of sounding until music_ is released.
    if (input_->keys.held != 0 || input_->padButtonHeld) {
        sounds_->Stop(music_.get());
        game::ChangeScene(*manager,
                          std::make_unique<Title>(game::SceneContext{renderer, sounds_, input_,
                                                                     choice_, width_, height_}),
                          std::make_unique<game::FadeOut>(renderer, 0xFFFFFF, 0.03f),
                          std::make_unique<game::FadeIn>(renderer, 0xFFFFFF, 0.03f));
    }
}

void Winner::Draw() {
    using graphics::DrawImage;
    DrawImage(renderer, background_.get(), {0, 0, 640, 480}, {0, 0, 512, 256});
    // Each tens digit overlaps its ones digit and is drawn after it.
    DrawImage(renderer, digits_.get(), {230, 160, 294, 224}, DigitCell(ones1_));
    DrawImage(renderer, digits_.get(), {200, 160, 264, 224}, DigitCell(tens1_));
    DrawImage(renderer, digits_.get(), {280, 160, 344, 224}, {0, 128, 64, 192});
    DrawImage(renderer, digits_.get(), {352, 160, 416, 224}, DigitCell(ones2_));
    DrawImage(renderer, digits_.get(), {322, 160, 386, 224}, DigitCell(tens2_));
    // The sides' names beside their runs: against the computer "あなた" and "CPU" on
    // wider tags reaching outwards.
    if (computerSide_ == 1 || computerSide_ == 2) {
        const RectI player{96, 224, 160, 256};
        const RectI computer{160, 224, 224, 256};
        DrawImage(renderer, digits_.get(), {144, 176, 208, 208},
                  computerSide_ == 1 ? computer : player);
        DrawImage(renderer, digits_.get(), {424, 176, 488, 208},
                  computerSide_ == 2 ? computer : player);
    } else {
        DrawImage(renderer, digits_.get(), {160, 176, 208, 208}, {0, 224, 48, 256});
        DrawImage(renderer, digits_.get(), {424, 176, 472, 208}, {48, 224, 96, 256});
    }
    DrawImage(renderer, banner_.get(), {60, 20, 572, 148}, {0, 0, 512, 128});
    DrawImage(renderer, banner_.get(), {190, 390, 446, 454}, {0, 128, 256, 192});
    // 6 is a win for side 1 and 7 for side 2; 8 names no winner and takes the numbered picture
    // even against the computer.
    const bool sideWon = result_ == 6 || result_ == 7;
    if (computerLines_.get() != nullptr && sideWon) {
        // "You win!" or "The computer wins" instead of the side's number.
        const std::int32_t winnerSide = result_ == 6 ? 1 : 2;
        // With the computer on side 2, result 7 gives column 256, the computer's line, and result
        // 6 gives column 0, the player's.
        const std::int32_t column = winnerSide == computerSide_ ? 256 : 0;
        graphics::DrawImageTinted(renderer, computerLines_.get(), {188, 240, 444, 368},
                                  {column, 128, column + 256, 256}, resultColor_);
    } else {
        // Each result has a row 128 pixels high: 6 reads y 768 to 896.
        graphics::DrawImageTinted(renderer, resultImage_.get(), {188, 240, 444, 368},
                                  {0, 128 * result_, 256, 128 * result_ + 128}, resultColor_);
    }
}

void Winner::Report(game::StateReport& report) const {
    report.AddString("scene", "winner");
    report.AddInt("result", result_);
    report.AddInt("result_alpha", resultColor_ >> 24);
    if (computerSide_ != 0) report.AddInt("cpu_side", computerSide_);
}

}  // namespace pemrok::scen
