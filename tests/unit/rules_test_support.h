#pragma once
// A whole match's worth of objects for the tests of the rules, the runners, the
// figures, the pitching and the baskets: a score board with recorded sounds, a small
// board, seven baskets of a small in-test model and the four figures.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field_test_support.h"
#include "geometry/rdx_reader.h"
#include "match/ball.h"
#include "match/baskets.h"
#include "match/bat.h"
#include "match/field_map.h"
#include "match/pitch_recorder.h"
#include "match/players.h"
#include "match/rules.h"
#include "match/runners.h"
#include "match/score_board.h"

namespace rules_test {

using namespace pemrok;
using namespace pemrok::baseball;

// The mask bit of a game key.
constexpr std::uint32_t Key(int bit) {
    return 1u << bit;
}

// A basket model in its own units (the baskets scale it by their size): a body quad,
// bone 0 unused, wings either side, the back behind and the pocket in front.
inline std::string BasketRdx(int bones = 5) {
    std::vector<Vector3> all{
        {0, 0, 0}, {-1.5f, 0.1f, 0}, {1.5f, 0.1f, 0}, {0, 0.1f, -0.5f}, {0, 0.1f, 0.5f}};
    all.resize(bones);
    return field_test::RdxText({field_test::Quad({-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}, {1, 0, 0})},
                               all);
}

// A box no ball of the tests comes near.
inline FieldArea FarArea() {
    FieldArea area;
    area.center = {0, -1000, 0};
    area.halfExtent = {1, 1, 1};
    area.axis[0] = {1, 0, 0};
    area.axis[1] = {0, 1, 0};
    area.axis[2] = {0, 0, 1};
    return area;
}

// An upright box of 10 x 10 around a point of the board.
inline FieldArea AreaAround(Vector3 centre) {
    FieldArea area = FarArea();
    area.center = centre;
    area.halfExtent = {5, 5, 5};
    return area;
}

// A count as the game reaches it: every lamp up to the count is lit.
inline void SetCount(ScoreBoard& board, int strikes, int balls, int outs = 0) {
    board.strikes = strikes;
    board.balls = balls;
    board.outs = outs;
    for (int k = 1; k < 3; ++k) board.strikeLamp[k] = k <= strikes ? 1 : 0;
    for (int k = 1; k < 4; ++k) board.ballLamp[k] = k <= balls ? 1 : 0;
    for (int k = 1; k < 3; ++k) board.outLamp[k] = k <= outs ? 1 : 0;
}

struct MatchBench {
    field_test::RecordingSoundKit sounds;
    PitchRecorder recorder;
    ScoreBoard board;
    Ball ball;
    RandomGenerator random;
    Bat bat;
    FieldMap map;
    BasketGroup baskets;
    PlayerGroup players;
    BattingSide battingSide = 2;
    HalfInning halfInning = 2;
    MatchResult result = kMatchRunning;

    MatchBench() : recorder(field_test::WriteTempFile("pitch_data.txt", "")) {
        board.Setup(nullptr, nullptr, nullptr, nullptr, nullptr, &sounds);
        map.Load(
            nullptr, nullptr, &sounds,
            field_test::WriteTempFile("board.RDX", field_test::RdxText(field_test::BoardObjects(),
                                                                       field_test::BoardBones()))
                .c_str());
        for (FieldArea& area : map.areas) area = FarArea();
        LoadModelFromText(baskets.model, BasketRdx(), "test basket");
        SetUpBaskets(baskets);
        LoadPlayerSounds(players, &sounds);
        SetUpPlayers(players, recorder);
        ResetRandom();
    }

    void Rules() {
        UpdateRules(ball, bat, battingSide, board, map, baskets, players, halfInning, result);
    }

    void PlaceBall(Vector3 position, BallState state, float speed) {
        ball.position = position;
        ball.sphere = {position, ball.radius};
        ball.state = state;
        ball.speed = speed;
    }

    // A pitched ball inside the judge box behind home plate.
    void BallAtJudgeBox() { PlaceBall({-0.587f, 1.0f, -110.0f}, kBallPitched, 1.2f); }

    void SetBases(bool first, bool second, bool third) {
        players.figures[0]->active = first;
        players.figures[1]->active = second;
        players.figures[2]->active = third;
    }

    std::vector<bool> Bases() const {
        return {players.figures[0]->active, players.figures[1]->active, players.figures[2]->active};
    }

    int Plays(const char* file) const { return sounds.Plays(file); }
};

}  // namespace rules_test
