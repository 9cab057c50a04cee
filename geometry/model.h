#pragma once
// Models as plain arrays and the processor-side pipeline over them: every vertex is
// transformed (and optionally lit) into screen space here, and the renderer only
// rasterises the finished triangle list.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/vector_math.h"
#include "graphics/render.h"

namespace pemrok {

namespace game {
class Light3D;
}

// One vertex of a model (68 bytes): the file's data plus the scratch world position and
// world normal of the latest transform. Blend indices and weight are carried, never read.
struct ModelVertex {
    Vector3 position;
    Color32 colour = 0;
    Vector3 worldPosition;
    float u = 0, v = 0;
    Vector3 normal;
    Vector3 worldNormal;
    std::uint16_t blendIndex[2] = {0, 0};
    float weight = 0;
};
static_assert(sizeof(ModelVertex) == 68);
static_assert(offsetof(ModelVertex, colour) == 12 && offsetof(ModelVertex, u) == 28 &&
              offsetof(ModelVertex, normal) == 36 && offsetof(ModelVertex, blendIndex) == 60);

// The renderer's pre-transformed vertex: x, y, z, rhw, diffuse colour, u, v.
using ScreenVertex = graphics::VertexTL;

// A named point of a model in model space; parent is an index into the same list.
struct Bone3D {
    std::string name;
    float x = 0, y = 0, z = 0;
    std::int32_t parent = 0;
};

// One mesh: vertices, their screen-space copies and a triangle list of 16-bit indices
// (three per face, every index below the vertex count).
struct Object3D {
    std::vector<ModelVertex> vertices;
    std::vector<ScreenVertex> screenVertices;
    std::vector<std::uint16_t> faces;
    std::string name;

    std::int32_t VertexCount() const { return static_cast<std::int32_t>(vertices.size()); }
    std::int32_t FaceCount() const { return static_cast<std::int32_t>(faces.size() / 3); }
};

// The meshes of one model file in file order, and its bones (possibly none).
struct Model3D {
    std::vector<Object3D> objects;
    std::vector<Bone3D> bones;

    std::int32_t ObjectCount() const { return static_cast<std::int32_t>(objects.size()); }
    std::int32_t BoneCount() const { return static_cast<std::int32_t>(bones.size()); }
};

// World normals, world positions and screen vertices from the model data; screen is the
// camera's view x projection x viewport matrix. No clipping and no test of w.
void TransformObject(const Matrix4& world, const Matrix4& screen, Object3D& object);

// Scales every non-zero world normal to unit length (after a scaling world matrix).
void NormalizeObjectNormals(Object3D& object);

// Makes the latest world positions and normals the model's own (for models that never move).
void BakeObject(Object3D& object);

// The diffuse colour of every screen vertex = saturate(ambient + first light's shade).
// With no light the ambient alone is used.
void LightObject(const ColorF& ambient, Object3D& object,
                 std::span<const game::Light3D* const> lights);
void LightObject(const ColorF& ambient, Object3D& object, const game::Light3D& light);

// One indexed triangle list of the object's screen vertices, with the current texture.
void DrawObject(graphics::IRender& render, const Object3D& object);

// Planar shadows: the model is drawn a second time flattened onto y = 0 in a translucent
// black. The ball paints its screen vertices after the transform, the bat its model
// colours before it (that write is permanent).
void SetScreenColours(Object3D& object, Color32 colour);
void SetModelColours(Object3D& object, Color32 colour);
// Scale (1, 0, 1): drops every point straight down onto the ground.
Matrix4 MatrixFlattenToGround();
// Flattens onto the ground and shifts each point by its height along +x and +z, less
// shift on both axes: rows (1,0,0,0), (1,0,1,0), (0,0,1,0), (-shift,0,-shift,1).
Matrix4 MatrixSlantToGround(float shift);

// One line for tools: "objects N, vertices N, faces N, bones N".
std::string DescribeModel(const Model3D& model);

}  // namespace pemrok
