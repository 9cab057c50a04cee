/*
 * Checks the point light's brightness factor, the cosine of facing times a linear fall-off with
 * distance, and how that factor scales a colour.
 */
#include "geometry/light.h"

#include <gtest/gtest.h>

namespace pemrok::game {
namespace {

struct FactorCase {
    const char* name;
    float attenuation;
    Vector3 point;
    Vector3 normal;
    float expected;
};

TEST(PointLight, FactorIsFacingTimesFallOff) {
    // The light hangs at (0, 10, 0) and the fall-off is 1 - distance * attenuation, never below
    // zero: 40 away at 0.05 would give -1 and yields 0. The normal is not normalised, so length 2
    // doubles the factor.
    const FactorCase cases[] = {
        {"straight_below", 0.1f, {0, 0, 0}, {0, 1, 0}, 0.0f},  // 10 away at 0.1: nothing left
        {"half_way", 0.05f, {0, 0, 0}, {0, 1, 0}, 0.5f},
        {"slanted_normal", 0.0f, {0, 0, 0}, {0.6f, 0.8f, 0}, 0.8f},
        {"facing_away", 0.0f, {0, 0, 0}, {0, -1, 0}, 0.0f},
        {"beyond_reach", 0.05f, {0, -30, 0}, {0, 1, 0}, 0.0f},
        {"normal_not_unit", 0.0f, {0, 0, 0}, {0, 2, 0}, 2.0f},
        {"game_attenuation", 0.00001f, {0, -290, 0}, {0, 1, 0}, 0.997f},
    };
    for (const FactorCase& c : cases) {
        const PointLight3D light({1, 1, 1, 1}, {0, 10, 0}, c.attenuation);
        EXPECT_NEAR(light.Factor(c.point, c.normal), c.expected, 1e-6f) << c.name;
    }
}

TEST(PointLight, ShadeScalesEveryChannelAlphaIncluded) {
    // At distance 10 the factor is 0.5. Colours list alpha first, so green is 1 * 0.6 * 0.5 = 0.3.
    const PointLight3D light({0.5f, 0, 1, 0.25f}, {0, 10, 0}, 0.05f);
    const Light3D& base = light;
    const ColorF shade = base.Shade({0, 0, 0}, {0, 1, 0}, {1, 0.8f, 0.6f, 0.4f});
    EXPECT_FLOAT_EQ(shade.a, 0.25f);
    EXPECT_FLOAT_EQ(shade.r, 0.0f);
    EXPECT_FLOAT_EQ(shade.g, 0.3f);
    EXPECT_FLOAT_EQ(shade.b, 0.05f);
}

}  // namespace
}  // namespace pemrok::game
