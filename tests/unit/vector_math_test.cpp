/*
 * Checks the vector, matrix, colour and random-number helpers against values small enough to work
 * out by hand. Points are row vectors multiplied from the left, so in a matrix product the
 * leftmost factor acts first; the expected values for translation, view, projection and viewport
 * all rest on that. The vector and matrix tests mostly pass a point through Apply and compare it
 * with ExpectVec, reading matrix elements directly where the layout itself matters. The tests are
 * independent, apart from the generator behind RandomUnit, which is shared and so is reset before
 * its sequence is compared.
 */
#include "base/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace pemrok {
namespace {

// The tolerance is absolute and per component, so callers widen it where rounding builds up, as
// with products of rotations.
void ExpectVec(Vector3 actual, Vector3 expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Drops w without dividing by it, so the result is a true point only for matrices that leave w at
// 1. The perspective test therefore reads the Vector4 itself.
Vector3 Apply(Vector3 v, const Matrix4& m) {
    const Vector4 p = Vec3TransformPoint(v, m);
    return {p.x, p.y, p.z};
}

struct NearlyEqualCase {
    Vector3 v;
    float s;
    bool expected;
};

TEST(VectorMath, NearlyEqualIsStrictPerComponent) {
    // One component out of range is enough to fail, whatever its sign. The limit is exclusive: a
    // difference of 0.0149 passes and 0.015 does not.
    const NearlyEqualCase cases[] = {
        {{0.01f, -0.01f, 0.0f}, 0.0f, true},  {{0.015f, 0.0f, 0.0f}, 0.0f, false},
        {{0.0f, -0.015f, 0.0f}, 0.0f, false}, {{0.0f, 0.0f, 0.0149f}, 0.0f, true},
        {{1.01f, 0.99f, 1.0f}, 1.0f, true},   {{1.0f, 1.0f, 1.02f}, 1.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Vec3NearlyEqual(c.v, c.s), c.expected)
            << c.v.x << ", " << c.v.y << ", " << c.v.z << " vs " << c.s;
    }
}

struct ColourCase {
    ColorF colour;
    Color32 expected;
};

TEST(VectorMath, ColorToArgbTruncatesAndSaturates) {
    // The braces fill alpha first, then red, green and blue: in the first row 1.2 is the alpha and
    // gives the leading FF. The last row puts NaN in alpha, which must come out as 0.
    const ColourCase cases[] = {
        {{1.2f, 0.5f, -0.1f, 1.0f}, 0xFF7F00FFu},  // 127.5 truncates, 306 saturates, <0 clamps
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},           {{1.0f, 1.0f, 1.0f, 1.0f}, 0xFFFFFFFFu},
        {{0.999f, 0.002f, 0.0039f, 0.9999f}, 0xFE0000FEu},  // 254.7, 0.51, 0.99, 254.97
        {{-0.001f, 2.0f, 100.0f, -5.0f}, 0x00FFFF00u},     {{NAN, 0.5f, 0.5f, 0.5f}, 0x007F7F7Fu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToArgb(c.colour), c.expected) << std::hex << c.expected;
    }
}

TEST(VectorMath, ArgbToColorSplitsBytes) {
    const ColorF c = ArgbToColor(0x80FF0000u);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    // Four different bytes, so two swapped channels can't cancel out.
    const ColorF d = ArgbToColor(0x01020304u);
    EXPECT_FLOAT_EQ(d.a, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(d.r, 2.0f / 255.0f);
    EXPECT_FLOAT_EQ(d.g, 3.0f / 255.0f);
    EXPECT_FLOAT_EQ(d.b, 4.0f / 255.0f);
}

TEST(VectorMath, ColourRoundTripKeepsEveryByte) {
    for (Color32 v = 0; v < 256; ++v) {
        // Takes all four channels through the 256 byte values in different orders; v = 1 gives
        // 0x01FE015B. Since ColorToArgb truncates, a quotient that came back slightly under its
        // byte would lose a whole step here.
        const Color32 c = (v << 24) | ((255 - v) << 16) | (v << 8) | (v ^ 0x5A);
        EXPECT_EQ(ColorToArgb(ArgbToColor(c)), c) << std::hex << c;
    }
}

struct MapCase {
    Vector3 in;
    Vector3 out;
};

TEST(VectorMath, ViewportMapsCornersToPixels) {
    // The arguments are left, top, right and bottom edges, not a size: x = 0 lands on (450 + 630)
    // / 2 = 540. The y axis flips, so y = 1 is the top edge, and depth passes through unchanged.
    const Matrix4 m = MatrixViewport(450, 10, 630, 130);
    const MapCase cases[] = {
        {{-1, 1, 0.25f}, {450, 10, 0.25f}},
        {{1, -1, 0.75f}, {630, 130, 0.75f}},
        {{0, 0, 0}, {540, 70, 0}},
    };
    for (const auto& c : cases) {
        ExpectVec(Apply(c.in, m), c.out);
    }
}

TEST(VectorMath, AxisScaleMirrorsInThePlaneOfForward) {
    const Matrix4 m = MatrixAxisScale({0, 1, 0}, {1, 1, -1}, {1, 0, 0});
    ExpectVec(Apply({2, 3, 4}, m), {-2, 3, 4});
    // A diagonal forward mirrors the component along it only.
    const float h = std::sqrt(0.5f);
    // (1, 5, 0) has length h along this forward; taking away twice that part, 2h * (h, 0, h) = (1,
    // 0, 1), leaves (0, 5, -1).
    const Matrix4 d = MatrixAxisScale({0, 1, 0}, {1, 1, -1}, {h, 0, h});
    ExpectVec(Apply({1, 5, 0}, d), {0, 5, -1}, 1e-5f);
    EXPECT_EQ(m.m[3][3], 1.0f);
    EXPECT_EQ(m.m[3][0], 0.0f);
}

TEST(VectorMath, RotateAxisUsesAxisCrossV) {
    Vector3 v{1, 0, 0};
    // Turns v in place. The quarter turn goes towards axis x v, and y x x is -z.
    Vec3RotateAxis({0, 1, 0}, v, std::numbers::pi_v<float> / 2);
    ExpectVec(v, {0, 0, -1});
    // The component along the axis is kept.
    Vector3 w{1, 2, 0};
    Vec3RotateAxis({0, 1, 0}, w, std::numbers::pi_v<float>);
    ExpectVec(w, {-1, 2, 0}, 1e-6f);
}

TEST(VectorMath, RotationBuildersFollowTheRowLayout) {
    const float a = 0.3f;
    const Matrix4 x = MatrixRotationX(a);
    // Row 1 is the image of +y, so a positive angle about x turns +y towards +z.
    EXPECT_FLOAT_EQ(x.m[1][2], std::sin(a));
    EXPECT_FLOAT_EQ(x.m[2][1], -std::sin(a));
    const Matrix4 y = MatrixRotationY(a);
    // Row 0 is the image of +x, which turns towards -z, the same sense as Vec3RotateAxis about +y.
    EXPECT_FLOAT_EQ(y.m[0][2], -std::sin(a));
    EXPECT_FLOAT_EQ(y.m[2][0], std::sin(a));
    // Turning +z about y by +90 degrees gives +x.
    ExpectVec(Apply({0, 0, 1}, MatrixRotationY(std::numbers::pi_v<float> / 2)), {1, 0, 0});
}

TEST(VectorMath, ProductAppliesTheLeftMatrixFirst) {
    const Matrix4 move = MatrixTranslation({10, 0, 0});
    const Matrix4 turn = MatrixRotationY(std::numbers::pi_v<float> / 2);
    // Translate then turn: (10,0,0) turns to (0,0,-10).
    ExpectVec(Apply({0, 0, 0}, move * turn), {0, 0, -10}, 1e-5f);
    // In this order the origin is unmoved by the turn and then shifted, so the shift itself isn't
    // turned.
    ExpectVec(Apply({0, 0, 0}, turn * move), {10, 0, 0}, 1e-5f);
}

TEST(VectorMath, TransformPointKeepsW) {
    // A near plane 2 wide and 2 high at distance 1 gives a scale of 1 in x and y, so they come
    // through unchanged while w takes the view depth, 51.
    const Matrix4 p = MatrixPerspective(2, 2, 1, 101);
    const Vector4 v = Vec3TransformPoint({1, 2, 51}, p);
    EXPECT_FLOAT_EQ(v.w, 51.0f);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    // Near plane to depth 0, far plane to depth 1 after the division by w.
    const Vector4 nearPoint = Vec3TransformPoint({0, 0, 1}, p);
    const Vector4 farPoint = Vec3TransformPoint({0, 0, 101}, p);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, 0.0f, 1e-6f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-6f);
}

TEST(VectorMath, LookToPutsTheEyeAtTheOrigin) {
    const Vector3 eye{3, 4, -20};
    const Matrix4 view = MatrixLookTo({0, 1, 0}, eye, {0, 0, 1});
    ExpectVec(Apply(eye, view), {0, 0, 0});
    ExpectVec(Apply({3, 4, -10}, view), {0, 0, 10});
    // Left-handed: +x of the world is to the right of a camera looking along +z.
    ExpectVec(Apply({4, 4, -20}, view), {1, 0, 0});
    // The camera's right and up axes are in the columns of the view matrix, not in its rows, as
    // row vectors need.
    ExpectVec({view.m[0][0], view.m[1][0], view.m[2][0]}, {1, 0, 0});
    ExpectVec({view.m[0][1], view.m[1][1], view.m[2][1]}, {0, 1, 0});
}

TEST(VectorMath, InverseUndoesAViewProjection) {
    // The forward vector is of unit length but not perpendicular to up, so the view's own up axis
    // must differ from the one passed in.
    const Matrix4 view = MatrixLookTo({0, 1, 0}, {1, 8, -30}, {0, -0.6f, 0.8f});
    const Matrix4 all =
        view * MatrixPerspective(2.6f, 2, 1.5f, 500) * MatrixViewport(0, 0, 640, 480);
    Matrix4 inverse;
    MatrixInverse(all, inverse);
    const Matrix4 product = all * inverse;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-4f) << i << "," << j;
        }
    }
}

TEST(VectorMath, CofactorAndDeterminant) {
    Matrix4 m = MatrixIdentity();
    m.m[0][0] = 2;
    m.m[1][1] = 3;
    m.m[2][2] = 4;
    m.m[0][1] = 5;  // upper triangle does not change the determinant
    EXPECT_FLOAT_EQ(MatrixDeterminant(m), 24.0f);
    // Cofactor of element (row 1, column 0): minus the minor without row 1 and column 0.
    EXPECT_FLOAT_EQ(MatrixCofactor(m, 0, 1), -20.0f);
    Matrix4 inverse;
    MatrixInverse(m, inverse);
    // The inverse element is the cofactor above over the determinant: -20 / 24 = -5/6.
    EXPECT_FLOAT_EQ(inverse.m[0][1], -5.0f / 6.0f);
}

TEST(VectorMath, NormalizeAndDivide) {
    Vector3 v{3, 0, 4};
    Vec3Normalize(v);
    ExpectVec(v, {0.6f, 0, 0.8f});
    EXPECT_FLOAT_EQ(Vec3Length({3, 0, 4}), 5.0f);
    EXPECT_FLOAT_EQ(Vec3LengthSq({1, 2, 3}), 14.0f);
    Vector3 out;
    Vec3DivScalar(out, {2, 4, 6}, 2);
    ExpectVec(out, {1, 2, 3});
    Vector3 zero{};
    // A zero vector has no direction, and the division by its length leaves non-finite components.
    // Callers that may hold one must test for it first.
    Vec3Normalize(zero);
    EXPECT_FALSE(std::isfinite(zero.x));
}

TEST(VectorMath, RandomIsRepeatableAndInRange) {
    ResetRandom();
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(RandomUnit());
    }
    ResetRandom();
    bool anyLow = false, anyHigh = false;
    for (int i = 0; i < 1000; ++i) {
        const float r = RandomUnit();
        ASSERT_EQ(r, first[i]) << i;
        ASSERT_GE(r, 0.0f);
        // 1 is included: the divisor is 32767, the generator's largest draw.
        ASSERT_LE(r, 1.0f);
        // Together with anyHigh, this fails a generator that repeats exactly but stays in a narrow
        // band.
        anyLow |= r < 0.1f;
        anyHigh |= r > 0.9f;
    }
    EXPECT_TRUE(anyLow && anyHigh);
    // The classic generator's first draw from seed 1 is 16838.
    ResetRandom();
    EXPECT_EQ(RandomUnit(), 16838.0f / 32767.0f);
}

// The generator as a value: the classic rand() sequence from seed 1, and a copy
// draws the same numbers as the original without moving it.
TEST(VectorMath, RandomGeneratorIsTheClassicSequenceAndCopiesAsAValue) {
    // A new generator starts from seed 1 by itself, without ResetRandom.
    RandomGenerator random;
    for (const int drawn : {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086}) {
        EXPECT_EQ(random.NextUnit(), static_cast<float>(drawn) / 32767.0f);
    }
    // Holds the state after the ten draws, to show that drawing from copy leaves random where it
    // was.
    const RandomGenerator kept = random;
    RandomGenerator copy = random;
    std::vector<float> fromCopy;
    for (int i = 0; i < 100; ++i) fromCopy.push_back(copy.NextUnit());
    EXPECT_EQ(random.state, kept.state);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.NextUnit(), fromCopy[i]) << i;
}

}  // namespace
}  // namespace pemrok
