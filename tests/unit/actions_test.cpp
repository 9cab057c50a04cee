// The one table of the game's keys: each action of each side against its bit and its
// key, the objects that read bits through it, and the README's key table made from it.

#include "base/actions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/input.h"

namespace {

namespace in = pemrok::input;
using in::Action;

// Checks the key table from both directions: parameterized cases pin each side's action to a fixed
// bit, virtual key and pair of key caps, and plain tests then look at the table as a whole. Bit
// numbers link the lookups, since the index, the mask, the key entry and the flat key list must
// all agree on them. The remaining tests compare the README with the generated Markdown and check
// how held-key masks are folded onto one side.
struct ActionCase {
    const char* name;
    int side;
    Action action;
    int bit;
    std::uint8_t virtualKey;
    const char* jisCap;
    const char* usCap;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ActionCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionTable : public testing::TestWithParam<ActionCase> {};

TEST_P(ActionTable, ActionHasItsBitAndItsKey) {
    const ActionCase& c = GetParam();
    EXPECT_EQ(in::ActionIndex(c.side, c.action), c.bit);
    // The mask is the index as a shift: side 1's Throw has index 6, so its mask is 1u << 6, or 64.
    EXPECT_EQ(in::ActionBit(c.side, c.action), 1u << c.bit);
    const in::GameKey& key = in::KeyFor(c.side, c.action);
    EXPECT_EQ(key.virtualKey, c.virtualKey);
    EXPECT_EQ(key.jisCap, c.jisCap);
    EXPECT_EQ(key.usCap, c.usCap);
    // The reverse lookup, from virtual key to mask, must give the same bit as the lookup by side
    // and action above.
    EXPECT_EQ(in::KeyBit(c.virtualKey), 1u << c.bit);
    // The flat list is indexed by bit number, so reordering its entries would change which key
    // sets which bit.
    EXPECT_EQ(in::kGameKeyList[static_cast<std::size_t>(c.bit)], c.virtualKey);
}

// Side 1 takes bits 1 to 12 and side 2 bits 13 to 24 in the same action order, so a side 2 bit is
// its side 1 partner plus 12 (Throw is 6 and 18). Placement breaks that pattern with bits 25 and
// 26. Bit 0 belongs to neither side and is checked in a later test.
INSTANTIATE_TEST_SUITE_P(
    BothSides, ActionTable,
    testing::Values(
        ActionCase{"Side1Speed1", 1, Action::Speed1, 1, '1', "1", "1"},
        ActionCase{"Side1Speed2", 1, Action::Speed2, 2, '2', "2", "2"},
        ActionCase{"Side1Speed3", 1, Action::Speed3, 3, '3', "3", "3"},
        ActionCase{"Side1Speed4", 1, Action::Speed4, 4, '4', "4", "4"},
        ActionCase{"Side1Speed5", 1, Action::Speed5, 5, '5', "5", "5"},
        ActionCase{"Side1Throw", 1, Action::Throw, 6, 'W', "W", "W"},
        ActionCase{"Side1Left", 1, Action::Left, 7, 'A', "A", "A"},
        ActionCase{"Side1Hide", 1, Action::Hide, 8, 'S', "S", "S"},
        ActionCase{"Side1Right", 1, Action::Right, 9, 'D', "D", "D"},
        ActionCase{"Side1Stance1", 1, Action::Stance1, 10, 'Z', "Z", "Z"},
        ActionCase{"Side1Stance2", 1, Action::Stance2, 11, 'X', "X", "X"},
        ActionCase{"Side1Swing", 1, Action::Swing, 12, 'C', "C", "C"},
        ActionCase{"Side1Placement", 1, Action::Placement, 25, in::kVkLControl, "left Ctrl",
                   "left Ctrl"},
        ActionCase{"Side2Speed1", 2, Action::Speed1, 13, '0', "0", "0"},
        ActionCase{"Side2Speed2", 2, Action::Speed2, 14, in::kVkOemMinus, "-", "-"},
        ActionCase{"Side2Speed3", 2, Action::Speed3, 15, in::kVkOem7, "^", "="},
        ActionCase{"Side2Speed4", 2, Action::Speed4, 16, in::kVkOem5, "¥", "]"},
        ActionCase{"Side2Speed5", 2, Action::Speed5, 17, in::kVkBack, "BS", "Backspace"},
        ActionCase{"Side2Throw", 2, Action::Throw, 18, in::kVkOem3, "@", "["},
        ActionCase{"Side2Left", 2, Action::Left, 19, in::kVkOemPlus, ";", ";"},
        ActionCase{"Side2Hide", 2, Action::Hide, 20, in::kVkOem1, ":", "'"},
        ActionCase{"Side2Right", 2, Action::Right, 21, in::kVkOem6, "]", "\\"},
        ActionCase{"Side2Stance1", 2, Action::Stance1, 22, in::kVkOemPeriod, ".", "."},
        ActionCase{"Side2Stance2", 2, Action::Stance2, 23, in::kVkOem2, "/", "/"},
        ActionCase{"Side2Swing", 2, Action::Swing, 24, in::kVkOem102, "ろ", "right Shift"},
        ActionCase{"Side2Placement", 2, Action::Placement, 26, in::kVkRControl, "right Ctrl",
                   "right Ctrl"}),
    [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST(ActionTable, EveryActionOnceASideAndQBelongsToNoSide) {
    for (int side = 1; side <= 2; ++side) {
        for (int a = 0; a < in::kActionCount; ++a) {
            int count = 0;
            for (const in::GameKey& key : in::kGameKeys) {
                // The comparison adds 0 or 1, so a missing action leaves 0 and a duplicated one
                // gives 2; both fail the check for exactly 1.
                count += key.side == side && key.action == static_cast<Action>(a);
            }
            EXPECT_EQ(count, 1) << "side " << side << " action " << a;
        }
    }
    EXPECT_EQ(in::kGameKeys[0].virtualKey, 'Q');
    EXPECT_EQ(in::kGameKeys[0].side, 0);
    // Bit 10 is also side 1's Stance1, the Z key.
    EXPECT_EQ(in::kStartKeyBit, 1u << 10);
    // Bits 6 and 18 are the Throw actions of the two sides.
    EXPECT_EQ(in::kFollowShotKeepBits, (1u << 6) | (1u << 18));
    // A key outside the table yields an empty mask, not some other key's bit.
    EXPECT_EQ(in::KeyBit(in::kVkF1), 0u);
    EXPECT_EQ(in::FieldingSide(1), 2);
    EXPECT_EQ(in::FieldingSide(2), 1);
}

// The players' key table in the README is the one the table makes.
TEST(ActionTable, TheReadmeKeyTableIsTheGeneratedOne) {
    std::ifstream file(std::string(YORUTEMU_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(file) << "README.md not found";
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const std::string table = in::KeyTableMarkdown();
    // The table is searched for as one unbroken string, so even a changed space or row order in
    // the README fails.
    EXPECT_NE(readme.find(table), std::string::npos)
        << "README.md's key table differs from the key table; it should read:\n"
        << table;
    // The generated table has a row an action, the five speeds in one.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2 + 9);
}

// Against the computer the player's side takes either cluster: the other cluster's
// keys become his side's keys of the same action; keys of no side stay.
struct OntoCase {
    int side;
    std::uint32_t held;
    std::uint32_t expected;
};

TEST(ActionTable, TheOtherClusterActsForThePlayersSide) {
    using in::Action;
    using in::ActionBit;
    // In the first case bit 18 moves to bit 6. The mixed cases show that bits already on the
    // chosen side are kept, and the last that an empty mask stays empty.
    const OntoCase cases[] = {
        {1, ActionBit(2, Action::Throw), ActionBit(1, Action::Throw)},
        {2, ActionBit(1, Action::Swing), ActionBit(2, Action::Swing)},
        {1, ActionBit(1, Action::Left) | ActionBit(2, Action::Right),
         ActionBit(1, Action::Left) | ActionBit(1, Action::Right)},
        {2, ActionBit(1, Action::Placement) | ActionBit(2, Action::Speed5),
         ActionBit(2, Action::Placement) | ActionBit(2, Action::Speed5)},
        {1, in::KeyBit('Q') | ActionBit(2, Action::Stance2),
         in::KeyBit('Q') | ActionBit(1, Action::Stance2)},
        {2, 0, 0},
    };
    for (const OntoCase& c : cases) {
        EXPECT_EQ(in::OntoSide(c.held, c.side), c.expected)
            << "side " << c.side << " held " << c.held;
        // 3 - side names the other side (1 gives 2, 2 gives 1), none of whose bits may remain.
        EXPECT_EQ(in::OntoSide(c.held, c.side) & in::SideBits(3 - c.side), 0u);
    }
    // Every key of either cluster lands on exactly one key of the chosen side.
    for (int side = 1; side <= 2; ++side) {
        // With both clusters fully held, two partner keys share one target bit, so they must merge
        // as by OR: Throw from bits 6 and 18 gives bit 6 alone, where adding them would carry into
        // bit 7.
        EXPECT_EQ(in::OntoSide(in::SideBits(1) | in::SideBits(2), side), in::SideBits(side));
    }
}

}  // namespace
