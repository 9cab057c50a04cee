// The generated models load with the game's reader and fit the roles the game gives them;
// the board is checked with the game's own shape tests, baked as the field map bakes it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/input.h"
#include "base/vector_math.h"
#include "geometry/model.h"
#include "geometry/rdx_reader.h"
#include "geometry/shapes.h"
#include "match/ball.h"
#include "match/baskets.h"
#include "match/field_map.h"
#include "match/score_board.h"

namespace pemrok {
namespace {

constexpr float kPi = 3.14159265f;

Model3D Load(const std::string& name) {
    Model3D model;
    LoadModel(model, YORUTEMU_SOURCE_DIR "/data/model/RDX/" + name + ".RDX");
    return model;
}

int Triangles(const Model3D& m) {
    int n = 0;
    for (const Object3D& o : m.objects) n += o.FaceCount();
    return n;
}

Vector3 Vertex(const Object3D& o, int face, int corner) {
    return o.vertices[o.faces[face * 3 + corner]].position;
}

struct ModelNeeds {
    const char* name;
    int objects;
    int bones;
};

class ModelFile : public ::testing::TestWithParam<ModelNeeds> {};

TEST_P(ModelFile, LoadsWithTheObjectsAndBonesTheGameReads) {
    const ModelNeeds needs = GetParam();
    const Model3D m = Load(needs.name);
    EXPECT_GE(m.ObjectCount(), needs.objects);
    EXPECT_GE(m.BoneCount(), needs.bones);
    for (const Object3D& o : m.objects) {
        EXPECT_GT(o.FaceCount(), 0) << o.name;
        EXPECT_EQ(o.screenVertices.size(), o.vertices.size());
        for (std::uint16_t index : o.faces) ASSERT_LT(index, o.VertexCount()) << o.name;
        for (int f = 0; f < o.FaceCount(); ++f) {
            const Vector3 n =
                Vec3Cross(Vertex(o, f, 1) - Vertex(o, f, 0), Vertex(o, f, 2) - Vertex(o, f, 0));
            ASSERT_GT(Vec3LengthSq(n), 0.0f) << o.name << " face " << f << " is degenerate";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModel, ModelFile,
                         ::testing::Values(ModelNeeds{"auditorium", 1, 0}, ModelNeeds{"ball", 1, 0},
                                           ModelNeeds{"base", 1, 0}, ModelNeeds{"basket", 1, 5},
                                           ModelNeeds{"bat", 1, 2}, ModelNeeds{"dome", 1, 0},
                                           ModelNeeds{"floor", 1, 0}, ModelNeeds{"new_map", 5, 11},
                                           ModelNeeds{"pitch", 1, 0}, ModelNeeds{"putup", 1, 0},
                                           ModelNeeds{"range", 1, 0},
                                           ModelNeeds{"titlemodel", 3, 0}),
                         [](const ::testing::TestParamInfo<ModelNeeds>& info) {
                             return std::string(info.param.name);
                         });

// The busiest match frame: dome, three bases and two stands, the board in the main view
// and both insets, seven baskets, the ball and the bat with their shadows, the pitcher,
// three runners plus the two in the insets, and a range disc for every basket.
TEST(ModelBudget, MatchAndTitleFramesStayWithinTheirTriangleBudgets) {
    const Model3D board = Load("new_map");
    const int boardDrawn = board.objects[0].FaceCount() + board.objects[1].FaceCount() +
                           board.objects[2].FaceCount() + board.objects[4].FaceCount();
    const int match = Triangles(Load("dome")) + 3 * Triangles(Load("base")) +
                      2 * Triangles(Load("auditorium")) + 3 * boardDrawn +
                      7 * Triangles(Load("basket")) + 2 * Triangles(Load("ball")) +
                      2 * Triangles(Load("bat")) + Triangles(Load("pitch")) +
                      5 * Triangles(Load("putup")) + 7 * Triangles(Load("range"));
    EXPECT_LE(match, 6000);
    const int title = Load("floor").objects[0].FaceCount() + Triangles(Load("titlemodel")) +
                      Triangles(Load("ball"));
    EXPECT_LE(title, 3000);
}

struct Bounds {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

Bounds BoundsOf(const Object3D& o) {
    Bounds b;
    for (const ModelVertex& v : o.vertices) {
        b.lo = {std::fmin(b.lo.x, v.position.x), std::fmin(b.lo.y, v.position.y),
                std::fmin(b.lo.z, v.position.z)};
        b.hi = {std::fmax(b.hi.x, v.position.x), std::fmax(b.hi.y, v.position.y),
                std::fmax(b.hi.z, v.position.z)};
    }
    return b;
}

// True when every face is drawn towards the side `outside(centroid)` points to: the
// game's face plane normal (b - a) x (c - a) is the side that the culling keeps.
template <typename Outside>
bool FacesPointTo(const Object3D& o, Outside outside) {
    for (int f = 0; f < o.FaceCount(); ++f) {
        const Vector3 a = Vertex(o, f, 0), b = Vertex(o, f, 1), c = Vertex(o, f, 2);
        const Vector3 centroid = (a + b + c) * (1.0f / 3);
        if (Vec3Dot(Vec3Cross(b - a, c - a), outside(centroid)) <= 0) return false;
    }
    return true;
}

TEST(ModelShapes, BallIsAUnitSphereSeenFromOutside) {
    const Model3D ballModel = Load("ball");
    const Object3D& ball = ballModel.objects[0];
    for (const ModelVertex& v : ball.vertices) EXPECT_NEAR(Vec3Length(v.position), 1.0f, 1e-4f);
    EXPECT_TRUE(FacesPointTo(ball, [](Vector3 c) { return c; }));
}

TEST(ModelShapes, DomeIsAHemisphereSeenFromInside) {
    const Model3D domeModel = Load("dome");
    const Object3D& dome = domeModel.objects[0];
    for (const ModelVertex& v : dome.vertices) {
        EXPECT_NEAR(Vec3Length(v.position), 1.0f, 1e-4f);
        EXPECT_GE(v.position.y, -1e-5f);
    }
    EXPECT_NEAR(BoundsOf(dome).hi.y, 1.0f, 1e-4f);
    EXPECT_TRUE(FacesPointTo(dome, [](Vector3 c) { return c * -1.0f; }));
}

TEST(ModelShapes, RangeIsAFlatUnitDiscSeenFromAbove) {
    const Model3D discModel = Load("range");
    const Object3D& disc = discModel.objects[0];
    const Bounds b = BoundsOf(disc);
    EXPECT_NEAR(b.hi.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.lo.z, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(b.lo.y, b.hi.y);
    EXPECT_TRUE(FacesPointTo(disc, [](Vector3) { return Vector3{0, 1, 0}; }));
}

TEST(ModelShapes, BaseIsAFlatPlateCentredOnItsOrigin) {
    const Model3D base = Load("base");
    const Bounds b = BoundsOf(base.objects[0]);
    EXPECT_NEAR(b.hi.x - b.lo.x, 1.0f, 0.05f);
    EXPECT_NEAR(b.hi.z - b.lo.z, 1.0f, 0.05f);
    EXPECT_NEAR(b.hi.y - b.lo.y, 0.3f, 0.05f);
    EXPECT_NEAR(b.hi.y + b.lo.y, 0.0f, 0.01f);
}

TEST(ModelShapes, RunnerStandsOnItsOriginWithAFaceEachWay) {
    const Model3D runnerModel = Load("putup");
    const Object3D& runner = runnerModel.objects[0];
    const Bounds b = BoundsOf(runner);
    EXPECT_FLOAT_EQ(b.lo.y, 0.0f);
    EXPECT_NEAR(b.hi.y, 2.7f, 0.1f);
    EXPECT_NEAR(b.hi.x - b.lo.x, 1.2f, 0.15f);
    int towardsHome = 0, away = 0;
    for (int f = 0; f < runner.FaceCount(); ++f) {
        const Vector3 n = Vec3Cross(Vertex(runner, f, 1) - Vertex(runner, f, 0),
                                    Vertex(runner, f, 2) - Vertex(runner, f, 0));
        (n.z < 0 ? towardsHome : away) += 1;
    }
    EXPECT_GT(towardsHome, 0);
    EXPECT_GT(away, 0);
}

// After the game's scale (11.5, 10, 11.5) the bat crosses home plate at the held ball's
// height (1.6 above the board) and its bone 1 marks the far end of the hitting segment.
TEST(ModelShapes, BatLiesAlongXFromThePivotAtTheBallsHeight) {
    const Model3D bat = Load("bat");
    const Bone3D& tip = bat.bones[1];
    EXPECT_NEAR(tip.x * 11.5f, 13.8f, 0.6f);
    EXPECT_NEAR(tip.y * 10, 1.6f, 0.2f);
    EXPECT_NEAR(tip.z, 0.0f, 1e-4f);
    const Bounds b = BoundsOf(bat.objects[0]);
    EXPECT_GE(b.lo.x, -0.05f);
    EXPECT_LE(b.hi.x, tip.x + 1e-4f);
    EXPECT_LT(b.hi.y * 10, 2.5f);
}

// The basket's bones are read as wing centres (1, 2), the point behind the back block
// (3) and the pocket (4); the model is a scoop open towards -z. Each part is drawn
// inside the box the game builds for it, at both sizes of basket: the back block in
// the back box (where a press takes hold), its front face in the body box (where a
// ball bounces), the wings in the wing boxes and the pocket floor in the pocket box.
TEST(ModelShapes, BasketBonesMarkWingsBackAndPocketAndThePartsLieInTheirBoxes) {
    using namespace baseball;
    Model3D basket = Load("basket");
    const Vector3 expected[5] = {
        {0, 0, 0}, {-1.2f, 0, -0.35f}, {1.2f, 0, -0.35f}, {0, 0, 0.4f}, {0, 0, -0.25f}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(basket.bones[k].x, expected[k].x, 0.1f) << "bone " << k;
        EXPECT_NEAR(basket.bones[k].y, expected[k].y, 0.1f) << "bone " << k;
        EXPECT_NEAR(basket.bones[k].z, expected[k].z, 0.1f) << "bone " << k;
    }
    const Object3D* parts[3] = {nullptr, nullptr, nullptr};
    const char* names[3] = {"back", "wings", "pocket"};
    for (const Object3D& o : basket.objects) {
        for (int k = 0; k < 3; ++k) {
            if (o.name == names[k]) parts[k] = &o;
        }
    }
    for (int k = 0; k < 3; ++k) ASSERT_NE(parts[k], nullptr) << "object " << names[k];
    const Bounds back = BoundsOf(*parts[0]), wings = BoundsOf(*parts[1]);
    EXPECT_NEAR(back.lo.y, 0.0f, 1e-4f);
    EXPECT_NEAR(back.hi.y, 0.6f, 0.05f);
    EXPECT_NEAR(wings.hi.x, 1.2f, 0.05f);
    EXPECT_LT(wings.lo.z, -0.6f);

    auto inside = [](const OrientedBox& box, Vector3 p) {
        return OrientedBoxOverlapsSphere(box, Sphere{p, 1e-4f});
    };
    for (float size : {4.0f, 5.5f}) {
        SCOPED_TRACE(size);
        Basket b({0, 0, 0}, {size, 9, size}, 0.7f, 30, &basket, nullptr, 0.098f);
        SetUpBasket(b);
        auto placed = [&](const ModelVertex& v) {
            const Vector4 w = Vec3TransformPoint(v.position, b.world);
            return Vector3{w.x, w.y, w.z};
        };
        for (const ModelVertex& v : parts[0]->vertices) {
            EXPECT_TRUE(inside(b.backBox, placed(v))) << "back " << v.position.z;
            if (v.position.z <= back.lo.z + 1e-4f) {
                EXPECT_TRUE(inside(b.bodyBox, placed(v))) << "front face " << v.position.x;
            }
        }
        for (const ModelVertex& v : parts[1]->vertices) {
            EXPECT_TRUE(inside(b.wingBox1, placed(v)) || inside(b.wingBox2, placed(v)))
                << "wing " << v.position.x << " " << v.position.z;
        }
        for (const ModelVertex& v : parts[2]->vertices) {
            EXPECT_TRUE(inside(b.pocketBox, placed(v))) << "pocket " << v.position.z;
        }
    }
}

// The pitcher's hand rests over the held ball: (0, 1.0, -0.48) of the figure, which the
// game scales by 5; the figure turns about the x axis through its origin.
TEST(ModelShapes, PitcherHandCoversTheHeldBall) {
    const Model3D armModel = Load("pitch");
    const Object3D& arm = armModel.objects[0];
    const Vector3 ball = {0, 1.0f / 5, -0.48f / 5};
    float highestOverBall = -1;
    for (const ModelVertex& v : arm.vertices) {
        const float dx = v.position.x - ball.x, dz = v.position.z - ball.z;
        if (dx * dx + dz * dz < 0.1f * 0.1f)
            highestOverBall = std::fmax(highestOverBall, v.position.y);
    }
    EXPECT_GT(highestOverBall, ball.y + 1.5f / 5);  // above the ball's top
    EXPECT_LT(highestOverBall, ball.y + 3.0f / 5);
    const Bounds b = BoundsOf(arm);
    EXPECT_LE(b.lo.y, 0.0f);  // the axle runs through the origin
    EXPECT_GE(b.hi.y, 0.0f);
}

// ---- the board ----

Plane FacePlane(const Object3D& o, int f) {
    return PlaneFromPoints(Vertex(o, f, 2), Vertex(o, f, 1), Vertex(o, f, 0));
}

// The face planes of an object, computed once: the board's tests walk them many times.
struct Faces {
    const Object3D* object = nullptr;
    std::vector<Plane> planes;
};

Faces FacesOf(const Object3D& o) {
    Faces faces{&o, {}};
    for (int f = 0; f < o.FaceCount(); ++f) faces.planes.push_back(FacePlane(o, f));
    return faces;
}

bool InsideFace(const Object3D& o, int f, Vector3 p, const Plane& plane) {
    return PointInTriangle(p, Vertex(o, f, 2), Vertex(o, f, 1), Vertex(o, f, 0),
                           {plane.a, plane.b, plane.c});
}

float Signed(const Plane& p, Vector3 v) {
    return p.a * v.x + p.b * v.y + p.c * v.z + p.d;
}

// The field map's probe: the first face whose plane lies ahead within maxDistance and
// whose crossing point lies inside the face.
bool Probe(const Faces& faces, Vector3 origin, Vector3 direction, float maxDistance, Vector3& hit) {
    const Object3D& o = *faces.object;
    for (int f = 0; f < o.FaceCount(); ++f) {
        const Plane& plane = faces.planes[f];
        if (!(std::fabs(Signed(plane, origin)) < maxDistance)) continue;  // cheapest first
        Vector3 point;
        if (LineHitsPlane(plane, origin, direction, point) != 1) continue;
        if (!InsideFace(o, f, point, plane)) continue;
        hit = point;
        return true;
    }
    return false;
}

bool ProbeAlongNormals(const Faces& faces, Vector3 origin, float maxDistance) {
    const Object3D& o = *faces.object;
    for (int f = 0; f < o.FaceCount(); ++f) {
        const Plane& plane = faces.planes[f];
        if (!(std::fabs(Signed(plane, origin)) < maxDistance)) continue;
        Vector3 point;
        if (LineHitsPlane(plane, origin, {-plane.a, -plane.b, -plane.c}, point) != 1) continue;
        if (InsideFace(o, f, point, plane)) return true;
    }
    return false;
}

// The ball's outer-wall touch test.
bool Touches(const Faces& faces, Vector3 p, float radius) {
    const Object3D& o = *faces.object;
    for (int f = 0; f < o.FaceCount(); ++f) {
        const Plane& plane = faces.planes[f];
        if (!(Signed(plane, p) - radius < 0)) continue;
        Vector3 foot;
        const int r = LineHitsPlane(plane, p, {-plane.a, -plane.b, -plane.c}, foot);
        if ((r == 1 || r == 2) && InsideFace(o, f, foot, plane)) return true;
    }
    return false;
}

struct Board {
    Model3D model;
    Faces faces[5];  // of the baked objects
    OrientedBox areas[10];
};

const Board& BakedBoard() {
    static const Board board = [] {
        Board b;
        b.model = Load("new_map");
        Matrix4 scale = MatrixIdentity();
        scale.m[0][0] = 30;
        scale.m[1][1] = 30;
        scale.m[2][2] = 40;
        const Matrix4 world = scale * MatrixTranslation({0, 0, 4});
        for (Object3D& o : b.model.objects) {
            TransformObject(world, MatrixIdentity(), o);
            NormalizeObjectNormals(o);
            BakeObject(o);
        }
        for (int i = 0; i < 5; ++i) b.faces[i] = FacesOf(b.model.objects[i]);
        const float yaw[10] = {0.34906587f, 0.6632251f,  0.95993114f, 1.0471976f,   1.2740904f,
                               -1.3089969f, -1.1170107f, -1.012291f,  -0.69813174f, -0.4886922f};
        const float half[10] = {18.5f, 19.0f, 11.0f, 6.0f, 17.5f, 15.5f, 5.2f, 8.5f, 17.5f, 19.7f};
        for (int k = 0; k < 10; ++k) {
            const Bone3D& bone = b.model.bones[k + 1];
            const Matrix4 r = MatrixRotationY(yaw[k]);
            b.areas[k].center = {bone.x * 30, bone.y * 30, bone.z * 40};
            b.areas[k].halfExtent = {2, 2.5f, half[k]};
            for (int i = 0; i < 3; ++i) b.areas[k].axis[i] = {r.m[i][0], r.m[i][1], r.m[i][2]};
        }
        return b;
    }();
    return board;
}

const Faces& Ground() {
    return BakedBoard().faces[0];
}
const Faces& Fence() {
    return BakedBoard().faces[1];
}

// Inside the fence: in front of every upright face of the outer wall.
bool InsideFence(Vector3 p, float margin) {
    for (const Plane& plane : Fence().planes) {
        if (std::fabs(plane.b) > 0.5f) continue;
        if (!(Signed(plane, p) > margin)) return false;
    }
    return true;
}

bool BehindFoulPlanes(Vector3 p) {
    const Faces& foul = BakedBoard().faces[3];
    return Signed(foul.planes[0], p) < 0 || Signed(foul.planes[3], p) < 0;
}

// The ball rests 1.6 above the ground and sinks 1.6 x 0.098 a frame before the ground
// probe (reaching its radius) lifts it again.
constexpr float kBallY = 1.6f, kBallRadius = 1.5f, kSunkY = 1.6f - 1.6f * 0.098f;

TEST(BoardGeometry, GroundIsUnderEveryPointInsideTheFence) {
    int inside = 0;
    for (float x = -130; x <= 130; x += 2)
        for (float z = -130; z <= 130; z += 2) {
            const Vector3 p = {x, kSunkY, z};
            if (!InsideFence(p, 0.01f)) continue;
            ++inside;
            Vector3 hit;
            ASSERT_TRUE(Probe(Ground(), p, {0, -1, 0}, kBallRadius, hit)) << x << ", " << z;
            EXPECT_NEAR(hit.y, 0.0f, 1e-3f);
        }
    EXPECT_GT(inside, 8000);  // the board is about 230 x 240
}

TEST(BoardGeometry, FenceFacesAllFaceTheField) {
    const Faces& fence = Fence();
    int upright = 0;
    for (std::size_t f = 0; f < fence.planes.size(); ++f) {
        const Plane& plane = fence.planes[f];
        if (std::fabs(plane.b) > 0.5f) {
            EXPECT_GT(plane.b, 0.99f) << "face " << f << ": a top that faces down";
            continue;
        }
        ++upright;
        EXPECT_GT(Signed(plane, {0, kBallY, 0}), 90.0f) << "face " << f;
        EXPECT_GT(Signed(plane, {0, kBallY, -103}), 10.0f) << "face " << f;
    }
    EXPECT_GE(upright, 20);
    // the ball touches nothing on the open field, and the wall wherever it reaches it
    for (float x = -120; x <= 120; x += 3)
        for (float z = -128; z <= 120; z += 3) {
            const Vector3 p = {x, kBallY, z};
            if (InsideFence(p, 0.5f)) {
                EXPECT_FALSE(Touches(fence, p, 0.25f)) << x << ", " << z;
            }
        }
    for (float a = -3.1f; a < 3.1f; a += 0.05f) {
        Vector3 p = {0, kBallY, 0};
        const Vector3 d = {std::sin(a), 0, std::cos(a)};
        while (InsideFence(p, 0.2f)) p = p + d * 0.1f;
        EXPECT_TRUE(Touches(fence, p, 0.25f)) << "angle " << a;
    }
}

// Where a point lies from home plate: its angle from the centre line (positive towards
// first base) and its distance.
float BearingFromHome(Vector3 p) {
    return std::atan2(p.x, p.z + 103) * 180 / kPi;
}
Vector3 FromHome(float bearingDegrees, float distance) {
    const float a = bearingDegrees * kPi / 180;
    return {std::sin(a) * distance, kBallY, -103 + std::cos(a) * distance};
}
constexpr float kFoulLine = 54;  // degrees either side of the centre line

TEST(BoardGeometry, FoulPlanesSplitFairFromFoul) {
    const Faces& foul = BakedBoard().faces[3];
    ASSERT_GE(foul.planes.size(), 4u);
    // face 0 along the foul line on first base's side, face 3 on third's, both through
    // home plate
    EXPECT_NEAR(Signed(foul.planes[0], FromHome(0, 0)), 0, 0.05f);
    EXPECT_NEAR(Signed(foul.planes[0], FromHome(kFoulLine, 150)), 0, 0.05f);
    EXPECT_NEAR(Signed(foul.planes[3], FromHome(0, 0)), 0, 0.05f);
    EXPECT_NEAR(Signed(foul.planes[3], FromHome(-kFoulLine, 150)), 0, 0.05f);
    const struct {
        Vector3 p;
        bool foul;
    } cases[] = {
        {{0, kBallY, -10}, false},   {{0, kBallY, -40}, false},  {{0, kBallY, 100}, false},
        {{43, kBallY, -45}, false},  // first base
        {{-46, kBallY, -45}, false}, {{100, kBallY, 0}, false},  {FromHome(52, 60), false},
        {FromHome(-52, 60), false},  {FromHome(56, 60), true},   {FromHome(-56, 60), true},
        {FromHome(53, 130), false},  {FromHome(-55, 130), true}, {{0, kBallY, -110}, true},
        {{20, kBallY, -100}, true},  {{60, kBallY, -90}, true},  {{-60, kBallY, -90}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(BehindFoulPlanes(c.p), c.foul) << c.p.x << ", " << c.p.z;
}

bool InArch(int k) {
    return k != 3 && k != 6;  // areas 4 and 7, the outs, lie in front of the arch
}

// Eight areas join end to end in an arch across the outfield, from left to right in
// number order; the two outs lie on either side between the infield and the arch.
TEST(BoardGeometry, AreasFormAnArchWithTheOutsInFront) {
    const Board& board = BakedBoard();
    float previousAngle = -kPi;
    const OrientedBox* previous = nullptr;
    for (int k = 0; k < 10; ++k) {
        const OrientedBox& a = board.areas[k];
        for (float s0 : {-1.0f, 1.0f})
            for (float s2 : {-1.0f, 1.0f}) {
                Vector3 p = a.center + a.axis[0] * (s0 * a.halfExtent.x) +
                            a.axis[2] * (s2 * a.halfExtent.z);
                p.y = kBallY;
                EXPECT_TRUE(InsideFence(p, 0.5f)) << "area " << k + 1;
                EXPECT_FALSE(BehindFoulPlanes(p)) << "area " << k + 1;
            }
        EXPECT_NEAR(a.center.y, 2.5f, 0.01f);
        const float distance = std::hypot(a.center.x, a.center.z + 103);
        if (!InArch(k)) {
            EXPECT_GT(distance, 25.0f) << "area " << k + 1;
            EXPECT_LT(distance, 45.0f) << "area " << k + 1;
            EXPECT_EQ(a.center.x < 0, k == 3) << "area " << k + 1;
            continue;
        }
        const float angle = std::atan2(a.center.x, a.center.z);
        EXPECT_GT(angle, previousAngle) << "area " << k + 1;
        previousAngle = angle;
        EXPECT_GT(distance, 100.0f) << "area " << k + 1;
        if (previous != nullptr) {
            // The right end of the previous strip meets the left end of this one.
            auto end = [](const OrientedBox& b, float side) {
                return b.center + b.axis[2] * (side * b.halfExtent.z);
            };
            float gap = 1e9f;
            for (float s1 : {-1.0f, 1.0f})
                for (float s2 : {-1.0f, 1.0f}) {
                    const Vector3 d = end(*previous, s1) - end(a, s2);
                    gap = std::fmin(gap, std::hypot(d.x, d.z));
                }
            EXPECT_LT(gap, 0.05f) << "areas before and at " << k + 1;
        }
        previous = &a;
    }
}

// A ball rolling out from home plate in any direction across the arch meets an area
// before the wall touches it, and no block on the way stops it. Straight from home the
// outs cover the arch's two ends (the doubles are reached by balls turned aside on the
// way); the rest of the arch is met from left to right in number order.
TEST(BoardGeometry, EveryRayAcrossTheArchMeetsAnAreaBeforeTheFence) {
    const Board& board = BakedBoard();
    const Vector3 home = {0, kBallY, -103};
    const OrientedBox& first = board.areas[0];
    const OrientedBox& last = board.areas[9];
    const float left = BearingFromHome(first.center + first.axis[2] * -first.halfExtent.z) + 0.5f;
    const float right = BearingFromHome(last.center + last.axis[2] * -last.halfExtent.z) - 0.5f;
    EXPECT_LT(left, -40.0f);
    EXPECT_GT(right, 40.0f);
    constexpr int kRays = 400;
    int lastArch = 0;
    std::set<int> met;
    for (int i = 0; i <= kRays; ++i) {
        const float a = (left + (right - left) * i / kRays) * kPi / 180;
        const Vector3 d = {std::sin(a), 0, std::cos(a)};
        int byBall = 0, byCentre = 0;
        for (float t = 0; t < 260 && byCentre == 0; t += 0.5f) {
            const Vector3 c = home + d * t;
            for (int k = 0; k < 10 && byBall == 0; ++k)
                if (OrientedBoxOverlapsSphere(board.areas[k], {c, kBallRadius})) byBall = k + 1;
            // The centre line orders the strips; the ball's width blurs their joints.
            for (int k = 0; k < 10 && byCentre == 0; ++k)
                if (OrientedBoxOverlapsSphere(board.areas[k], {c, 0.01f})) byCentre = k + 1;
            if (byBall) continue;
            ASSERT_FALSE(Touches(Fence(), c, 0.25f))
                << "ray " << a << " reached the fence at " << t;
            ASSERT_FALSE(ProbeAlongNormals(board.faces[2], c, kBallRadius)) << "ray " << a;
            ASSERT_FALSE(ProbeAlongNormals(board.faces[4], c, kBallRadius)) << "ray " << a;
        }
        ASSERT_GT(byBall, 0) << "ray " << a;
        ASSERT_GT(byCentre, 0) << "ray " << a;
        met.insert(byCentre);
        if (!InArch(byCentre - 1)) continue;
        EXPECT_GE(byCentre, lastArch) << "ray " << a;
        lastArch = byCentre;
    }
    EXPECT_EQ(met, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
}

// A pitch rolls from the pitcher's hand to the judge box without meeting a block.
TEST(BoardGeometry, PitchPathToTheJudgeBoxIsClear) {
    const Board& board = BakedBoard();
    const AxisBox judge{{-0.587f, 0, -110}, {35, 15, 0.8f}};
    for (float targetX : {-12.0f, -0.587f, 12.0f}) {
        Vector3 c = {0.1444f, kBallY, -40.48f};
        const Vector3 target = {targetX, kBallY, -110};
        Vector3 d = target - c;
        Vec3Normalize(d);
        bool reached = false;
        for (int step = 0; step < 2000 && !reached; ++step) {
            ASSERT_FALSE(ProbeAlongNormals(board.faces[2], c, kBallRadius));
            ASSERT_FALSE(ProbeAlongNormals(board.faces[4], c, kBallRadius));
            ASSERT_FALSE(Touches(Fence(), c, 0.25f));
            reached = AxisBoxOverlapsSphere(judge, {c, kBallRadius});
            c = c + d * 0.25f;
        }
        EXPECT_TRUE(reached) << targetX;
    }
}

TEST(BoardGeometry, BasesZonesAndPlayersStandOnTheGround) {
    const struct {
        const char* what;
        float x, z;
    } places[] = {
        {"home plate", 0, -103},
        {"first base", 43, -45},
        {"second base", 0, -10},
        {"third base", -46, -45},
        {"strike zone", -1.05f, -105},
        {"judge box", -0.587f, -110},
        {"judge box left", -35.58f, -110.79f},
        {"judge box right", 34.41f, -110.79f},
        {"bat, stance 1", -10, -103},
        {"bat, stance 2", 8, -103},
        {"pitcher", 0, -40},
        {"runner 1", 39, -40},
        {"runner 2", -11, -10},
        {"runner 3", -44, -48},
        {"basket 5", -60, 40},
        {"basket 6", 0, 53},
        {"basket 7", 60, 49},
    };
    for (const auto& p : places) {
        Vector3 hit;
        EXPECT_TRUE(Probe(Ground(), {p.x, kSunkY, p.z}, {0, -1, 0}, kBallRadius, hit)) << p.what;
        EXPECT_TRUE(InsideFence({p.x, kBallY, p.z}, 1.0f)) << p.what;
    }
}

// The basket model with the game's basket rules: a ball rolling into the middle of the
// scoop is caught, one striking the back panel beside the pocket (or from behind)
// bounces off at half speed, one striking a wing is deflected and slowed a little.
TEST(BasketAsset, ScoopCatchesBouncesAndDeflectsByTheRules) {
    using namespace baseball;
    Model3D model = Load("basket");
    Basket basket({0, 0, 53}, {5.5f, 9, 5.5f}, 0, 30, &model, nullptr, 0.098f);
    SetUpBasket(basket);
    enum Outcome { kCaught, kBounced, kDeflected, kNothing };
    const struct {
        const char* what;
        Vector3 centre;
        Outcome outcome;
    } cases[] = {
        {"into the middle of the scoop", {0, kBallY, 51.5f}, kCaught},
        {"into the pocket off centre", {-2.5f, kBallY, 51.5f}, kCaught},
        {"on the panel beside the pocket", {5.6f, kBallY, 51.5f}, kBounced},
        {"on the panel from behind", {0, kBallY, 54.5f}, kBounced},
        {"on the left wing from outside", {-8.0f, kBallY, 50.5f}, kDeflected},
        {"on the right wing from inside", {5.2f, kBallY, 49.8f}, kDeflected},
        {"in front of the scoop", {0, kBallY, 45}, kNothing},
    };
    for (const auto& c : cases) {
        Ball ball;
        RandomGenerator random;
        ScoreBoard board;
        ball.state = kBallBatted;
        ball.position = c.centre;
        ball.sphere = {c.centre, ball.radius};
        ball.direction = {0, 0, 1};
        ball.speed = 1.0f;
        basket.caught = false;
        CatchBall(basket, ball, board, random);
        switch (c.outcome) {
            case kCaught:
                EXPECT_TRUE(basket.caught) << c.what;
                EXPECT_EQ(ball.speed, 0.0f) << c.what;
                break;
            case kBounced:
                EXPECT_FALSE(basket.caught) << c.what;
                EXPECT_FLOAT_EQ(ball.speed, 0.5f) << c.what;
                break;
            case kDeflected:
                EXPECT_FALSE(basket.caught) << c.what;
                EXPECT_FLOAT_EQ(ball.speed, 1.0f - 0.035f) << c.what;
                break;
            case kNothing:
                EXPECT_FALSE(basket.caught) << c.what;
                EXPECT_FLOAT_EQ(ball.speed, 1.0f) << c.what;
                break;
        }
    }
}

// The board with the game's own field map and ball: a ball batted hard from home plate
// in any fair direction rolls over the ground, is not called foul and reaches an area
// before the fence turns it back.
TEST(BoardInPlay, HardHitBallsReachAnAreaBeforeTheFence) {
    using namespace baseball;
    FieldMap map;
    map.Load(nullptr, nullptr, nullptr, YORUTEMU_SOURCE_DIR "/data/model/RDX/new_map.RDX");
    const input::KeyMasks keys;
    const float left = std::atan2(-46.0f, 58.0f), right = std::atan2(43.0f, 58.0f);
    for (int i = 0; i <= 40; ++i) {
        const float a = left + (right - left) * i / 40;
        Ball ball;
        ScoreBoard board;
        ball.state = kBallBatted;
        ball.position = {0, kBallY, -103};
        ball.sphere = {ball.position, ball.radius};
        ball.direction = {std::sin(a), 0, std::cos(a)};
        ball.speed = ball.maxSpeed;
        std::int32_t code = -1;
        for (int frame = 0; frame < 600 && code < 0; ++frame) {
            const float before = ball.speed;
            map.ResolveContacts(nullptr, nullptr, &board, &ball);
            ASSERT_GT(ball.speed, before * 0.6f) << "angle " << a << ": the fence came first";
            ASSERT_FALSE(map.foul) << "angle " << a;
            ASSERT_GT(ball.speed, 0.0f) << "angle " << a << ": stopped short";
            ball.Update(keys, 2);
            ASSERT_GT(ball.position.y, 1.0f) << "angle " << a << ": fell through the ground";
            code = map.AreaCode(ball);
        }
        EXPECT_GE(code, 0) << "angle " << a;
    }
}

}  // namespace
}  // namespace pemrok
