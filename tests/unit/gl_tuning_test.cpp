// The OpenGL renderer's speed-ups for the software rasteriser, apart from any
// context: when a batch of draws is flushed, and when a draw counts as opaque.

#include "graphics/gl_tuning.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pemrok::graphics::gl_tuning {
namespace {

TEST(DrawBatches, FlushesEveryEighthDrawAndRestartsAfterTheFramesFlush) {
    DrawBatches batches;
    std::vector<int> flushedAt;
    for (int draw = 1; draw <= 20; ++draw) {
        if (batches.Drawn()) flushedAt.push_back(draw);
    }
    EXPECT_EQ(flushedAt, (std::vector<int>{8, 16}));
    batches.Flushed();  // the frame ends after draw 20
    int untilNext = 1;
    while (!batches.Drawn()) ++untilNext;
    EXPECT_EQ(untilNext, DrawBatches::kDrawsPerFlush);
}

TEST(OpaqueShortcut, EveryTexelMustBeOpaque) {
    std::vector<std::uint8_t> rgba(4 * 3, 0xFF);
    EXPECT_TRUE(AllTexelsOpaque(rgba.data(), 3));
    rgba[2 * 4 + 3] = 0xFE;  // the last texel's alpha
    EXPECT_FALSE(AllTexelsOpaque(rgba.data(), 3));
    EXPECT_TRUE(AllTexelsOpaque(rgba.data(), 2));
}

struct Vertex {
    float x, y, z;
    std::uint32_t colour;
};

TEST(OpaqueShortcut, EveryVertexColourMustBeOpaque) {
    Vertex vertices[3] = {{0, 0, 0, 0xFF102030}, {1, 0, 0, 0xFFFFFFFF}, {0, 1, 0, 0x80FFFFFF}};
    EXPECT_TRUE(VertexColoursOpaque(vertices, sizeof(Vertex), offsetof(Vertex, colour), 2));
    EXPECT_FALSE(VertexColoursOpaque(vertices, sizeof(Vertex), offsetof(Vertex, colour), 3));
}

}  // namespace
}  // namespace pemrok::graphics::gl_tuning
