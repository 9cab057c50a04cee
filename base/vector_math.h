#pragma once
// Vectors, row-vector matrices, colours and the random unit value: the whole
// processor-side 3-D pipeline apart from rasterisation. All arithmetic is in
// 32-bit floats; angles are radians. Points are row vectors: p' = p x M.

#include <cstdint>

namespace pemrok {

// A colour as 0xAARRGGBB.
using Color32 = std::uint32_t;

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// 4x4 floats stored row by row; translation in row 3. A x B applies A first.
struct Matrix4 {
    float m[4][4] = {};
};

// The floating-point form of Color32, channels in the order a, r, g, b.
struct ColorF {
    float a = 0, r = 0, g = 0, b = 0;
};

// A rectangle in pixels: left, top, right, bottom.
struct RectI {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

inline Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator*(Vector3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
inline float Vec3Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Vec3Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vec3LengthSq(Vector3 v);
float Vec3Length(Vector3 v);
// Scales v to unit length in place and returns it. No guard against zero.
Vector3& Vec3Normalize(Vector3& v);
void Vec3DivScalar(Vector3& out, Vector3 v, float s);
// True when every component lies strictly within 0.015 of s.
bool Vec3NearlyEqual(Vector3 v, float s);
// Rotates v in place about the (unit) axis by angle radians.
Vector3& Vec3RotateAxis(Vector3 axis, Vector3& v, float angle);
// (x, y, z, 1) x M, without division by w.
Vector4 Vec3TransformPoint(Vector3 v, const Matrix4& m);

ColorF ArgbToColor(Color32 c);
// Truncates each channel x 255 toward zero and saturates to 0..255.
Color32 ColorToArgb(const ColorF& c);

Matrix4 MatrixIdentity();
Matrix4 MatrixTranslation(Vector3 t);
// Diagonal (x, y, z, 1): a scale along the world axes.
inline Matrix4 MatrixScaling(float x, float y, float z) {
    Matrix4 m;
    m.m[0][0] = x;
    m.m[1][1] = y;
    m.m[2][2] = z;
    m.m[3][3] = 1;
    return m;
}
Matrix4 MatrixRotationX(float angle);
Matrix4 MatrixRotationY(float angle);
Matrix4 MatrixViewport(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom);
Matrix4 MatrixPerspective(float w, float h, float zn, float zf);
Matrix4 MatrixLookTo(Vector3 up, Vector3 eye, Vector3 forward);
Matrix4 MatrixAxisScale(Vector3 up, Vector3 scale, Vector3 forward);
// out = a x b; out must not alias a or b.
void MatrixMultiply(Matrix4& out, const Matrix4& a, const Matrix4& b);
Matrix4 operator*(const Matrix4& a, const Matrix4& b);
float MatrixCofactor(const Matrix4& m, int column, int row);
float MatrixDeterminant(const Matrix4& m);
void MatrixInverse(const Matrix4& m, Matrix4& out);

// A random sequence as a plain value: the classic portable rand() (0..32767 from a
// linear congruential step, the same on every platform), divided by 32767. A match
// keeps one in its state, so that saving the state saves the numbers it will draw.
struct RandomGenerator {
    std::uint32_t state = 1;
    // The next value in 0..1, and the generator one step on.
    float NextUnit();
};

// A sequence for code outside a match (benchmarks, tools): one per process.
float RandomUnit();
// Restarts that sequence, so that benchmarks and tests see the same numbers.
void ResetRandom();

}  // namespace pemrok
