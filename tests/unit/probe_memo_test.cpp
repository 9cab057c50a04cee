/*
 * Stores answers under a board object's number and a point, and gets them back only for the same
 * pair. The tests fill the memo with Remember, ask with Find, which gives null for an unknown
 * pair, and empty it with Clear.
 */
#include "match/probe_memo.h"

#include <gtest/gtest.h>

namespace pemrok::baseball {
namespace {

// The height y marks the answer, so a test can tell whose answer came back.
ProbeMemo::Answer Hit(float y) {
    return {true, {1, y, 2}, {0, 1, 0}};
}

TEST(ProbeMemoTest, AnswersOnlyTheSameObjectFromExactlyTheSamePoint) {
    ProbeMemo memo;
    const Vector3 p{5, 0.2f, 5};
    EXPECT_EQ(memo.Find(0, p), nullptr);
    memo.Remember(0, p, Hit(0.25f));

    const ProbeMemo::Answer* known = memo.Find(0, p);
    ASSERT_NE(known, nullptr);
    EXPECT_TRUE(known->found);
    EXPECT_EQ(known->point.y, 0.25f);

    EXPECT_EQ(memo.Find(1, p), nullptr) << "another board object";
    EXPECT_EQ(memo.Find(0, {5, 0.2f, 5.000001f}), nullptr) << "a point one step away";
    EXPECT_EQ(memo.Find(0, {5, 0.2f, -5}), nullptr);
}

// The == operator calls 0.0 and -0.0 equal, so the lookup must tell them apart in another way.
TEST(ProbeMemoTest, ZerosOfEitherSignAreDifferentPoints) {
    ProbeMemo memo;
    memo.Remember(0, {0.0f, 1, 0}, Hit(1));
    EXPECT_EQ(memo.Find(0, {-0.0f, 1, 0}), nullptr);
    EXPECT_NE(memo.Find(0, {0.0f, 1, 0}), nullptr);
}

TEST(ProbeMemoTest, ManyPointsEachKeepTheirOwnAnswerOrNone) {
    ProbeMemo memo;
    // More points than the memo has room for: a point may be forgotten, never
    // answered with another point's answer.
    for (int i = 0; i < 1000; ++i) {
        memo.Remember(i % 2, {static_cast<float>(i), 0.5f, 0}, Hit(static_cast<float>(i)));
    }
    // Counted because a memo that forgot everything would pass the comparisons in the loop.
    int kept = 0;
    for (int i = 0; i < 1000; ++i) {
        const ProbeMemo::Answer* known = memo.Find(i % 2, {static_cast<float>(i), 0.5f, 0});
        if (known == nullptr) continue;
        ++kept;
        EXPECT_EQ(known->point.y, static_cast<float>(i));
    }
    EXPECT_GT(kept, 0);
}

TEST(ProbeMemoTest, ClearForgetsEverything) {
    ProbeMemo memo;
    memo.Remember(0, {1, 2, 3}, Hit(2));
    // A probe that found nothing is an answer too: Find gives a non-null pointer with found false.
    memo.Remember(1, {1, 2, 3}, {false, {}, {}});
    ASSERT_NE(memo.Find(1, {1, 2, 3}), nullptr);
    EXPECT_FALSE(memo.Find(1, {1, 2, 3})->found);
    memo.Clear();
    EXPECT_EQ(memo.Find(0, {1, 2, 3}), nullptr);
    EXPECT_EQ(memo.Find(1, {1, 2, 3}), nullptr);
}

}  // namespace
}  // namespace pemrok::baseball
