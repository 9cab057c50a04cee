/*
 * Projects a box's eight corners to the screen once, then joins them by index pairs into a line
 * list drawn with depth mode 0, and puts the caller's mode back afterwards.
 */
#include "box_overlay.h"

#include <cstdint>

namespace autoplay {

void DrawBoxOutline(pemrok::graphics::IRender& render, const pemrok::OrientedBox& box,
                    const pemrok::Matrix4& screen, pemrok::Color32 colour) {
    // Corner k has bit 0, 1, 2 for the sign along axis 0, 1, 2.
    pemrok::graphics::VertexL corners[8];
    const float h[3] = {box.halfExtent.x, box.halfExtent.y, box.halfExtent.z};
    for (int k = 0; k < 8; ++k) {
        pemrok::Vector3 p = box.center;
        for (int a = 0; a < 3; ++a) {
            // For k = 5 (binary 101) the three steps add +h[0], -h[1] and +h[2] along the axes.
            p = p + box.axis[a] * ((k >> a & 1) ? h[a] : -h[a]);
        }
        const pemrok::Vector4 s = pemrok::Vec3TransformPoint(p, screen);
        const float rhw = 1.0f / s.w;
        corners[k] = {s.x * rhw, s.y * rhw, s.z * rhw, rhw, colour};
    }
    std::uint16_t edges[24];
    int n = 0;
    for (int k = 0; k < 8; ++k) {
        for (int a = 0; a < 3; ++a) {
            // Setting a bit that is already set gives k back, so an edge is listed from its
            // lower-numbered corner alone: 12 pairs, exactly the 24 indices the array holds.
            const int other = k | (1 << a);
            if (other != k) {
                edges[n++] = static_cast<std::uint16_t>(k);
                edges[n++] = static_cast<std::uint16_t>(other);
            }
        }
    }
    const std::int32_t depth = render.SetDepthMode(0);
    render.SetTexture(nullptr);
    render.DrawLinesL(corners, edges, 8, n / 2);
    render.SetDepthMode(depth);
}

}  // namespace autoplay
