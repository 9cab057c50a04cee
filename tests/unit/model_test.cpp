/*
 * Checks how a 3D object travels through the model code. A transform takes model vertices to world
 * and screen space, and normalising, lighting, baking, recolouring and drawing then work on what
 * it filled in. Most tests start from the same two-vertex object, placed by simple matrices so
 * that the results can be worked out by hand. The order of calls matters: the world data must be
 * filled before it is normalised, lit or baked, and a new transform writes the screen vertices
 * again from the model data.
 */
#include "geometry/model.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/light.h"
#include "recording_render.h"

namespace pemrok {
namespace {

using test::RecordingRender;

ModelVertex Vertex(Vector3 position, Vector3 normal, Color32 colour, float u = 0, float v = 0) {
    ModelVertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.colour = colour;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

// The second vertex has a zero normal on purpose, for the normalising test. The face list is one
// triple that names vertex 0 twice: enough to count and hand on as a triangle, though it covers no
// area.
Object3D TwoVertices() {
    Object3D object;
    object.vertices = {Vertex({1, 1, 1}, {0, 0, 1}, 0x80112233u, 0.25f, 0.75f),
                       Vertex({-1, 0, 2}, {0, 0, 0}, 0xFF000000u)};
    // One screen vertex for each model vertex, matched by index.
    object.screenVertices.resize(2);
    object.faces = {0, 1, 0};
    return object;
}

// Scale 2, then move by (1, 2, 3).
Matrix4 World() {
    // Points are row vectors, so the move sits in the fourth row. Writing only the diagonal leaves
    // it alone: the scale acts first and the move is not doubled, so x = 1 gives 2 * 1 + 1 = 3.
    Matrix4 m = MatrixTranslation({1, 2, 3});
    m.m[0][0] = m.m[1][1] = m.m[2][2] = 2;
    return m;
}

// X = 100x + 320z, Y = -100y + 240z, Z = 0.5z, W = z: a projection with w = depth.
Matrix4 Screen() {
    // The entries not written below have to be zero. A 1 left in the last corner would make w = z
    // + 1 and spoil each divided value.
    Matrix4 m;
    m.m[0][0] = 100;
    m.m[1][1] = -100;
    m.m[2][0] = 320;
    m.m[2][1] = 240;
    m.m[2][2] = 0.5f;
    m.m[2][3] = 1;
    return m;
}

void ExpectVec(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(Model, TransformGivesWorldAndScreenPoints) {
    Object3D object = TwoVertices();
    TransformObject(World(), Screen(), object);
    // (1,1,1) -> world (3,4,5) -> (1900, 800, 2.5, 5) -> divided by w = 5.
    ExpectVec(object.vertices[0].worldPosition, {3, 4, 5});
    // Twice the model normal (0, 0, 1): the transform carries the scale into normals and leaves
    // unit length to NormalizeObjectNormals.
    ExpectVec(object.vertices[0].worldNormal, {0, 0, 2});
    const ScreenVertex& s = object.screenVertices[0];
    EXPECT_FLOAT_EQ(s.x, 380);
    EXPECT_FLOAT_EQ(s.y, 160);
    // Z is half of w at each depth, so this is 0.5 wherever the point lies.
    EXPECT_FLOAT_EQ(s.z, 0.5f);
    EXPECT_FLOAT_EQ(s.rhw, 0.2f);
    EXPECT_EQ(s.colour, 0x80112233u);
    EXPECT_EQ(s.u, 0.25f);
    EXPECT_EQ(s.v, 0.75f);
    // (-1,0,2) -> world (-1,2,7) -> (2140, 1480, 3.5, 7).
    ExpectVec(object.vertices[1].worldPosition, {-1, 2, 7});
    EXPECT_FLOAT_EQ(object.screenVertices[1].x, 2140.0f / 7);
    EXPECT_FLOAT_EQ(object.screenVertices[1].y, 1480.0f / 7);
    EXPECT_FLOAT_EQ(object.screenVertices[1].rhw, 1.0f / 7);
    // The model data itself is untouched.
    ExpectVec(object.vertices[0].position, {1, 1, 1});
}

TEST(Model, TranslationDoesNotMoveNormals) {
    Object3D object = TwoVertices();
    object.vertices[0].normal = {0, 1, 0};
    // The move is applied before the turn. If it reached the normal, y would come out as 6 instead
    // of 1.
    TransformObject(MatrixTranslation({5, 5, 5}) * MatrixRotationY(1.5707964f), Screen(), object);
    // +y stays +y under a turn about y and a move.
    EXPECT_NEAR(object.vertices[0].worldNormal.x, 0, 1e-6f);
    EXPECT_FLOAT_EQ(object.vertices[0].worldNormal.y, 1);
}

// Vertex 1 has a normal of length zero, and dividing by that length would give NaN. It has to stay
// zero, while (0, 0, 2) shrinks to (0, 0, 1).
TEST(Model, NormalizeLeavesZeroNormals) {
    Object3D object = TwoVertices();
    TransformObject(World(), Screen(), object);
    NormalizeObjectNormals(object);
    ExpectVec(object.vertices[0].worldNormal, {0, 0, 1});
    ExpectVec(object.vertices[1].worldNormal, {0, 0, 0});
}

TEST(Model, BakeMakesWorldDataTheModelsOwn) {
    Object3D object = TwoVertices();
    // Baking takes the world data, so the screen matrix does not matter here and identity will do.
    TransformObject(World(), MatrixIdentity(), object);
    // Must come before the bake, or the doubled normal (0, 0, 2) would become the model's own.
    NormalizeObjectNormals(object);
    BakeObject(object);
    ExpectVec(object.vertices[0].position, {3, 4, 5});
    ExpectVec(object.vertices[0].normal, {0, 0, 1});
    ExpectVec(object.vertices[1].position, {-1, 2, 7});
    // Drawn with the identity as world, the baked object lands where the placed one did.
    Object3D placed = TwoVertices();
    // A fresh object is needed for comparison, because the baked one has lost its original
    // positions.
    TransformObject(World(), Screen(), placed);
    TransformObject(MatrixIdentity(), Screen(), object);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(object.screenVertices[i].x, placed.screenVertices[i].x);
        EXPECT_FLOAT_EQ(object.screenVertices[i].y, placed.screenVertices[i].y);
        EXPECT_FLOAT_EQ(object.screenVertices[i].rhw, placed.screenVertices[i].rhw);
    }
}

// One vertex to light and the packed colour it should get. ColorF lists alpha first, as the packed
// colour does from its high byte down.
struct LightCase {
    const char* name;
    Vector3 position;
    Vector3 normal;
    ColorF ambient;
    Color32 expected;
};

TEST(Model, LightingAddsTheFirstLightToTheAmbientAndSaturates) {
    // Green light 10 above the origin, losing 1% a unit: 0.9 at the origin.
    const game::PointLight3D light({1, 0, 1, 0}, {0, 10, 0}, 0.01f);
    // White, at the same place and with no falloff: if it counted, red and blue of the "lit" case
    // would rise well above 0x19.
    const game::PointLight3D ignored({1, 1, 1, 1}, {0, 10, 0}, 0);
    const ColorF dim{0.2f, 0.1f, 0.1f, 0.1f};
    const LightCase cases[] = {
        // a: 0.2 + 0.9 saturates; g: 0.1 + 128/255 x 0.9 = 0.5518 -> 140; r, b: 25.5 -> 25.
        {"lit", {0, 0, 0}, {0, 1, 0}, dim, 0xFF198C19u},
        {"facing_away", {0, 0, 0}, {0, -1, 0}, dim, 0x33191919u},
        {"beyond_reach", {0, -200, 0}, {0, 1, 0}, dim, 0x33191919u},
        {"white_ambient", {0, 0, 0}, {0, 1, 0}, {1, 1, 1, 1}, 0xFFFFFFFFu},
        {"white_ambient_unlit", {0, 0, 0}, {0, -1, 0}, {1, 1, 1, 1}, 0xFFFFFFFFu},
    };
    for (const LightCase& c : cases) {
        Object3D object;
        object.vertices = {Vertex(c.position, c.normal, 0xFF808080u)};
        // Fills the world position and normal with the model's own values, so the distances in the
        // cases can be read directly. At y = -200 the light is 210 away and 1 - 2.1 is negative;
        // it must add nothing rather than darken the ambient.
        TransformObject(MatrixIdentity(), MatrixIdentity(), object);
        const game::Light3D* lights[] = {&light, &ignored};
        LightObject(c.ambient, object, lights);
        EXPECT_EQ(object.screenVertices[0].colour, c.expected) << c.name << std::hex;
        // The single-light overload must agree with the list. No transform comes between the two
        // calls, so this also shows that lighting starts from the model colour, not from its own
        // last result.
        LightObject(c.ambient, object, light);
        EXPECT_EQ(object.screenVertices[0].colour, c.expected) << c.name << std::hex;
    }
    Object3D object;
    object.vertices = {Vertex({0, 0, 0}, {0, 1, 0}, 0xFF808080u)};
    TransformObject(MatrixIdentity(), MatrixIdentity(), object);
    // An empty list leaves the ambient alone: 0.2 * 255 = 51 = 0x33 for alpha and 25.5, cut to 25
    // = 0x19, for the rest.
    LightObject(dim, object, std::span<const game::Light3D* const>{});
    EXPECT_EQ(object.screenVertices[0].colour, 0x33191919u);
}

TEST(Model, DrawHandsTheTriangleListToTheRenderer) {
    RecordingRender render;
    Object3D object = TwoVertices();
    TransformObject(World(), Screen(), object);
    DrawObject(render, object);
    Object3D noFaces = TwoVertices();
    // An object without faces is still handed to the renderer, with its vertices and a triangle
    // count of 0.
    noFaces.faces.clear();
    TransformObject(World(), Screen(), noFaces);
    DrawObject(render, noFaces);
    ASSERT_EQ(render.Draws().size(), 2u);
    EXPECT_EQ(render.Draws()[0]->vertexCount, 2);
    // Three indices make one triangle.
    EXPECT_EQ(render.Draws()[0]->triangleCount, 1);
    EXPECT_EQ(render.Draws()[0]->indices, (std::vector<std::uint16_t>{0, 1, 0}));
    EXPECT_FLOAT_EQ(render.Draws()[0]->vertices[0].x, 380);
    EXPECT_EQ(render.Draws()[1]->vertexCount, 2);
    EXPECT_EQ(render.Draws()[1]->triangleCount, 0);
}

TEST(Model, ShadowMatricesFlattenOntoTheGround) {
    Object3D object;
    object.vertices = {Vertex({1, 5, 2}, {0, 1, 0}, 0xFFFFFFFFu),
                       Vertex({0, 2, 0}, {0, 1, 0}, 0xFFFFFFFFu)};
    TransformObject(MatrixFlattenToGround(), MatrixIdentity(), object);
    ExpectVec(object.vertices[0].worldPosition, {1, 0, 2});
    // The slanted shadow moves a point by its height along +x and +z, less the shift.
    TransformObject(MatrixSlantToGround(1.5f), MatrixIdentity(), object);
    // x = 1 + 5 - 1.5 and z = 2 + 5 - 1.5. The height 5 is still there because each transform
    // starts from the model position, not from the flattened result before it.
    ExpectVec(object.vertices[0].worldPosition, {4.5f, 0, 5.5f});
    ExpectVec(object.vertices[1].worldPosition, {0.5f, 0, 0.5f});
}

TEST(Model, ShadowColoursOnScreenVerticesAndOnTheModel) {
    Object3D ball = TwoVertices();
    TransformObject(World(), Screen(), ball);
    SetScreenColours(ball, 0x45000000u);
    EXPECT_EQ(ball.screenVertices[1].colour, 0x45000000u);
    // Screen colours last only until the next transform, which copies the model colour over them.
    TransformObject(World(), Screen(), ball);
    EXPECT_EQ(ball.screenVertices[1].colour, 0xFF000000u);

    // Writing the model colours lasts through every later transform.
    Object3D bat = TwoVertices();
    SetModelColours(bat, 0x4F000000u);
    TransformObject(World(), Screen(), bat);
    TransformObject(MatrixIdentity(), Screen(), bat);
    EXPECT_EQ(bat.screenVertices[0].colour, 0x4F000000u);
    EXPECT_EQ(bat.vertices[1].colour, 0x4F000000u);
}

TEST(Model, DescribeCountsEverything) {
    Model3D model;
    model.objects = {TwoVertices(), TwoVertices()};
    // Faces are counted as index triples: 3 / 3 in the first object and 6 / 3 here make the 3
    // expected below.
    model.objects[1].faces = {0, 1, 0, 1, 0, 1};
    model.bones.resize(3);
    EXPECT_EQ(DescribeModel(model), "objects 2, vertices 4, faces 3, bones 3");
}

}  // namespace
}  // namespace pemrok
