#include "match/runners.h"

#include "match/ball.h"
#include "match/field_map.h"
#include "match/players.h"
#include "match/rules.h"
#include "match/score_board.h"

namespace pemrok::baseball {

namespace {

void SetBase(PlayerGroup& group, std::size_t base, bool occupied) {
    if (base < group.figures.size() && base <= kThirdBaseRunner) {
        group.figures[base]->active = occupied;
    }
}

// The play brings in `runs`; the ball is dead.
void Score(ScoreBoard& board, Ball& ball, std::int32_t runs) {
    if (runs >= 1) {
        board.runsPending = true;
    }
    if (runs > 1) {
        board.playRuns = runs;
    }
    ball.state = kBallDead;
}

struct Bases {
    bool first, second, third;
};

Bases Occupancy(const PlayerGroup& group) {
    return {BaseOccupied(group, 0), BaseOccupied(group, 1), BaseOccupied(group, 2)};
}

void Rewrite(PlayerGroup& group, Bases bases) {
    SetBase(group, 0, bases.first);
    SetBase(group, 1, bases.second);
    SetBase(group, 2, bases.third);
}

}  // namespace

bool BaseOccupied(const PlayerGroup& group, std::size_t base) {
    return base <= kThirdBaseRunner && base < group.figures.size() && group.figures[base]->active;
}

void JudgeStep(PlayerGroup& group, ScoreBoard& board, Ball& ball) {
    if (board.walkPending) {
        const Bases old = Occupancy(group);
        if (old.first && old.second && old.third) {
            // The runner on third is forced home.
            board.runsPending = true;
        }
        if (!old.first) {
            SetBase(group, 0, true);
        } else {
            ForceAdvance(group, 1, true);
        }
        board.walkPending = false;
        return;
    }
    // Hits are given only to a ball still in play: a judgement left pending once the
    // ball is dead belongs to a play that already has its verdict.
    if (ball.state != kBallBatted) {
        return;
    }
    if (board.singlePending) {
        // A basket reports a single for any ball lying still beside it; it stands only
        // when the call on the screen is a hit (not an out of a caught ball or of one
        // at rest in the infield). The rules clear it when the ball is back in hand.
        if (board.announcement == kAnnounceHit) {
            AdvanceSingle(group, ball, board);
            board.singlePending = false;
            board.clearCountOnNextPitch = true;
            PlayCrowdSound(group, group.applauseSound);
        }
        return;
    }
    if (board.extraBasePending != 0) {
        // The bases called are the bases given, wherever the ball has rolled since.
        switch (board.extraBasePending) {
            case kAreaDouble:
                AdvanceDouble(group, ball, board);
                break;
            case kAreaTriple:
                AdvanceTriple(group, ball, board);
                break;
            default:
                AdvanceHomeRun(group, ball, board);
                break;
        }
        board.extraBasePending = 0;
        board.clearCountOnNextPitch = true;
    }
}

void AdvanceSingle(PlayerGroup& group, Ball& ball, ScoreBoard& board) {
    const Bases old = Occupancy(group);
    Rewrite(group, {true, old.first, old.second});
    Score(board, ball, old.third ? 1 : 0);
}

void AdvanceDouble(PlayerGroup& group, Ball& ball, ScoreBoard& board) {
    const Bases old = Occupancy(group);
    Rewrite(group, {false, true, old.first});
    Score(board, ball, (old.second ? 1 : 0) + (old.third ? 1 : 0));
}

void AdvanceTriple(PlayerGroup& group, Ball& ball, ScoreBoard& board) {
    const Bases old = Occupancy(group);
    Rewrite(group, {false, false, true});
    Score(board, ball, (old.first ? 1 : 0) + (old.second ? 1 : 0) + (old.third ? 1 : 0));
}

void AdvanceHomeRun(PlayerGroup& group, Ball& ball, ScoreBoard& board) {
    const Bases old = Occupancy(group);
    Rewrite(group, {false, false, false});
    Score(board, ball, (old.first ? 1 : 0) + (old.second ? 1 : 0) + (old.third ? 1 : 0) + 1);
    PlayCrowdSound(group, group.cheerSound);
}

bool ForceAdvance(PlayerGroup& group, std::size_t depth, bool value) {
    if (depth > kThirdBaseRunner || depth >= group.figures.size()) {
        return false;
    }
    if (!group.figures[depth]->active) {
        group.figures[depth]->active = value;
        return true;
    }
    if (depth < kThirdBaseRunner) {
        return ForceAdvance(group, depth + 1, value);
    }
    return false;
}

void ClearBases(PlayerGroup& group) {
    Rewrite(group, {false, false, false});
}

void ComputeBaseCode(PlayerGroup& group) {
    const Bases b = Occupancy(group);
    if (b.third) {
        group.baseCode = b.first && b.second ? 7 : b.second ? 6 : b.first ? 5 : 3;
    } else if (b.second) {
        group.baseCode = b.first ? 4 : 2;
    } else {
        group.baseCode = b.first ? 1 : 0;
    }
}

}  // namespace pemrok::baseball
