// The network lines over the scene: a long one is broken to fit the width kept for it,
// at a comma, a space or punctuation where it can be.

#include "app/overlay_lines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using pemrok::TextWidth;
using pemrok::WrapToWidth;

TEST(OverlayLines, WidthCountsFullAndHalfWidthCharacters) {
    EXPECT_EQ(TextWidth("", 18), 0);
    EXPECT_EQ(TextWidth("ab1", 18), 27);
    EXPECT_EQ(TextWidth("データ", 18), 54);
    EXPECT_EQ(TextWidth("相手: 1f", 18), 36 + 9 * 4);
}

TEST(OverlayLines, EveryLineFitsAndNothingIsLost) {
    const std::string refusal =
        "ネット対戦できません：データが違います (こちら: 0123abcd, 相手: 89ef4567)";
    for (const int width : {200, 354, 620}) {
        const std::string wrapped = WrapToWidth(refusal, width, 18);
        std::istringstream lines(wrapped);
        std::string line;
        std::string joined;
        int count = 0;
        while (std::getline(lines, line)) {
            EXPECT_LE(TextWidth(line, 18), width) << "[" << line << "]";
            joined += line;
            ++count;
        }
        EXPECT_GE(count, 2) << wrapped;
        // Only the spaces at the breaks go.
        std::string compact = refusal;
        std::erase(compact, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, compact);
    }
}

TEST(OverlayLines, BreaksAfterPunctuationAndKeepsShortLines) {
    EXPECT_EQ(WrapToWidth("ネット対戦：ポート 47610 で相手を待っています", 200, 18),
              "ネット対戦：ポート\n47610\nで相手を待っています");
    EXPECT_EQ(WrapToWidth("短い", 200, 18), "短い");
    EXPECT_EQ(WrapToWidth("一行目\n二行目", 200, 18), "一行目\n二行目");
}

}  // namespace
