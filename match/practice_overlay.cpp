/*
 * Draws the timing cue and the practice tallies as text on a translucent plate. The two tally
 * functions only choose the items and share DrawLines, which fills the plate first so that the
 * text lands on top of it. The cue picks its own colour and rectangle for each call.
 */
#include "match/practice_overlay.h"

#include <string>

#include "graphics/draw2d.h"

namespace pemrok::baseball {
namespace {

constexpr Color32 kPlate = 0xB0000000;
constexpr Color32 kText = 0xFFFFFFFF;
constexpr Color32 kHeading = 0xFFFFFF80;
constexpr std::int32_t kLineHeight = 22;

std::string Item(const char* name, std::int32_t value) {
    return std::string(name) + " " + std::to_string(value);
}

void DrawLines(graphics::IRender& renderer, const char* heading,
               std::initializer_list<std::string> lines) {
    graphics::FillRect(&renderer, kPlate, kTallyRect);
    std::int32_t y = kTallyRect.top + 4;
    renderer.DrawText(kTallyRect.left + 8, y, heading, kHeading);
    for (const std::string& line : lines) {
        y += kLineHeight;
        renderer.DrawText(kTallyRect.left + 8, y, line.c_str(), kText);
    }
}

}  // namespace

void DrawSwingCue(graphics::IRender& renderer, const SwingCue& cue, bool following) {
    const std::string text = SwingCueText(cue);
    // Leaves before the plate is drawn, so no empty box shows.
    if (text.empty()) return;
    // Red for early, blue for late, green on time, grey without a swing to judge.
    Color32 colour = 0xFFC0C0C0;
    if (cue.call == SwingCall::Early) colour = 0xFFFF8060;
    if (cue.call == SwingCall::Late) colour = 0xFF70A0FF;
    if (cue.call == SwingCall::OnTime) colour = 0xFF80FF80;
    const RectI& rect = following ? kSwingCueFollowRect : kSwingCueRect;
    graphics::FillRect(&renderer, kPlate, rect);
    // Roughly centred: the cue's text is at most six wide characters.
    renderer.DrawText(rect.left + 16, rect.top + 5, ("タイミング　" + text).c_str(), colour);
}

void DrawBattingTally(graphics::IRender& renderer, const PracticeTally& t) {
    DrawLines(renderer, "バッティング練習",
              {Item("投球", t.pitches) + "　" + Item("当たり", t.contacts) + "　" +
                   Item("アウト", t.outs),
               Item("単打", t.singles) + "　" + Item("二塁打", t.doubles) + "　" +
                   Item("三塁打", t.triples),
               Item("本塁打", t.homeRuns) + "　" + Item("ファウル", t.fouls),
               Item("連続ヒット", t.streak) + "　" + Item("最高", t.bestStreak)});
}

// Hits() already includes home runs, so two singles and a home run read as 3 hits and 1 home run.
void DrawPitchingTally(graphics::IRender& renderer, const PracticeTally& t) {
    DrawLines(
        renderer, "ピッチング練習",
        {Item("投球", t.pitches) + "　" + Item("ストライク", t.strikes),
         Item("ボール", t.balls) + "　" + Item("ファウル", t.fouls),
         Item("ヒット", t.Hits()) + "　" + Item("本塁打", t.homeRuns), Item("アウト", t.outs)});
}

}  // namespace pemrok::baseball
