// The match overlays drawn offscreen and read back: every sheet of the test is a
// picture whose texels name their own coordinates, so a pixel tells which texel of
// which cell landed on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "geometry/rdx_reader.h"
#include "match/ball.h"
#include "match/base_diagram.h"
#include "match/baskets.h"
#include "match/bat.h"
#include "match/key_help.h"
#include "match/placement_cursor.h"
#include "match/players.h"
#include "match/rules.h"
#include "match/score_board.h"
#include "match/score_board_overlay.h"
#include "render_test_support.h"
#include "rules_test_support.h"

namespace {

using namespace pemrok;
using namespace pemrok::baseball;
using graphics::testing::PixelAt;
using graphics::testing::Rgba;

// Texel (x, y) of every test sheet: x / 4 and y / 4 in red and green, their high
// bits in blue (always 128 or more, so never the black of the cleared screen).
Rgba Texel(std::int32_t x, std::int32_t y) {
    return {static_cast<std::uint8_t>((x / 4) & 255), static_cast<std::uint8_t>((y / 4) & 255),
            static_cast<std::uint8_t>(128 + 16 * (x / 1024) + 32 * (y / 1024)), 255};
}

class OverlayTest : public graphics::testing::OffscreenRenderTest {
protected:
    graphics::ImagePtr Sheet(const std::string& name, std::int32_t width, std::int32_t height) {
        const std::string path = graphics::testing::WriteTestPng(name, width, height, Texel);
        return render().LoadImage(path.c_str());
    }
    void SetUpBoard() {
        board.countImage = Sheet("count.png", 128, 32);
        board.resultImage = Sheet("result.png", 256, 2048);
        board.scoreImage = Sheet("score.png", 1024, 256);
        board.sideImage = Sheet("cntside.png", 512, 64);
        board.changeImage = Sheet("change.png", 256, 256);
    }
    void DrawBoard(std::int32_t computerSide = 0) {
        render().Clear(0);
        DrawScoreBoard(bat, render(), board, computerSide);
        picture = Shot();
    }

    // The pixel shows texel (sx, sy) of its sheet (give or take the neighbour texel).
    ::testing::AssertionResult Shows(std::int32_t px, std::int32_t py, std::int32_t sx,
                                     std::int32_t sy) const {
        const Rgba got = PixelAt(picture, px, py);
        const Rgba want = Texel(sx, sy);
        if (std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 && got.b == want.b) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "pixel (" << px << ", " << py << ") is " << got
                                             << ", texel (" << sx << ", " << sy << ") is " << want;
    }
    bool Blank(std::int32_t px, std::int32_t py) const {
        const Rgba got = PixelAt(picture, px, py);
        return got.r == 0 && got.g == 0 && got.b == 0;
    }

    ScoreBoard board;
    Bat bat;
    graphics::Picture picture;
};

TEST_F(OverlayTest, CountPanelKeepsAwayFromTheBatter) {
    SetUpBoard();
    struct Case {
        std::int32_t stance, left;
    } cases[] = {{1, 510}, {2, 20}};
    for (const Case& c : cases) {
        bat.stance = c.stance;
        DrawBoard();
        // Strikes, balls, outs: all unlit, so the cell at x = 0.
        EXPECT_TRUE(Shows(c.left + 16, 386, 16, 16)) << "stance " << c.stance;
        EXPECT_TRUE(Shows(c.left + 46, 386, 16, 16));
        EXPECT_TRUE(Shows(c.left + 76, 416, 16, 16));
        EXPECT_TRUE(Shows(c.left + 46, 446, 16, 16));
        // The panel spans left ... left + 92.
        EXPECT_TRUE(Shows(c.left + 91, 416, 31, 16));
        EXPECT_TRUE(Blank(c.left + 93, 416));
        EXPECT_TRUE(Blank(c.left - 2, 416));
        EXPECT_TRUE(Blank(c.left + 76, 386)) << "only two strike lamps";
        EXPECT_TRUE(Blank(c.left + 76, 446)) << "only two out lamps";
    }
}

TEST_F(OverlayTest, LitLampsUseTheirOwnCells) {
    SetUpBoard();
    board.strikeLamp[1] = 1;
    board.ballLamp[2] = 1;
    board.outLamp[1] = 1;
    DrawBoard();
    EXPECT_TRUE(Shows(526, 386, 32 + 16, 16)) << "lit strike";
    EXPECT_TRUE(Shows(556, 386, 16, 16)) << "unlit strike";
    EXPECT_TRUE(Shows(526, 416, 16, 16)) << "unlit ball";
    EXPECT_TRUE(Shows(556, 416, 64 + 16, 16)) << "lit ball";
    EXPECT_TRUE(Shows(526, 446, 96 + 16, 16)) << "lit out";
}

TEST_F(OverlayTest, RunsOfSevenAndTwelve) {
    SetUpBoard();
    board.runs1 = 7;
    board.runs2 = 12;
    board.shownBattingSide = 2;
    UpdateLamps(board);
    DrawBoard();
    EXPECT_TRUE(Shows(250, 70, 0 * 32 + 10, 8)) << "tens of side 1: 0";
    EXPECT_TRUE(Shows(266, 70, 0 * 32 + 26, 8)) << "the tens cell covers the ones cell";
    EXPECT_TRUE(Shows(280, 70, 7 * 32 + 24, 8)) << "ones of side 1: 7";
    EXPECT_TRUE(Shows(310, 90, 19, 60)) << "separator";
    EXPECT_TRUE(Shows(330, 70, 1 * 32 + 8, 8)) << "tens of side 2: 1";
    EXPECT_TRUE(Shows(362, 70, 2 * 32 + 24, 8)) << "ones of side 2: 2";
    EXPECT_TRUE(Shows(348, 100, 48, 52)) << "batting mark under side 2";
    EXPECT_TRUE(Blank(264, 100));
    // Each side's name over its runs: 1P, then 2P.
    EXPECT_TRUE(Shows(264, 52, 16, 192 + 8)) << "1P over side 1's runs";
    EXPECT_TRUE(Shows(346, 52, 32 + 14, 192 + 8)) << "2P over side 2's runs";
    EXPECT_TRUE(Blank(285, 52)) << "the names keep clear of the side mark";
    EXPECT_TRUE(Blank(326, 52));

    board.shownBattingSide = 1;
    DrawBoard();
    EXPECT_TRUE(Shows(264, 100, 48, 52)) << "batting mark under side 1";
    EXPECT_TRUE(Blank(348, 100));
}

TEST_F(OverlayTest, InningAndSideMark) {
    SetUpBoard();
    struct Case {
        std::int32_t inning, side, markX;
    } cases[] = {{1, 2, 64}, {3, 1, 32}, {12, 2, 64}};
    for (const Case& c : cases) {
        board.inning = c.inning;
        board.shownBattingSide = c.side;
        DrawBoard();
        EXPECT_TRUE(Shows(280, 20, (c.inning + 2) * 32 + 10, 15)) << "inning " << c.inning;
        EXPECT_TRUE(Shows(320, 20, 20, 15)) << "inning label";
        EXPECT_TRUE(Shows(306, 45, c.markX + 16, 32 + 7)) << "side " << c.side;
    }
}

TEST_F(OverlayTest, ChangePictureOnlyWhileTheMatchGoesOn) {
    SetUpBoard();
    board.changePending = true;
    board.changeColour = 0xFFFFFFFF;
    DrawBoard();
    EXPECT_TRUE(Shows(300, 300, 120, 170));
    board.gameOver = true;
    DrawBoard();
    EXPECT_TRUE(Blank(300, 300));
}

TEST_F(OverlayTest, AnnouncementRowsAndTheHomeRunBanner) {
    SetUpBoard();
    for (std::int32_t a : {1, 2, 3, 4}) {
        board.announcement = a;
        DrawBoard();
        EXPECT_TRUE(Shows(300, 200, 120, 128 * a + 70)) << "row " << a;
    }
    board.announcement = kAnnounceNothing;
    DrawBoard();
    EXPECT_TRUE(Blank(300, 200));

    board.announcement = kAnnounceHomeRun;
    board.bannerX = 100;
    DrawBoard();
    EXPECT_TRUE(Shows(110, 200, 10, 640 + 70));
    EXPECT_TRUE(Shows(350, 200, 250, 640 + 70));
    EXPECT_TRUE(Blank(360, 200));
    board.bannerX = 645;
    DrawBoard();
    EXPECT_TRUE(Blank(639, 200)) << "the banner starts off screen";
}

TEST_F(OverlayTest, BaseDiagramShowsTheCellOfTheBaseCode) {
    PlayerGroup group;
    group.diagramImage = Sheet("minirun.png", 1024, 128);
    group.diagramColour = 0xFFFFFFFF;
    struct Case {
        std::int32_t stance, code, left;
    } cases[] = {{1, 5, 493}, {2, 3, 0}, {1, 7, 493}, {2, 0, 0}};
    for (const Case& c : cases) {
        bat.stance = c.stance;
        group.baseCode = c.code;
        render().Clear(0);
        DrawBaseDiagram(group, render(), bat);
        picture = Shot();
        EXPECT_TRUE(Shows(c.left + 60, 410, 128 * c.code + 60, 60)) << "code " << c.code;
        EXPECT_TRUE(Shows(c.left + 127, 477, 128 * c.code + 127, 127)) << "code " << c.code;
        EXPECT_TRUE(Blank(c.left == 0 ? 130 : 490, 410));
    }
}

// Against the computer the runs are named "あなた" (score.png x 64–112, row 192) and
// "CPU" (x 112–160) on tags as wide as the runs; between two players (or with the
// computer on both sides) 1P and 2P as ever.
TEST_F(OverlayTest, ScoreBoardNamesThePlayerAndTheComputer) {
    SetUpBoard();
    struct Case {
        std::int32_t computerSide;
        std::int32_t leftProbe, leftTexel, rightProbe, rightTexel;
    } cases[] = {{0, 264, 16, 346, 32 + 14},
                 {-1, 264, 16, 346, 32 + 14},
                 {1, 256, 112 + 16, 346, 64 + 24},
                 {2, 256, 64 + 16, 346, 112 + 24}};
    for (const Case& c : cases) {
        DrawBoard(c.computerSide);
        EXPECT_TRUE(Shows(c.leftProbe, 52, c.leftTexel, 192 + 8)) << "side " << c.computerSide;
        EXPECT_TRUE(Shows(c.rightProbe, 52, c.rightTexel, 192 + 8)) << "side " << c.computerSide;
    }
    // The wide tags reach the runs' outer edges, the narrow ones do not.
    DrawBoard(0);
    EXPECT_TRUE(Blank(242, 52));
    DrawBoard(2);
    EXPECT_TRUE(Shows(242, 52, 64 + 2, 192 + 8));
}

struct KeyHelpFixture : OverlayTest {
    void Draw(BattingSide side, BallState state, bool placement, std::int32_t pickedSpeed = 0) {
        ball.state = state;
        render().Clear(0);
        DrawKeyHelp(side, bat,
                    KeyHelpSource{helpKeys.get(), attacker.get(), placement, pickedSpeed}, render(),
                    ball);
        picture = Shot();
    }
    void SetUp() override {
        OverlayTest::SetUp();
        helpKeys = Sheet("Helpkey.png", 512, 128);
        attacker = Sheet("attacker.png", 128, 128);
    }
    void TearDown() override {
        helpKeys.reset();
        attacker.reset();
        OverlayTest::TearDown();
    }
    graphics::ImagePtr helpKeys;
    graphics::ImagePtr attacker;
    Ball ball;
};

TEST_F(KeyHelpFixture, PitcherAndBatterCellsWhileTheBallIsHeld) {
    Draw(2, kBallHeld, false);
    EXPECT_TRUE(Shows(251, 166, 16, 32 + 16)) << "first speed key, side 1's row";
    EXPECT_TRUE(Shows(315, 126, 418 + 16, 32 + 16)) << "throw key";
    EXPECT_TRUE(Shows(450, 50, 60, 64 + 25)) << "attacker sign of side 2";
    EXPECT_TRUE(Shows(100, 420, 318 + 8, 64 + 10)) << "batter cell, box 1";
    EXPECT_TRUE(Shows(130, 420, 350 + 6, 64 + 10));

    bat.stance = 2;
    Draw(1, kBallHeld, false);
    EXPECT_TRUE(Shows(251, 166, 16, 64 + 16)) << "side 2 fields";
    EXPECT_TRUE(Shows(150, 50, 60, 25)) << "attacker sign of side 1";
    EXPECT_TRUE(Shows(470, 420, 320 + 10, 32 + 10)) << "batter cell, box 2";
    EXPECT_TRUE(Shows(500, 420, 384 + 8, 32 + 10));
    EXPECT_TRUE(Blank(100, 420));
}

// The speed picked is shown by its cap lit: the cell of the lit row (0 above side 1's
// caps, 96 below side 2's) in the place of that cap; the other caps as they are.
TEST_F(KeyHelpFixture, ThePickedSpeedsCapIsLit) {
    for (BattingSide side : {2, 1}) {
        const std::int32_t row = side == 2 ? 32 : 64, litRow = side == 2 ? 0 : 96;
        for (std::int32_t picked = 0; picked <= 5; ++picked) {
            SCOPED_TRACE(testing::Message() << "side " << side << " picked " << picked);
            Draw(side, kBallHeld, false, picked);
            for (std::int32_t key = 1; key <= 5; ++key) {
                const std::int32_t x = 235 + 32 * (key - 1), sx = 32 * (key - 1);
                EXPECT_TRUE(Shows(x + 16, 166, sx + 16, (key == picked ? litRow : row) + 16))
                    << "key " << key;
            }
        }
        // Once the ball is thrown the speed caps are gone, lit or not.
        Draw(side, kBallPitched, false, 3);
        EXPECT_TRUE(Blank(299 + 16, 166));
    }
}

TEST_F(KeyHelpFixture, PitchedBallShowsTheSteeringKeysAndSide2sBatterOnly) {
    Draw(2, kBallPitched, false);
    EXPECT_TRUE(Shows(315, 235, 223 + 16, 32 + 16));
    EXPECT_TRUE(Blank(251, 166));
    EXPECT_TRUE(Shows(100, 420, 318 + 8, 64 + 10));
    Draw(1, kBallPitched, false);
    EXPECT_TRUE(Shows(315, 235, 223 + 16, 64 + 16));
    EXPECT_TRUE(Blank(100, 420));
}

// In a network match each screen shows only its own player's keys; the side signs
// stay as in a match of two players at one keyboard.
TEST_F(KeyHelpFixture, ANetworkScreenLeavesOutTheOtherMachinesKeys) {
    ball.state = kBallHeld;
    for (std::int32_t remote : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "remote side " << remote);
        KeyHelpSource source{helpKeys.get(), attacker.get(), false, 0};
        source.remoteSide = remote;
        render().Clear(0);
        DrawKeyHelp(2, bat, source, render(), ball);  // side 1 fields, side 2 bats
        picture = Shot();
        EXPECT_EQ(Shows(251, 166, 16, 32 + 16), remote == 2) << "side 1's pitcher keys";
        EXPECT_EQ(Shows(100, 420, 318 + 8, 64 + 10), remote == 1) << "side 2's batter keys";
        EXPECT_EQ(Blank(251, 166), remote == 1);
        EXPECT_EQ(Blank(100, 420), remote == 2);
        EXPECT_TRUE(Shows(450, 50, 60, 64 + 25)) << "attacker sign of side 2";
    }
}

TEST_F(KeyHelpFixture, HiddenInPlacementModeAndOnceTheBallIsHit) {
    struct Case {
        BallState state;
        bool placement;
    } cases[] = {{kBallHeld, true}, {kBallBatted, false}, {kBallDead, false}};
    for (const Case& c : cases) {
        Draw(2, c.state, c.placement);
        EXPECT_TRUE(Blank(251, 166)) << "state " << c.state;
        EXPECT_TRUE(Blank(450, 50)) << "state " << c.state;
        EXPECT_TRUE(Blank(100, 420)) << "state " << c.state;
    }
}

// Against the computer the player's key help shows the caps of the cluster he used
// last, or his pad's buttons; the computer's side shows none. Side 2 bats, the player.
TEST_F(KeyHelpFixture, ThePlayersKeysAreTheClusterOrPadHeUsedLast) {
    // The pad's sheet has its texels shifted by 1024 rows, so that they tell it apart.
    const std::string padPath = graphics::testing::WriteTestPng(
        "Helppad.png", 512, 128, [](std::int32_t x, std::int32_t y) { return Texel(x, y + 1024); });
    graphics::ImagePtr helpPad = render().LoadImage(padPath.c_str());
    graphics::ImagePtr signs = Sheet("vscpu.png", 512, 512);
    ball.state = kBallHeld;
    struct Case {
        std::int32_t computerSide;  // the player has the other side
        std::int32_t cluster;
        bool pad;
        // The batter's box-1 cells (the player bats when the computer has side 1):
        // the stance-2 cap of the cluster and its row.
        std::int32_t capColumn, row;
        bool padPicture;
    } cases[] = {
        {1, 1, false, 352, 32, false},  // side 2 bats with side 1's caps: X
        {1, 2, false, 318, 64, false},  // with its own: /
        {1, 1, true, 352, 32, true},    // the pad, in side 1's colour row
    };
    // And the player pitching (the computer bats, side 2): the speed caps of his cluster
    // or pad, the picked one lit from the lit row of the same picture.
    struct Pitching {
        std::int32_t cluster;
        bool pad;
        std::int32_t row, litRow, shift;
    } pitching[] = {{1, false, 32, 0, 0}, {2, false, 64, 96, 0}, {2, true, 64, 96, 1024}};
    for (const Pitching& p : pitching) {
        SCOPED_TRACE(testing::Message() << "pitching, cluster " << p.cluster << " pad " << p.pad);
        KeyHelpSource source{helpKeys.get(), attacker.get(), false, 2, signs.get(), 2};
        source.helpPad = helpPad.get();
        source.playerCluster = p.cluster;
        source.padSide[0] = p.pad;
        render().Clear(0);
        DrawKeyHelp(2, bat, source, render(), ball);
        picture = Shot();
        EXPECT_TRUE(Shows(251, 166, 16, p.row + 16 + p.shift)) << "speed 1";
        EXPECT_TRUE(Shows(267 + 16, 166, 32 + 16, p.litRow + 16 + p.shift)) << "speed 2 lit";
        EXPECT_TRUE(Blank(100, 420)) << "the computer's batter keys are not shown";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cluster " << c.cluster << " pad " << c.pad);
        KeyHelpSource source{helpKeys.get(), attacker.get(), false, 0, signs.get(), c.computerSide};
        source.helpPad = helpPad.get();
        source.playerCluster = c.cluster;
        source.padSide[1] = c.pad;
        render().Clear(0);
        DrawKeyHelp(2, bat, source, render(), ball);
        picture = Shot();
        const std::int32_t shift = c.padPicture ? 1024 : 0;
        EXPECT_TRUE(Shows(100, 420, c.capColumn + 8, c.row + 10 + shift)) << "batter's first cell";
        EXPECT_TRUE(Blank(251, 166)) << "the computer's pitcher keys are not shown";
        // "あなたの攻撃" under the inset on side 2's half (vscpu.png x 0, row 256).
        EXPECT_TRUE(Shows(476 + 64, 188 + 32, 64, 256 + 32)) << "the player's sign";
        EXPECT_TRUE(Blank(450, 50)) << "no sign where the inset shows";
    }
}

TEST_F(OverlayTest, PlacementPanelsOnTheHalfAwayFromTheCursor) {
    PlacementCursor cursor;
    cursor.waitPanel = Sheet("wait.png", 256, 128);
    cursor.mouseHelpPanel = Sheet("img_mouse.png", 256, 256);
    BasketGroup baskets;
    LoadModelFromText(baskets.model, rules_test::BasketRdx(), "basket");
    SetUpBaskets(baskets);
    input::MouseInput mouse;
    struct Case {
        float x;
        std::int32_t left;
    } cases[] = {{0, 380}, {319.9f, 380}, {320, 0}, {639, 0}};
    for (const Case& c : cases) {
        mouse.x = c.x;
        cursor.visible = true;
        render().Clear(0);
        cursor.Draw(render(), MatrixIdentity(), mouse, baskets);
        picture = Shot();
        EXPECT_TRUE(Shows(c.left + 20, 60, 20, 60)) << "wait panel, cursor x " << c.x;
        EXPECT_TRUE(Shows(c.left + 200, 300, 200, 165)) << "help panel, cursor x " << c.x;
        EXPECT_TRUE(Blank(c.left == 0 ? 400 : 100, 60)) << "cursor x " << c.x;
    }
    cursor.Hide();
    render().Clear(0);
    cursor.Draw(render(), MatrixIdentity(), mouse, baskets);
    picture = Shot();
    EXPECT_TRUE(Blank(20, 60));
}

}  // namespace
