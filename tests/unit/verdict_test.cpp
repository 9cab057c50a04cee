// One call for every batted ball: each way a play can end, run frame by frame in the
// match's update order, shows exactly one call, plays only that call's sounds and
// gives one advance or one out, however the ball goes on rolling afterwards.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "match/runner.h"
#include "rules_test_support.h"

namespace rules_test {
namespace {

constexpr const char* kHitSound = "data/se/hit.wav";
constexpr const char* kOutSound = "data/se/out.wav";
constexpr const char* kHomeRunSound = "data/se/homerun.wav";
constexpr const char* kFoulSound = "data/se/foul.wav";
constexpr const char* kApplause = "data/se/hakusyu.mp3";
constexpr const char* kCheer = "data/se/gaya.mp3";

// The match's frame without the camera, the dome, the stadium and the bat (the ball
// is well past it), over the small board of the tests.
struct VerdictBench : MatchBench {
    input::KeyMasks keys;
    std::vector<int> calls;  // each call shown, in order

    // One frame of the figures with the ball in hand stands the runners' boxes where
    // the match has them.
    VerdictBench() { UpdatePlayers(players, keys, map, ball, board, battingSide); }

    void Frame() {
        UpdateBaskets(baskets, board, ball, random);
        map.CallPitch(ball, bat, board);
        map.ResolveContacts(nullptr, nullptr, &board, &ball);
        ball.Update(keys, battingSide);
        UpdatePlayers(players, keys, map, ball, board, battingSide);
        Rules();
        if (board.announcement != kAnnounceNothing &&
            (calls.empty() || calls.back() != board.announcement)) {
            calls.push_back(board.announcement);
        }
    }

    // Frames until the ball is dead, then some more: a second verdict came two
    // frames after the first one.
    void PlayOut() {
        for (int i = 0; i < 600 && ball.state == kBallBatted; ++i) Frame();
        for (int i = 0; i < 20; ++i) Frame();
    }

    void Roll(Vector3 at, float speed, Vector3 direction) {
        PlaceBall(at, kBallBatted, speed);
        ball.direction = direction;
    }

    // An area of this code as a box around a point (the first row with the code).
    void AreaAt(int code, Vector3 centre, Vector3 halfExtent = {5, 5, 5}) {
        for (int k = 0; k < kFieldAreaCount; ++k) {
            if (kFieldAreaTable[k].code == code) {
                map.areas[k] = AreaAround(centre);
                map.areas[k].halfExtent = halfExtent;
                return;
            }
        }
    }

    const OrientedBox& RunnerBox(int base) const {
        return static_cast<const Runner&>(*players.figures[base]).box;
    }

    // Every play of a sound counts: a call judged once for each basket in the same
    // frame must still sound once.
    std::multiset<std::string> SoundsPlayed() const {
        return {sounds.played.begin(), sounds.played.end()};
    }
};

constexpr Vector3 kOutfield{0, 1.6f, 40};
constexpr Vector3 kAlongZ{0, 0, 1};
// Behind the small board's foul plane x = 30, rolling out towards it, at the height
// a rolling ball has between frames (so the ground's friction acts at once).
constexpr Vector3 kBehindFoulLine{40, 1.4432f, 0};
constexpr Vector3 kAlongX{1, 0, 0};
// The basket of the outfield the catches use.
constexpr int kCatcher = 5;

Vector3 Unit(Vector3 v) {
    return Vec3Normalize(v);
}

Vector3 TowardsBody(const Basket& basket) {
    const Vector3 d = basket.bodyBox.center - basket.pocketBox.center;
    return Unit({d.x, 0, d.z});
}

// Where the ball stands `d` in front of the basket's body, on the pocket's side.
Vector3 InFrontOfBasket(const Basket& basket, float d) {
    const OrientedBox& body = basket.bodyBox;
    const Vector3 towardsPocket = TowardsBody(basket) * -1.0f;
    Vector3 at = body.center + towardsPocket * d;
    at.y = 1.6f;
    return at;
}

// The ways a play is set going: where the ball is, how fast it rolls, what lies there.
void SingleStrip(VerdictBench& m) {
    m.AreaAt(kAreaSingle, kOutfield);
    m.Roll(kOutfield, 0.5f, kAlongZ);
}
void DoubleStrip(VerdictBench& m) {
    m.AreaAt(kAreaDouble, kOutfield);
    m.Roll(kOutfield, 0.5f, kAlongZ);
}
void TripleStrip(VerdictBench& m) {
    m.AreaAt(kAreaTriple, kOutfield);
    m.Roll(kOutfield, 0.5f, kAlongZ);
}
void HomeRunStrip(VerdictBench& m) {
    m.AreaAt(kAreaHomeRun, kOutfield);
    m.Roll(kOutfield, 0.5f, kAlongZ);
}
// Called a double on reaching a narrow strip, gone past it by the judge step.
void DoubleStripLeftBehind(VerdictBench& m) {
    m.AreaAt(kAreaDouble, kOutfield, {5, 5, 0.5f});
    m.Roll({0, 1.6f, 38}, 2.4f, kAlongZ);
}
void OutStrip(VerdictBench& m) {
    m.AreaAt(kAreaOut, kOutfield);
    m.Roll(kOutfield, 0.5f, kAlongZ);
}
void StopsInTheOutfield(VerdictBench& m) {
    m.Roll(kOutfield, 0.005f, kAlongZ);
}
void StopsInTheInfield(VerdictBench& m) {
    m.Roll({1, 1.6f, -75}, 0.005f, kAlongZ);
}
// The bot's match with seed 1, frames 32,332 to 32,336: the last step of a roll into
// the infield with runners on first and second.
void BotSeed1Frame32332(VerdictBench& m) {
    m.Roll({-2.70131874f, 1.44319999f, -63.3652802f}, 0.00897747278f,
           Unit({0.00038266f, 0, 0.0089683f}));
}
void Caught(VerdictBench& m) {
    const Basket& b = *m.baskets.baskets[kCatcher];
    m.Roll(InFrontOfBasket(b, 1.3f), 0.5f, TowardsBody(b));
}
// Called a single as it reaches a strip at the basket, in the pocket the next frame.
void CaughtAfterItsCall(VerdictBench& m) {
    const Basket& b = *m.baskets.baskets[kCatcher];
    m.AreaAt(kAreaSingle, b.bodyBox.center, {0.1f, 5, 0.1f});
    m.Roll(InFrontOfBasket(b, 3.7f), 1.2f, TowardsBody(b));
}
void Foul(VerdictBench& m) {
    m.Roll(kBehindFoulLine, 0.005f, kAlongX);
}
// Called in a strip by the line, it stops behind the line the next frame.
void OutStripThenBehindTheFoulLine(VerdictBench& m) {
    m.AreaAt(kAreaOut, kBehindFoulLine);
    m.Roll(kBehindFoulLine, 0.015f, kAlongX);
}
void SingleStripThenBehindTheFoulLine(VerdictBench& m) {
    m.AreaAt(kAreaSingle, kBehindFoulLine);
    m.Roll(kBehindFoulLine, 0.015f, kAlongX);
}
void RunnerStruck(VerdictBench& m) {
    const OrientedBox& box = m.RunnerBox(1);
    m.Roll(box.center + box.axis[2] * (box.halfExtent.z + 1.2f), 0.2f, box.axis[2] * -1.0f);
}
// Stops against the face of the runner its single puts on second.
void StopsWhereItsSinglePutsARunner(VerdictBench& m) {
    m.board.infieldSphere = {{0, -1000, 0}, 1};
    const OrientedBox& box = m.RunnerBox(1);
    m.Roll(box.center + box.axis[2] * (box.halfExtent.z + 1.0f), 0.005f, box.axis[2]);
}

struct VerdictCase {
    const char* name;
    const char* basesBefore;
    void (*setUp)(VerdictBench&);
    int call;            // the one call shown
    const char* sounds;  // every sound of the play, each play once: hit out home_run foul
                         // applause cheer
    int outs;
    const char* basesAfter;
    int runs;
    int strikes;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

std::multiset<std::string> SoundFiles(const std::string& names) {
    const std::map<std::string, std::string> files = {
        {"hit", kHitSound},   {"out", kOutSound},      {"home_run", kHomeRunSound},
        {"foul", kFoulSound}, {"applause", kApplause}, {"cheer", kCheer}};
    std::multiset<std::string> result;
    std::istringstream words(names);
    for (std::string word; words >> word;) result.insert(files.at(word));
    return result;
}

class VerdictTable : public testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTable, OneCallItsSoundsAndOneAdvance) {
    const VerdictCase& c = GetParam();
    VerdictBench m;
    m.SetBases(c.basesBefore[0] == '1', c.basesBefore[1] == '2', c.basesBefore[2] == '3');
    c.setUp(m);
    m.PlayOut();
    EXPECT_EQ(m.ball.state, kBallDead);
    EXPECT_EQ(m.calls, std::vector<int>{c.call});
    EXPECT_EQ(m.SoundsPlayed(), SoundFiles(c.sounds));
    EXPECT_EQ(m.board.outs, c.outs);
    const std::string bases = {m.players.figures[0]->active ? '1' : '-',
                               m.players.figures[1]->active ? '2' : '-',
                               m.players.figures[2]->active ? '3' : '-'};
    EXPECT_EQ(bases, c.basesAfter);
    EXPECT_EQ(m.board.runs2, c.runs);
    EXPECT_EQ(m.board.strikes, c.strikes);
}

constexpr int kHit = kAnnounceHit, kOut = kAnnounceOut, kHomeRun = kAnnounceHomeRun,
              kFoul = kAnnounceFoul;

INSTANTIATE_TEST_SUITE_P(
    Plays, VerdictTable,
    testing::Values(
        VerdictCase{"single_strip", "1--", SingleStrip, kHit, "hit applause", 0, "12-", 0, 0},
        VerdictCase{"double_strip", "1--", DoubleStrip, kHit, "hit", 0, "-23", 0, 0},
        VerdictCase{"triple_strip", "1--", TripleStrip, kHit, "hit", 0, "--3", 1, 0},
        VerdictCase{"home_run_strip", "1--", HomeRunStrip, kHomeRun, "home_run cheer", 0, "---", 2,
                    0},
        VerdictCase{"double_strip_left_behind", "1--", DoubleStripLeftBehind, kHit, "hit", 0, "-23",
                    0, 0},
        VerdictCase{"out_strip", "1--", OutStrip, kOut, "out", 1, "1--", 0, 0},
        VerdictCase{"stops_in_the_outfield", "1--", StopsInTheOutfield, kHit, "hit applause", 0,
                    "12-", 0, 0},
        VerdictCase{"stops_in_the_infield", "1--", StopsInTheInfield, kOut, "out", 1, "1--", 0, 0},
        VerdictCase{"bot_seed_1_frame_32332", "12-", BotSeed1Frame32332, kOut, "out", 1, "12-", 0,
                    0},
        VerdictCase{"caught", "1--", Caught, kOut, "out", 1, "1--", 0, 0},
        VerdictCase{"caught_after_its_call", "1--", CaughtAfterItsCall, kHit, "hit applause", 0,
                    "12-", 0, 0},
        VerdictCase{"foul", "1--", Foul, kFoul, "foul", 0, "1--", 0, 1},
        VerdictCase{"out_strip_then_behind_the_foul_line", "1--", OutStripThenBehindTheFoulLine,
                    kOut, "out", 1, "1--", 0, 0},
        VerdictCase{"single_strip_then_behind_the_foul_line", "1--",
                    SingleStripThenBehindTheFoulLine, kHit, "hit applause", 0, "12-", 0, 0},
        VerdictCase{"runner_struck", "12-", RunnerStruck, kOut, "out", 1, "1--", 0, 0},
        VerdictCase{"stops_where_its_single_puts_a_runner", "1--", StopsWhereItsSinglePutsARunner,
                    kHit, "hit applause", 0, "12-", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rules_test
