/*
 * Carries a mesh from model space through world space to screen vertices, lights it and submits it
 * for drawing. TransformObject comes first, because normalising, baking and lighting read the
 * world positions and normals it leaves in the vertices. It also copies the model colour into the
 * screen vertex, so LightObject and SetScreenColours take effect after it and SetModelColours
 * before it. The steps share nothing but the object passed in.
 */
#include "geometry/model.h"

#include <cmath>

#include "geometry/light.h"

namespace pemrok {

// Points are row vectors, so a normal uses the upper three rows of world without the translation.
// Its length follows any scaling in the matrix until NormalizeObjectNormals runs.
void TransformObject(const Matrix4& world, const Matrix4& screen, Object3D& object) {
    object.screenVertices.resize(object.vertices.size());
    for (std::size_t i = 0; i < object.vertices.size(); ++i) {
        ModelVertex& v = object.vertices[i];
        const Vector3 n = v.normal;
        v.worldNormal.x = n.x * world.m[0][0] + n.y * world.m[1][0] + n.z * world.m[2][0];
        v.worldNormal.y = n.x * world.m[0][1] + n.y * world.m[1][1] + n.z * world.m[2][1];
        v.worldNormal.z = n.x * world.m[0][2] + n.y * world.m[1][2] + n.z * world.m[2][2];

        const Vector4 w = Vec3TransformPoint(v.position, world);
        v.worldPosition = {w.x, w.y, w.z};

        const Vector4 s = Vec3TransformPoint(v.worldPosition, screen);
        // The perspective divide: s = (200, 100, 1, 2) gives rhw 0.5 and the screen point (100,
        // 50, 0.5).
        const float rhw = 1.0f / s.w;
        ScreenVertex& out = object.screenVertices[i];
        out.x = s.x * rhw;
        out.y = s.y * rhw;
        out.z = s.z * rhw;
        out.rhw = rhw;
        out.colour = v.colour;
        out.u = v.u;
        out.v = v.v;
    }
}

void NormalizeObjectNormals(Object3D& object) {
    for (ModelVertex& v : object.vertices) {
        const float lengthSq = Vec3LengthSq(v.worldNormal);
        // A zero normal has no direction, and dividing by its length would give NaN.
        if (lengthSq != 0.0f) {
            const float length = std::sqrt(lengthSq);
            v.worldNormal.x /= length;
            v.worldNormal.y /= length;
            v.worldNormal.z /= length;
        }
    }
}

// Afterwards the object needs an identity world matrix; passing the old one again would apply it
// twice.
void BakeObject(Object3D& object) {
    for (ModelVertex& v : object.vertices) {
        v.position = v.worldPosition;
        v.normal = v.worldNormal;
    }
}

void LightObject(const ColorF& ambient, Object3D& object,
                 std::span<const game::Light3D* const> lights) {
    const game::Light3D* light = lights.empty() ? nullptr : lights.front();
    // Keeps index i valid when no transform has sized the list yet; after TransformObject it
    // changes nothing.
    object.screenVertices.resize(object.vertices.size());
    for (std::size_t i = 0; i < object.vertices.size(); ++i) {
        const ModelVertex& v = object.vertices[i];
        ColorF lit;
        if (light != nullptr) {
            lit = light->Shade(v.worldPosition, v.worldNormal, ArgbToColor(v.colour));
        }
        const ColorF sum{ambient.a + lit.a, ambient.r + lit.r, ambient.g + lit.g,
                         ambient.b + lit.b};
        object.screenVertices[i].colour = ColorToArgb(sum);
    }
}

void LightObject(const ColorF& ambient, Object3D& object, const game::Light3D& light) {
    const game::Light3D* lights[] = {&light};
    LightObject(ambient, object, lights);
}

// Needs screen vertices from an earlier TransformObject, since the face indices point into that
// list.
void DrawObject(graphics::IRender& render, const Object3D& object) {
    render.DrawTrianglesTL(object.screenVertices.data(), object.faces.data(),
                           static_cast<std::int32_t>(object.screenVertices.size()),
                           object.FaceCount());
}

void SetScreenColours(Object3D& object, Color32 colour) {
    for (ScreenVertex& v : object.screenVertices) {
        v.colour = colour;
    }
}

void SetModelColours(Object3D& object, Color32 colour) {
    for (ModelVertex& v : object.vertices) {
        v.colour = colour;
    }
}

Matrix4 MatrixFlattenToGround() {
    Matrix4 out = MatrixIdentity();
    out.m[1][1] = 0.0f;
    return out;
}

// With shift 0.5 the point (2, 3, 4) lands on (4.5, 0, 6.5): x is 2 + 3 - 0.5 and z is 4 + 3 -
// 0.5.
Matrix4 MatrixSlantToGround(float shift) {
    Matrix4 out;
    out.m[0][0] = 1.0f;
    out.m[1][0] = 1.0f;
    out.m[1][2] = 1.0f;
    out.m[2][2] = 1.0f;
    out.m[3][0] = -shift;
    out.m[3][2] = -shift;
    out.m[3][3] = 1.0f;
    return out;
}

std::string DescribeModel(const Model3D& model) {
    std::size_t vertices = 0;
    std::size_t faces = 0;
    for (const Object3D& object : model.objects) {
        vertices += object.vertices.size();
        faces += static_cast<std::size_t>(object.FaceCount());
    }
    return "objects " + std::to_string(model.objects.size()) + ", vertices " +
           std::to_string(vertices) + ", faces " + std::to_string(faces) + ", bones " +
           std::to_string(model.bones.size());
}

}  // namespace pemrok
