/*
 * Does the float arithmetic of a 3-D view, packs colours and draws random numbers. Matrices
 * compose left to right: a world point goes through MatrixLookTo, MatrixPerspective and
 * MatrixViewport, with the division by w left to the caller. MatrixInverse rests on
 * MatrixDeterminant, and both rest on MatrixCofactor. RandomUnit and ResetRandom share one
 * generator without a lock, so they must not run on two threads at once.
 */
#include "base/vector_math.h"

#include <cmath>

namespace pemrok {

float Vec3LengthSq(Vector3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

float Vec3Length(Vector3 v) {
    return std::sqrt(Vec3LengthSq(v));
}

Vector3& Vec3Normalize(Vector3& v) {
    const float inverse = 1.0f / Vec3Length(v);
    v.x *= inverse;
    v.y *= inverse;
    v.z *= inverse;
    return v;
}

void Vec3DivScalar(Vector3& out, Vector3 v, float s) {
    const float inverse = 1.0f / s;
    out = v * inverse;
}

bool Vec3NearlyEqual(Vector3 v, float s) {
    constexpr float kTolerance = 0.015f;
    return std::fabs(v.x - s) < kTolerance && std::fabs(v.y - s) < kTolerance &&
           std::fabs(v.z - s) < kTolerance;
}

// Splits v into the part along the axis, which stays, and the part across it, which turns towards
// axis x v. Turning (1, 0, 0) about (0, 0, 1) by pi/2 gives (0, 1, 0).
Vector3& Vec3RotateAxis(Vector3 axis, Vector3& v, float angle) {
    const Vector3 parallel = axis * Vec3Dot(axis, v);
    const Vector3 perpendicular = v - parallel;
    const Vector3 side = Vec3Cross(axis, perpendicular);
    v = parallel + perpendicular * std::cos(angle) + side * std::sin(angle);
    return v;
}

Vector4 Vec3TransformPoint(Vector3 v, const Matrix4& m) {
    Vector4 out;
    out.x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    out.y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    out.z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
    out.w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
    return out;
}

ColorF ArgbToColor(Color32 c) {
    ColorF out;
    out.a = static_cast<float>(c >> 24) / 255.0f;
    out.r = static_cast<float>((c >> 16) & 255) / 255.0f;
    out.g = static_cast<float>((c >> 8) & 255) / 255.0f;
    out.b = static_cast<float>(c & 255) / 255.0f;
    return out;
}

namespace {

// Truncation toward zero first, then saturation; NaN counts as below range.
Color32 ChannelByte(float channel) {
    // 0.5 scales to 127.5 and ends as 127.
    const float scaled = channel * 255.0f;
    // The negated test also catches NaN, which fails every ordered comparison and must not reach
    // the conversion to int below.
    if (!(scaled >= 0.0f)) {
        return 0;
    }
    if (scaled >= 255.0f) {
        return 255;
    }
    return static_cast<Color32>(static_cast<int>(scaled));
}

}  // namespace

Color32 ColorToArgb(const ColorF& c) {
    return (ChannelByte(c.a) << 24) | (ChannelByte(c.r) << 16) | (ChannelByte(c.g) << 8) |
           ChannelByte(c.b);
}

Matrix4 MatrixIdentity() {
    Matrix4 out;
    for (int i = 0; i < 4; ++i) {
        out.m[i][i] = 1.0f;
    }
    return out;
}

Matrix4 MatrixTranslation(Vector3 t) {
    Matrix4 out = MatrixIdentity();
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    return out;
}

// A positive angle turns +y towards +z.
Matrix4 MatrixRotationX(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 out = MatrixIdentity();
    out.m[1][1] = c;
    out.m[1][2] = s;
    out.m[2][1] = -s;
    out.m[2][2] = c;
    return out;
}

// A positive angle turns +z towards +x, hence the minus sign in row 0 here instead of row 2.
Matrix4 MatrixRotationY(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 out = MatrixIdentity();
    out.m[0][0] = c;
    out.m[0][2] = -s;
    out.m[2][0] = s;
    out.m[2][2] = c;
    return out;
}

// Maps x from -1..1 to left..right and y from 1..-1 to top..bottom; the minus on hh flips y
// because pixel rows grow downwards. For 0, 0, 640, 480 the point (1, 1) lands on (640, 0).
Matrix4 MatrixViewport(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
    // The differences are taken in integers (wide enough never to overflow), then halved.
    const float hw = static_cast<float>(static_cast<std::int64_t>(right) - left) * 0.5f;
    const float hh = static_cast<float>(static_cast<std::int64_t>(bottom) - top) * 0.5f;
    Matrix4 out;
    out.m[0][0] = hw;
    out.m[1][1] = -hh;
    out.m[2][2] = 1.0f;
    out.m[3][0] = static_cast<float>(left) + hw;
    out.m[3][1] = static_cast<float>(top) + hh;
    out.m[3][3] = 1.0f;
    return out;
}

// w and h are the view's size at the near plane. The result's w is the input z, and after dividing
// by it depth is q - zn * q / z: 0 at zn and 1 at zf. zn and zf must differ.
Matrix4 MatrixPerspective(float w, float h, float zn, float zf) {
    const float q = zf / (zf - zn);
    Matrix4 out;
    out.m[0][0] = 2.0f * zn / w;
    out.m[1][1] = 2.0f * zn / h;
    out.m[2][2] = q;
    out.m[2][3] = 1.0f;
    out.m[3][2] = -zn * q;
    return out;
}

// The camera's axes form the columns, so a point's new coordinates are its dot products with them,
// and row 3 moves the eye to the origin. Only right is normalised, so forward must have unit
// length. An up parallel to forward gives a zero cross product and NaN throughout right.
Matrix4 MatrixLookTo(Vector3 up, Vector3 eye, Vector3 forward) {
    Vector3 right = Vec3Cross(up, forward);
    Vec3Normalize(right);
    const Vector3 camUp = Vec3Cross(forward, right);
    Matrix4 out;
    out.m[0][0] = right.x;
    out.m[0][1] = camUp.x;
    out.m[0][2] = forward.x;
    out.m[1][0] = right.y;
    out.m[1][1] = camUp.y;
    out.m[1][2] = forward.y;
    out.m[2][0] = right.z;
    out.m[2][1] = camUp.z;
    out.m[2][2] = forward.z;
    out.m[3][0] = -Vec3Dot(right, eye);
    out.m[3][1] = -Vec3Dot(camUp, eye);
    out.m[3][2] = -Vec3Dot(forward, eye);
    out.m[3][3] = 1.0f;
    return out;
}

// Scales along right, up and forward instead of the world axes: R^T takes a row vector into that
// frame and R takes it back. It needs the same kind of up and forward as MatrixLookTo.
Matrix4 MatrixAxisScale(Vector3 up, Vector3 scale, Vector3 forward) {
    Vector3 right = Vec3Cross(up, forward);
    Vec3Normalize(right);
    const Vector3 axisUp = Vec3Cross(forward, right);
    const float r[3][3] = {{right.x, right.y, right.z},
                           {axisUp.x, axisUp.y, axisUp.z},
                           {forward.x, forward.y, forward.z}};
    const float s[3] = {scale.x, scale.y, scale.z};
    // R^T x diag(scale) x R, summed in the order of the matrix product.
    Matrix4 out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            out.m[i][j] =
                r[0][i] * s[0] * r[0][j] + r[1][i] * s[1] * r[1][j] + r[2][i] * s[2] * r[2][j];
        }
    }
    out.m[3][3] = 1.0f;
    return out;
}

void MatrixMultiply(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            out.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                          a.m[i][3] * b.m[3][j];
        }
    }
}

// The fresh result allows a = a * b, whereas MatrixMultiply writes out while it still reads its
// inputs.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    MatrixMultiply(out, a, b);
    return out;
}

// Takes the determinant of the 3 x 3 block left without the given row and column, negated when
// their sum is odd. The column comes first in the arguments.
float MatrixCofactor(const Matrix4& m, int column, int row) {
    float minor[3][3];
    for (int i = 0, mi = 0; i < 4; ++i) {
        if (i == row) {
            continue;
        }
        for (int j = 0, mj = 0; j < 4; ++j) {
            if (j == column) {
                continue;
            }
            minor[mi][mj++] = m.m[i][j];
        }
        ++mi;
    }
    const float det = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                      minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                      minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
    return ((column + row) % 2 == 0) ? det : -det;
}

float MatrixDeterminant(const Matrix4& m) {
    float det = 0.0f;
    for (int a = 0; a < 4; ++a) {
        det += m.m[0][a] * MatrixCofactor(m, a, 0);
    }
    return det;
}

// Divides the transposed cofactors by the determinant. A singular matrix gives elements that are
// not finite, with no other sign of failure. Collecting them in result lets m and out be the same
// matrix.
void MatrixInverse(const Matrix4& m, Matrix4& out) {
    const float inverse = 1.0f / MatrixDeterminant(m);
    Matrix4 result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Element (j, i) of the cofactor matrix: column i, row j.
            result.m[i][j] = MatrixCofactor(m, i, j) * inverse;
        }
    }
    out = result;
}

float RandomGenerator::NextUnit() {
    // Unsigned arithmetic wraps modulo 2^32 by definition. State 1 becomes 1103527590, which draws
    // 16838 and returns about 0.514.
    state = state * 1103515245u + 12345u;
    const std::uint32_t drawn = (state / 65536u) % 32768u;
    // Both 0 and 1 can come out, so scaling by n and truncating can give n itself.
    return static_cast<float>(drawn) / 32767.0f;
}

namespace {

RandomGenerator processRandom;

}  // namespace

float RandomUnit() {
    return processRandom.NextUnit();
}

void ResetRandom() {
    processRandom = RandomGenerator{};
}

}  // namespace pemrok
