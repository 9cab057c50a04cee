/*
 * Draws the score board over the match view from the board's values, changing none of them. A
 * lamp, a digit, the inning or the announcement is multiplied by a cell size to find its picture
 * in a sheet, so the order of the cells in the sheets must match those values. DrawScoreBoard
 * calls the parts from back to front, and only the lamps move with the batter's stance.
 */
#include "match/score_board_overlay.h"

#include <cstdint>

#include "graphics/draw2d.h"
#include "graphics/render.h"
#include "match/bat.h"
#include "match/score_board.h"

namespace pemrok::baseball {
namespace {

constexpr std::int32_t kCell = 32;

// The cell at (sx, sy) of a sheet of 32 x 32 cells onto (dx, dy).
void DrawSmallCell(graphics::IRender& renderer, graphics::IImage* image, std::int32_t sx,
                   std::int32_t sy, std::int32_t dx, std::int32_t dy) {
    graphics::DrawImage(&renderer, image, {dx, dy, dx + kCell, dy + kCell},
                        {sx, sy, sx + kCell, sy + kCell});
}

// Shows two strikes, three balls and two outs; element 0 of each lamp array is not drawn. The
// value picks the cell: a lamp of 1 takes x = 32 for a strike, 64 for a ball and 96 for an out. s
// shifts the whole panel sideways.
void DrawLamps(graphics::IRender& renderer, const ScoreBoard& board, std::int32_t s) {
    graphics::IImage* image = board.countImage.get();
    // An unlit lamp of any kind is the cell at x = 0.
    DrawSmallCell(renderer, image, 32 * board.strikeLamp[1], 0, 510 + s, 370);
    DrawSmallCell(renderer, image, 32 * board.strikeLamp[2], 0, 540 + s, 370);
    DrawSmallCell(renderer, image, 64 * board.ballLamp[1], 0, 510 + s, 400);
    DrawSmallCell(renderer, image, 64 * board.ballLamp[2], 0, 540 + s, 400);
    DrawSmallCell(renderer, image, 64 * board.ballLamp[3], 0, 570 + s, 400);
    DrawSmallCell(renderer, image, 96 * board.outLamp[1], 0, 510 + s, 430);
    DrawSmallCell(renderer, image, 96 * board.outLamp[2], 0, 540 + s, 430);
}

// Each side's name over its runs: 1P and 2P, or against the computer "あなた" and
// "CPU" on wider tags over the same runs.
void DrawNames(graphics::IRender& renderer, const ScoreBoard& board, std::int32_t computerSide) {
    graphics::IImage* image = board.scoreImage.get();
    if (computerSide != 1 && computerSide != 2) {
        graphics::DrawImage(&renderer, image, {248, 44, 280, 60}, {0, 192, 32, 208});
        graphics::DrawImage(&renderer, image, {330, 44, 362, 60}, {32, 192, 64, 208});
        return;
    }
    // These tags are 48 wide instead of 32 and start 8 further left, which keeps them centred
    // where 1P and 2P stand: 240 to 288 and 248 to 280 both have their middle at 264.
    const RectI player{64, 192, 112, 208};
    const RectI computer{112, 192, 160, 208};
    graphics::DrawImage(&renderer, image, {240, 44, 288, 60},
                        computerSide == 1 ? computer : player);
    graphics::DrawImage(&renderer, image, {322, 44, 370, 60},
                        computerSide == 2 ? computer : player);
}

// Works from the split digits, not from runs1 and runs2, so a change of the runs shows only once
// the digits are split again. With 12 runs for side 1, ones1 = 2 takes the cell at x = 64 and
// tens1 = 1 the one at x = 32.
void DrawRuns(graphics::IRender& renderer, const ScoreBoard& board) {
    graphics::IImage* image = board.scoreImage.get();
    // The tens digit is drawn even when it is 0, over the ones digit's left half.
    DrawSmallCell(renderer, image, 32 * board.ones1, 0, 256, 62);
    DrawSmallCell(renderer, image, 32 * board.tens1, 0, 240, 62);
    DrawSmallCell(renderer, image, 0, 32, 291, 62);
    DrawSmallCell(renderer, image, 32 * board.ones2, 0, 338, 62);
    DrawSmallCell(renderer, image, 32 * board.tens2, 0, 322, 62);
    // The mark goes under the runs of the side at bat; a value other than 1 counts as side 2, as
    // it does for the side picture below.
    if (board.shownBattingSide == 1) {
        DrawSmallCell(renderer, image, 32, 32, 248, 80);
    } else {
        DrawSmallCell(renderer, image, 32, 32, 332, 80);
    }
}

void DrawSideAndInning(graphics::IRender& renderer, const ScoreBoard& board) {
    graphics::IImage* image = board.sideImage.get();
    DrawSmallCell(renderer, image, board.shownBattingSide == 1 ? 32 : 64, 32, 290, 38);
    // The inning digits start at the fourth cell of the row: inning 1 is cell 3, at x = 96.
    DrawSmallCell(renderer, image, (board.inning + 2) * kCell, 0, 270, 5);
    DrawSmallCell(renderer, image, 0, 0, 300, 5);
}

void DrawAnnouncement(graphics::IRender& renderer, const ScoreBoard& board) {
    const std::int32_t a = board.announcement;
    // Each announcement has a band 128 high at 128 times its value, so a hit (1) is read from y =
    // 128 and a foul (4) from y = 512. Renumbering the enum would show the wrong words.
    if (a >= kAnnounceHit && a <= kAnnounceFoul) {
        graphics::DrawImageTinted(&renderer, board.resultImage.get(), {180, 130, 436, 258},
                                  {0, 128 * a, 256, 128 * a + 128}, board.resultColour);
    } else if (a == kAnnounceHomeRun) {
        // The home run is the next band, 5 * 128 = 640. It follows bannerX instead of standing
        // still, and is drawn in plain white, so resultColour has no effect on it.
        graphics::DrawImageTinted(&renderer, board.resultImage.get(),
                                  {board.bannerX, 130, board.bannerX + 256, 258},
                                  {0, 640, 256, 768}, 0xFFFFFFFF);
    }
}

}  // namespace

void DrawScoreBoard(const Bat& bat, graphics::IRender& renderer, const ScoreBoard& board,
                    std::int32_t computerSide) {
    // In stance 2 the lamps move from the right edge to the left: the first column goes from x =
    // 510 to 20.
    const std::int32_t s = bat.stance == 2 ? -490 : 0;
    DrawLamps(renderer, board, s);
    DrawRuns(renderer, board);
    DrawNames(renderer, board, computerSide);
    DrawSideAndInning(renderer, board);
    // Once the match is over no change of sides is shown, even if one is still pending.
    if (board.changePending && !board.gameOver) {
        graphics::DrawImageTinted(&renderer, board.changeImage.get(), {180, 130, 436, 386},
                                  {0, 0, 256, 256}, board.changeColour);
    }
    // Comes last because its place overlaps the top half of the change picture.
    DrawAnnouncement(renderer, board);
}

}  // namespace pemrok::baseball
