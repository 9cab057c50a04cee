#pragma once
// A practice session's rules over the match's: every pitch stands alone, so the
// count, the outs and the runners are taken off the board once a pitch has had its
// call (no strike-out, walk or change of sides ever comes and the session never
// ends), and what each pitch came to is added to a tally. Plain data, saved with
// the match.

#include <cstdint>

namespace pemrok::baseball {

struct Ball;
struct ScoreBoard;
struct PlayerGroup;

struct PracticeTally {
    std::int32_t pitches = 0;
    std::int32_t contacts = 0;  // pitches the bat met
    std::int32_t singles = 0;
    std::int32_t doubles = 0;
    std::int32_t triples = 0;
    std::int32_t homeRuns = 0;
    std::int32_t fouls = 0;
    std::int32_t outs = 0;
    std::int32_t strikes = 0;  // called or swung at and missed (a foul is a foul)
    std::int32_t balls = 0;
    // Hits in a row, this run and the best.
    std::int32_t streak = 0;
    std::int32_t bestStreak = 0;
    // The ball's state and the announcement after the last frame, to see changes.
    std::int32_t lastBall = 0;
    std::int32_t lastAnnouncement = 0;

    std::int32_t Hits() const { return singles + doubles + triples + homeRuns; }
};

// One frame, after the rules' step: counts the frame's outcome and clears the board.
void StepPractice(PracticeTally& tally, ScoreBoard& board, PlayerGroup& players, const Ball& ball);

}  // namespace pemrok::baseball
