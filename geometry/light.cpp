/*
 * Lights a vertex by multiplying its colour, the light's colour and a factor taken from distance
 * and facing.
 */
#include "geometry/light.h"

namespace pemrok::game {

Light3D::~Light3D() = default;

ColorF Light3D::Shade(const Vector3& worldPosition, const Vector3& worldNormal,
                      const ColorF& vertexColour) const {
    const float f = Factor(worldPosition, worldNormal);
    ColorF out;
    // Alpha is scaled too, so a factor of 0 also makes the vertex's alpha 0.
    out.a = vertexColour.a * colour.a * f;
    out.r = vertexColour.r * colour.r * f;
    out.g = vertexColour.g * colour.g * f;
    out.b = vertexColour.b * colour.b * f;
    return out;
}

float PointLight3D::Factor(const Vector3& worldPosition, const Vector3& worldNormal) const {
    const Vector3 d = position - worldPosition;
    const float distance = Vec3Length(d);
    // Falls linearly to 0 at distance 1 / attenuation: with 0.01, a distance of 25 gives 0.75.
    float fallOff = 1.0f - attenuation * distance;
    if (fallOff < 0.0f) {
        fallOff = 0.0f;
    }
    // A vertex exactly at the light has no direction to it; the result is then not finite.
    Vector3 toLight;
    Vec3DivScalar(toLight, d, distance);
    const float facing = Vec3Dot(worldNormal, toLight);
    // The surface faces away from the light.
    if (facing < 0.0f) {
        return 0.0f;
    }
    return facing * fallOff;
}

}  // namespace pemrok::game
