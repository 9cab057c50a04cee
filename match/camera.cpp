/*
 * Builds a camera's matrices in two stages: the setters store fields and mark the camera dirty,
 * and Refresh alone derives view and screen, so it must run before screen is read.
 */
#include "match/camera.h"

namespace pemrok::baseball {

void Camera::Init(Vector3 newEye, Vector3 newTarget, std::int32_t viewportWidth,
                  std::int32_t viewportHeight, float viewWidth, float viewHeight, float newNear,
                  float newFar) {
    viewport = MatrixViewport(0, 0, viewportWidth, viewportHeight);
    projection = MatrixPerspective(viewWidth, viewHeight, newNear, newFar);
    eye = newEye;
    target = newTarget;
    near = newNear;
    far = newFar;
    dirty = true;
}

void Camera::SetProjection(float projWidth, float projHeight, float newNear, float newFar) {
    near = newNear;
    far = newFar;
    // Scales the width to a height of 2: 6.6665 by 5 becomes 2.6666 by 2.
    projection = MatrixPerspective(projWidth / projHeight * 2.0f, 2.0f, newNear, newFar);
    dirty = true;
}

void Camera::Refresh() {
    if (!dirty) return;
    Vector3 forward = target - eye;
    Vec3Normalize(forward);
    view = MatrixLookTo({0, 1, 0}, eye, forward);
    screen = view * projection * viewport;
    dirty = false;
}

}  // namespace pemrok::baseball
