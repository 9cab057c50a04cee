#pragma once
// Per-vertex lights: a light turns a vertex's colour, world position and world normal
// into the colour it adds on top of the ambient colour.

#include "base/vector_math.h"

namespace pemrok::game {

// A light of some shape; its colour multiplies the vertex colour channel by channel.
class Light3D {
public:
    explicit Light3D(const ColorF& colour) : colour(colour) {}
    // How strongly the light reaches a point with this normal (0 = not at all).
    virtual float Factor(const Vector3& worldPosition, const Vector3& worldNormal) const = 0;
    virtual ~Light3D();
    // vertexColour x colour x Factor, alpha treated like the colour channels.
    virtual ColorF Shade(const Vector3& worldPosition, const Vector3& worldNormal,
                         const ColorF& vertexColour) const;

    ColorF colour;
};

// A point light with a linear fall-off per unit of distance.
class PointLight3D : public Light3D {
public:
    PointLight3D(const ColorF& colour, const Vector3& position, float attenuation)
        : Light3D(colour), position(position), attenuation(attenuation) {}
    float Factor(const Vector3& worldPosition, const Vector3& worldNormal) const override;

    Vector3 position;
    float attenuation = 0;
};

}  // namespace pemrok::game
