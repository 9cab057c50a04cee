#pragma once
// Counts what happens in a match from the frames' state: balls in play by outcome,
// strikeouts, walks, pitches, the result, and the longest play from contact to a
// dead ball. Reads the state report, and the match scene only to tell a catch and
// an infield out from other outs.

#include <cstdint>
#include <string>

#include "scenes/scene.h"
#include "scenes/state_report.h"

namespace autoplay {

struct MatchTotals {
    std::int64_t single = 0, doubles = 0, triple = 0, homeRun = 0;
    std::int64_t outArea = 0, caught = 0, infieldOut = 0, foul = 0;
    std::int64_t other = 0;  // a batted ball taken back without a judgement
    std::int64_t strikeouts = 0, walks = 0, pitches = 0;
    std::int64_t frames = 0;
    std::int64_t longestPlay = 0;  // frames from contact to the dead ball
    std::int32_t result = 0;
    std::int32_t runs1 = 0, runs2 = 0;
    std::int32_t innings = 0;
};

class MatchTally {
public:
    // After each frame's update.
    void Observe(std::int64_t frame, const pemrok::game::StateReport& report,
                 const pemrok::game::SceneBase* scene);

    // The match has ended with a result and the title is showing again.
    bool BackOnTitle() const { return backOnTitle_; }
    const MatchTotals& Totals() const { return totals_; }
    // {"result":7,"runs1":2,...} in a fixed order.
    std::string ToJson() const;

private:
    void EndPlay(std::int64_t frame, std::int32_t ball, std::int32_t announcement);

    MatchTotals totals_;
    bool inMatch_ = false;
    std::int32_t lastBall_ = 0;
    std::int32_t lastOuts_ = 0;
    bool lastChange_ = false;
    std::int32_t lastAnnouncement_ = 0;
    bool inPlay_ = false;
    std::int64_t contactFrame_ = 0;
    // The last frame of a play in flight: whether a basket held the ball and whether it
    // lay still in the infield (the out is counted a frame later).
    bool heldByBasket_ = false;
    bool restingInInfield_ = false;
    bool hitToResolve_ = false;  // a hit whose bases show its kind in the next frame
    bool resultSeen_ = false;
    bool backOnTitle_ = false;
};

}  // namespace autoplay
