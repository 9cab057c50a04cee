// Pitches swept over speed, pitcher place, stance and swing release, played on the real
// match scene; every batted ball is followed until it is dead.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "../unit/match_harness.h"
#include "base/exception.h"

namespace pemrok::test {
namespace {

// Plays every combination of pitch speed, pitcher place, stance 1 or 2 and swing lead through one
// match harness, checks each result as it comes and counts the outcomes. A grid gives the value
// lists to RunSweep, which fills a tally and prints it as a table; the tests then hand that tally
// to ExpectEveryOutcome. A failed check on a single pitch is reported and the sweep goes on, while
// an exception from the harness ends it with the counts so far. The two tests differ only in how
// fine their grid is.
struct SweepGrid {
    std::vector<int> speeds;
    std::vector<float> places;
    std::vector<float> leads;
};

struct SweepTally {
    std::map<Outcome, int> counts;
    int cases = 0;
    int batted = 0;
    int longestPlay = 0;
};

SweepTally RunSweep(const SweepGrid& grid) {
    MatchHarness harness;
    SweepTally tally;
    for (int speed : grid.speeds) {
        for (float place : grid.places) {
            for (int stance = 1; stance <= 2; ++stance) {
                for (float lead : grid.leads) {
                    PitchResult r;
                    try {
                        r = harness.Pitch({speed, place, stance, lead});
                    } catch (const system::Exception& e) {
                        ADD_FAILURE() << e.Message() << " at speed key " << speed << " place "
                                      << place << " stance " << stance << " lead " << lead
                                      << " frame " << harness.frames;
                        // A throw may leave the shared harness in the middle of a play, so no
                        // further pitch is tried on it. The table is not printed, and the partial
                        // counts can add missing outcomes to this failure.
                        return tally;
                    }
                    ++tally.cases;
                    ++tally.counts[r.outcome];
                    // Everything but a miss counts as batted, an undecided play included; this is
                    // the base of the shares in the table.
                    if (r.outcome != Outcome::kMiss) {
                        ++tally.batted;
                        tally.longestPlay = std::max(tally.longestPlay, r.contactToDead);
                    }
                    EXPECT_NE(r.outcome, Outcome::kUndecided)
                        << "speed key " << speed << " place " << place << " stance " << stance
                        << " lead " << lead;
                    // The area under a dead ball agrees with the verdict given there.
                    const std::map<Outcome, std::int32_t> areaOf = {{Outcome::kDouble, 2},
                                                                    {Outcome::kTriple, 3},
                                                                    {Outcome::kHomeRun, 4},
                                                                    {Outcome::kOutInArea, 0}};
                    // Outcomes absent from the map, such as a single or a catch, have no area code
                    // to compare.
                    if (areaOf.count(r.outcome)) {
                        EXPECT_EQ(r.areaCode, areaOf.at(r.outcome)) << OutcomeName(r.outcome);
                    }
                    // Any other out on a batted ball is a runner struck by it.
                    if (r.outcome == Outcome::kRunnerStruck) {
                        EXPECT_NE(r.basesBefore, 0);
                    }
                    EXPECT_LE(r.contactToDead, MatchHarness::kFollowLimit)
                        << "speed key " << speed << " place " << place << " stance " << stance
                        << " lead " << lead;
                }
            }
        }
    }
    std::printf("%d pitches, %d batted, longest play %d frames, %lld frames in all\n", tally.cases,
                tally.batted, tally.longestPlay, static_cast<long long>(harness.frames));
    std::printf("| outcome | count | share of batted balls |\n|---|---|---|\n");
    for (const auto& [outcome, count] : tally.counts) {
        if (outcome == Outcome::kMiss) continue;
        std::printf("| %s | %d | %.1f%% |\n", OutcomeName(outcome), count,
                    tally.batted ? 100.0 * count / tally.batted : 0.0);
    }
    // Misses come last and without a share, since shares are of batted balls. The lookup adds a
    // zero entry when nothing was missed, so the row is printed either way.
    std::printf("| (%s) | %d | |\n", OutcomeName(Outcome::kMiss), tally.counts[Outcome::kMiss]);
    return tally;
}

void ExpectEveryOutcome(const SweepTally& tally) {
    for (Outcome o : {Outcome::kSingle, Outcome::kDouble, Outcome::kTriple, Outcome::kHomeRun,
                      Outcome::kOutInArea, Outcome::kCaught, Outcome::kInfield, Outcome::kFoul}) {
        // The tally is const, so operator[] cannot be used; an outcome that never came up has no
        // entry and counts as 0.
        EXPECT_GT(tally.counts.count(o) ? tally.counts.at(o) : 0, 0) << OutcomeName(o);
    }
}

TEST(MatchSweep, EveryOutcomeOccursAndEveryPlayEnds) {
    // 5 speeds, 5 places, 2 stances and 6 leads make 300 pitches.
    const SweepTally tally =
        RunSweep({{1, 2, 3, 4, 5}, {-6.6f, -3, 0, 3, 6.6f}, {2, 4, 6, 8, 10, 12}});
    ExpectEveryOutcome(tally);
}

// 5 speeds, 9 places, 2 stances and 15 leads make 1350 pitches; the separate suite name lets a
// test filter pick or skip them.
TEST(MatchSweepWide, EveryOutcomeOccursAndEveryPlayEnds) {
    const SweepTally tally = RunSweep({{1, 2, 3, 4, 5},
                                       {-6.6f, -4.5f, -3, -1.5f, 0, 1.5f, 3, 4.5f, 6.6f},
                                       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}});
    ExpectEveryOutcome(tally);
}

}  // namespace
}  // namespace pemrok::test
