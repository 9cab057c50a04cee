// The generated pictures under data/graphic: power-of-two sizes that match the
// source rectangles the game reads, and something drawn in every cell it reads.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string kDir = std::string(YORUTEMU_SOURCE_DIR) + "/data/graphic/";

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t Alpha(int x, int y) const { return rgba[(y * width + x) * 4 + 3]; }
    // Texels with alpha above the threshold inside the rectangle.
    int Ink(int x0, int y0, int x1, int y1, int threshold = 127) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Alpha(x, y) > threshold ? 1 : 0;
        return n;
    }
    std::vector<std::uint8_t> Cell(int x0, int y0, int w, int h) const {
        std::vector<std::uint8_t> out;
        for (int y = y0; y < y0 + h; ++y)
            out.insert(out.end(), rgba.begin() + (y * width + x0) * 4,
                       rgba.begin() + (y * width + x0 + w) * 4);
        return out;
    }
};

Image Load(const std::string& name) {
    Image image;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load((kDir + name).c_str(), &image.width, &image.height, &channels, 4),
        stbi_image_free);
    if (data) {
        image.rgba.assign(data.get(), data.get() + image.width * image.height * 4);
    }
    return image;
}

bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

struct Size {
    const char* name;
    int width, height;
};

// Sizes follow from the rectangles the game reads (each fits its texture
// exactly, so nothing is resampled) or, for model textures, from our layouts.
const Size kSizes[] = {
    {"Helpkey.png", 512, 128},   {"Helppad.png", 512, 128},    {"Helpkey_us.png", 512, 128},
    {"attacker.png", 128, 128},  {"auditorium.png", 512, 512}, {"ball.png", 512, 256},
    {"base.png", 256, 256},      {"basket.png", 512, 512},     {"bat.png", 512, 128},
    {"bg.png", 256, 256},        {"change.png", 256, 256},     {"cntside.png", 512, 64},
    {"count.png", 128, 32},      {"ground.png", 2048, 2048},   {"img_mouse.png", 256, 256},
    {"loadingbg.png", 512, 512}, {"minirun.png", 1024, 128},   {"mud01.jpg", 512, 256},
    {"nowload.png", 512, 64},    {"pitch.png", 512, 256},      {"pushz.png", 256, 64},
    {"putup01.png", 256, 256},   {"putup02.png", 256, 256},    {"range.png", 256, 256},
    {"result.png", 256, 2048},   {"score.png", 1024, 256},     {"sky2.png", 512, 512},
    {"sky3.png", 1024, 512},     {"te.png", 256, 256},         {"title.png", 512, 1024},
    {"wait.png", 256, 128},      {"wall.png", 512, 512},       {"winner.png", 512, 256},
    {"winnerbg.png", 512, 256},  {"icon.png", 64, 64},         {"howto.png", 1024, 512},
    {"howto_key.png", 256, 64},
};

TEST(AssetsPictures, EveryPictureHasItsPowerOfTwoSize) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.name);
        int w = 0, h = 0, channels = 0;
        ASSERT_EQ(stbi_info((kDir + s.name).c_str(), &w, &h, &channels), 1);
        EXPECT_TRUE(PowerOfTwo(w) && PowerOfTwo(h));
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);
    }
}

TEST(AssetsPictures, MudIsARealJpeg) {
    std::ifstream in(kDir + "mud01.jpg", std::ios::binary);
    unsigned char head[3] = {};
    in.read(reinterpret_cast<char*>(head), 3);
    EXPECT_EQ(head[0], 0xFF);
    EXPECT_EQ(head[1], 0xD8);
    EXPECT_EQ(head[2], 0xFF);
}

// Runs are drawn with neighbouring digits 16 (small) or 30 (large) pixels
// apart, so each digit's ink keeps to the middle of its cell.
TEST(AssetsPictures, ScoreDigitsStayInsideTheirPitch) {
    const Image score = Load("score.png");
    ASSERT_EQ(score.width, 1024);
    std::set<std::vector<std::uint8_t>> small, large;
    for (int d = 0; d < 10; ++d) {
        SCOPED_TRACE(d);
        EXPECT_GT(score.Ink(32 * d, 0, 32 * d + 32, 32), 40);
        EXPECT_EQ(score.Ink(32 * d, 0, 32 * d + 8, 32), 0);
        EXPECT_EQ(score.Ink(32 * d + 24, 0, 32 * d + 32, 32), 0);
        EXPECT_GT(score.Ink(64 * d, 64, 64 * d + 64, 128), 300);
        EXPECT_EQ(score.Ink(64 * d, 64, 64 * d + 17, 128), 0);
        EXPECT_EQ(score.Ink(64 * d + 47, 64, 64 * d + 64, 128), 0);
        small.insert(score.Cell(32 * d, 0, 32, 32));
        large.insert(score.Cell(64 * d, 64, 64, 64));
    }
    EXPECT_EQ(small.size(), 10u);
    EXPECT_EQ(large.size(), 10u);
    EXPECT_GT(score.Ink(0, 32, 32, 64), 20);     // separator
    EXPECT_GT(score.Ink(32, 32, 64, 64), 40);    // batting mark
    EXPECT_GT(score.Ink(0, 128, 64, 192), 100);  // large separator
}

TEST(AssetsPictures, CountLampsDiffer) {
    const Image count = Load("count.png");
    ASSERT_EQ(count.width, 128);
    std::set<std::vector<std::uint8_t>> cells;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(count.Alpha(32 * k + 16, 16), 255) << k;
        cells.insert(count.Cell(32 * k, 0, 32, 32));
    }
    EXPECT_EQ(cells.size(), 4u);
}

TEST(AssetsPictures, InningsLabelAndSideMarks) {
    const Image side = Load("cntside.png");
    ASSERT_EQ(side.width, 512);
    EXPECT_GT(side.Ink(0, 0, 32, 32), 40);
    for (int n = 1; n <= 12; ++n) EXPECT_GT(side.Ink(32 * (n + 2), 0, 32 * (n + 3), 32), 40) << n;
    EXPECT_GT(side.Ink(32, 32, 64, 64), 200);
    EXPECT_GT(side.Ink(64, 32, 96, 64), 200);
    EXPECT_NE(side.Cell(32, 32, 32, 32), side.Cell(64, 32, 32, 32));
}

TEST(AssetsPictures, ResultRowsOneToEightAreDrawn) {
    const Image result = Load("result.png");
    ASSERT_EQ(result.height, 2048);
    std::set<std::vector<std::uint8_t>> rows;
    for (int a = 1; a <= 8; ++a) {
        EXPECT_GT(result.Ink(0, 128 * a, 256, 128 * a + 128), 4000) << a;
        rows.insert(result.Cell(0, 128 * a, 256, 128));
    }
    EXPECT_EQ(rows.size(), 8u);
}

// Cell 0 lies under the count lamps and under every other cell; cell k of the
// occupancy table lights the union of the single-base cells it names.
TEST(AssetsPictures, BaseDiagramCellsFollowTheBaseCodes) {
    const Image mini = Load("minirun.png");
    ASSERT_EQ(mini.width, 1024);
    EXPECT_EQ(mini.Ink(8, 8, 120, 120, 254), 112 * 112);
    auto lit = [&](int code) {
        std::vector<bool> on(128 * 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) on[y * 128 + x] = mini.Alpha(128 * code + x, y) > 127;
        return on;
    };
    const auto first = lit(1), second = lit(2), third = lit(3);
    const int table[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                             {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (int code = 1; code < 8; ++code) {
        SCOPED_TRACE(code);
        const auto on = lit(code);
        int count = 0;
        for (int i = 0; i < 128 * 128; ++i) {
            const bool expected = (table[code][0] && first[i]) || (table[code][1] && second[i]) ||
                                  (table[code][2] && third[i]);
            count += on[i] ? 1 : 0;
            ASSERT_EQ(on[i], expected) << "texel " << i % 128 << ", " << i / 128;
        }
        EXPECT_GT(count, 50);
    }
}

// Every key cap sits at the corner the key help reads, inside its 32 × 32
// cell with clear edges: some cells of the table share a column or two.
TEST(AssetsPictures, KeyCapsSitWhereTheKeyHelpReadsThem) {
    const Image keys = Load("Helpkey.png");
    ASSERT_EQ(keys.width, 512);
    ASSERT_EQ(keys.height, 128);
    const std::vector<int> row32 = {0, 32, 64, 96, 128, 160, 191, 223, 256, 320, 352, 384, 418};
    const std::vector<int> row64 = {0, 32, 64, 96, 128, 160, 191, 223, 256, 286, 318, 350, 418};
    for (const auto& [y, xs] : {std::pair{32, row32}, std::pair{64, row64}}) {
        for (int x : xs) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            EXPECT_EQ(keys.Ink(x + 4, y + 4, x + 28, y + 28, 254), 24 * 24);
            EXPECT_EQ(keys.Ink(x, y, x + 1, y + 32, 0), 0);
            EXPECT_EQ(keys.Ink(x + 31, y, x + 32, y + 32, 0), 0);
            EXPECT_EQ(keys.Ink(x, y, x + 32, y + 1, 0), 0);
            EXPECT_EQ(keys.Ink(x, y + 31, x + 32, y + 32, 0), 0);
        }
    }
    EXPECT_NE(keys.Cell(0, 32, 32, 32), keys.Cell(0, 64, 32, 32));
    // The five speed caps lit, side 1's in row 0 and side 2's in row 96, each unlike
    // the cap it stands for.
    for (int x = 0; x <= 128; x += 32) {
        SCOPED_TRACE(x);
        EXPECT_EQ(keys.Ink(x + 4, 4, x + 28, 28, 254), 24 * 24);
        EXPECT_EQ(keys.Ink(x + 4, 100, x + 28, 124, 254), 24 * 24);
        EXPECT_NE(keys.Cell(x, 0, 32, 32), keys.Cell(x, 32, 32, 32));
        EXPECT_NE(keys.Cell(x, 96, 32, 32), keys.Cell(x, 64, 32, 32));
    }
}

// The attacking sign is drawn at (90, 25) for side 1 and (390, 25) for side 2, 128 x 64;
// the runner insets cover x 10-190 and 450-630 from y 10 to 130. Each sign keeps to
// the strip of its cell that lies between an inset and the runs.
TEST(AssetsPictures, AttackingSignsKeepClearOfTheRunnerInsets) {
    const Image signs = Load("attacker.png");
    ASSERT_EQ(signs.width, 128);
    EXPECT_EQ(signs.Ink(0, 0, 100, 64, 0), 0) << "side 1's sign over the third-base inset";
    EXPECT_GT(signs.Ink(100, 0, 128, 64), 1000);
    EXPECT_EQ(signs.Ink(60, 64, 128, 128, 0), 0) << "side 2's sign over the first-base inset";
    EXPECT_GT(signs.Ink(0, 64, 60, 128), 1000);
}

// The mouse panel is drawn from y 135; the count panel and base diagram below it on
// the same side begin at y 350. The title's prompt is faded over black on a rectangle
// the 3-D set is kept out of: it fills every pixel of it.
TEST(AssetsPictures, PanelsAndThePromptFillWhatTheyShould) {
    const Image mouse = Load("img_mouse.png");
    ASSERT_EQ(mouse.height, 256);
    EXPECT_EQ(mouse.Ink(0, 350 - 135, 256, 256, 0), 0);
    EXPECT_GT(mouse.Ink(0, 0, 256, 200), 45000);
    const Image prompt = Load("pushz.png");
    ASSERT_EQ(prompt.width, 256);
    EXPECT_EQ(prompt.Ink(0, 0, 256, 64, 254), 256 * 64);
}

// The sides' names: 1P and 2P over the small runs (row 192, 32 x 16) and beside the
// large ones (row 224, 48 x 32), side 1's first.
TEST(AssetsPictures, ScoreSheetCarriesTheSidesNames) {
    const Image score = Load("score.png");
    for (const auto& [x, y, w, h] : {std::tuple{0, 192, 32, 16}, std::tuple{32, 192, 32, 16},
                                     std::tuple{0, 224, 48, 32}, std::tuple{48, 224, 48, 32}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_GT(score.Ink(x, y, x + w, y + h), w * h / 2);
    }
    EXPECT_NE(score.Cell(0, 192, 32, 16), score.Cell(32, 192, 32, 16));
    EXPECT_NE(score.Cell(0, 224, 48, 32), score.Cell(48, 224, 48, 32));
}

TEST(AssetsPictures, SignsPanelsAndCaptionsAreDrawn) {
    const struct {
        const char* name;
        int x0, y0, x1, y1, minInk;
    } cases[] = {
        {"attacker.png", 0, 0, 128, 64, 1200},    {"attacker.png", 0, 64, 128, 128, 1200},
        {"change.png", 0, 0, 256, 256, 30000},    {"pushz.png", 0, 0, 256, 64, 8000},
        {"nowload.png", 0, 0, 512, 64, 15000},    {"winner.png", 0, 0, 512, 128, 30000},
        {"winner.png", 0, 128, 256, 192, 9000},   {"wait.png", 0, 0, 256, 128, 30000},
        {"img_mouse.png", 0, 0, 256, 256, 50000}, {"howto.png", 0, 0, 1024, 64, 15000},
        {"howto.png", 0, 64, 300, 232, 40000},    {"howto.png", 320, 64, 620, 192, 30000},
        {"howto.png", 640, 64, 940, 264, 50000},  {"howto_key.png", 0, 0, 256, 64, 9000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Image image = Load(c.name);
        ASSERT_GT(image.width, 0);
        EXPECT_GT(image.Ink(c.x0, c.y0, c.x1, c.y1), c.minInk);
    }
}

}  // namespace
