// The planner's state saved with the match: what it last saw, its plans and its
// generator, in one fixed order.

#include "ai/planner.h"

namespace pemrok::ai {
namespace {

// One list serves both directions, so writing and reading cannot differ in order. The baskets vary
// in number and are handled by the callers; batterReady is left out, as the planner reads it only
// from the current view.
template <class Io, class View>
void ViewFields(Io& io, View& v) {
    io(v.ball);
    io(v.ballPosition);
    io(v.batting);
    io(v.strikes);
    io(v.balls);
    io(v.outs);
    io(v.announcement);
    io(v.bases);
    io(v.inning);
    io(v.runs1);
    io(v.runs2);
    io(v.placement);
    io(v.changePending);
    io(v.pitcherX);
    io(v.stance);
}

}  // namespace

// Self is a const Planner when saving and a plain one when loading. The order is the saved format:
// a field moved or added here shifts what is read after it.
template <class Io, class Self>
void Planner::StateFields(Io& io, Self& p) {
    ViewFields(io, p.last_);
    io(p.haveLast_);
    io(p.cursorX_);
    io(p.cursorY_);
    io(p.plan_.slideTo);
    io(p.plan_.speed);
    io(p.plan_.throwDelay);
    io(p.plan_.place);
    io(p.plan_.steerDirection);
    io(p.plan_.steerStart);
    io(p.plan_.steerFrames);
    io(p.plan_.hideStart);
    io(p.plan_.hideFrames);
    io(p.heldFrames_);
    io(p.settledFrames_);
    io(p.sinceThrow_);
    io(p.flightFrames_);
    io(p.placing_.step);
    io(p.placing_.frames);
    io(p.placing_.basket);
    io(p.placing_.fromX);
    io(p.placing_.fromY);
    io(p.placing_.dx);
    io(p.placing_.dy);
    io(p.placing_.dragFrames);
    io(p.placing_.wheelFrame);
    io(p.placing_.notches);
    io(p.swing_.decided);
    io(p.swing_.swing);
    io(p.swing_.releaseLead);
    io(p.swing_.windFrames);
    io(p.swing_.winding);
    io(p.swing_.released);
    io(p.newBatter_);
    io(p.stanceFrames_);
    io(p.stanceBit_);
}

void Planner::SaveState(baseball::StateWriter& out) const {
    StateFields(out, *this);
    // The count goes first, so that LoadState knows how many points to read before the generator's
    // text.
    out(static_cast<std::uint32_t>(last_.baskets.size()));
    for (const baseball::ScreenPoint& point : last_.baskets) {
        out(point.x);
        out(point.y);
    }
    // Draws builds its distributions afresh for each call, so the engine's text is the whole
    // random state and a loaded planner continues with the same draws.
    out.Text(draws_.Text());
}

void Planner::LoadState(baseball::StateReader& in) {
    StateFields(in, *this);
    std::uint32_t baskets = 0;
    in(baskets);
    // Emptied first, since the points are appended.
    last_.baskets.clear();
    for (std::uint32_t i = 0; i < baskets; ++i) {
        baseball::ScreenPoint point;
        in(point.x);
        in(point.y);
        last_.baskets.push_back(point);
    }
    std::string text;
    in.Text(text);
    draws_.FromText(text);
}

}  // namespace pemrok::ai
