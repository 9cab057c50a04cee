#pragma once
// A camera combines view, projection and viewport into one screen matrix that maps
// world space straight to pixels. Writers change its fields and mark it dirty; the
// matrices are rebuilt lazily by Refresh().

#include <cstdint>

#include "base/vector_math.h"
#include "match/state_values.h"

namespace pemrok::baseball {

struct Camera {
    // Sets viewport and projection, eye, target and clip distances; marks dirty.
    // width and height (the pixel size fields) are left to their owners.
    void Init(Vector3 eye, Vector3 target, std::int32_t width, std::int32_t height, float viewWidth,
              float viewHeight, float near, float far);
    // Projection of aspect width / height on a view height of 2; marks dirty.
    void SetProjection(float width, float height, float near, float far);
    // Rebuilds view and screen when dirty.
    void Refresh();

    Vector3 eye;
    Vector3 target;
    std::int32_t width = 0;
    std::int32_t height = 0;
    float near = 0;
    float far = 0;
    Matrix4 view;
    Matrix4 viewport;
    Matrix4 projection;
    Matrix4 screen;
    Flag dirty = true;
};

}  // namespace pemrok::baseball
