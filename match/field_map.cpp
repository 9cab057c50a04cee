/*
 * Gives the match its solid field: ground, walls, foul planes and scoring areas. Load scales and
 * bakes the board into world space and then keeps one plane per face, so probes and drawing work
 * in world coordinates. ResolveContacts settles fixtures and figures on the ground and off the
 * outer wall, and gives the ball its friction, rebounds and foul call. CallPitch judges a pitch
 * against the strike zone and the bat's progress, and AreaCode tells which scoring area a ball
 * touches.
 */
#include "match/field_map.h"

#include <cmath>
#include <string>

#include "base/exception.h"
#include "geometry/rdx_reader.h"
#include "match/ball.h"
#include "match/bat.h"
#include "match/player_base.h"
#include "match/rules.h"
#include "match/score_board.h"
#include "match/stadium.h"

namespace pemrok::baseball {
namespace {

constexpr Vector3 kBoardPosition{0.0f, 0.0f, 4.0f};
constexpr Vector3 kBoardScale{30.0f, 30.0f, 40.0f};
constexpr Vector3 kDown{0.0f, -1.0f, 0.0f};
constexpr Vector3 kTowardsMinusX{-1.0f, 0.0f, 0.0f};
// Both the probe's reach and the height kept above the ground: from 0.3 above flat ground a figure
// is lifted to 0.5, where the strict reach test, rounding aside, no longer finds the ground.
constexpr float kStandingReach = 0.5f;
constexpr float kFixtureWallOffset = 0.75f;
constexpr float kFigureWallOffset = 0.5f;
constexpr float kBallLift = 1.6f;
constexpr float kFrictionFactor = 0.065f;
constexpr float kFenceReach = 0.25f;
constexpr std::int32_t kMinObjects = kBoardObjectCount;
constexpr std::int32_t kMinFoulFaces = 4;
// Bone 0 is not read; area k takes bone k + 1, so one bone more than areas is needed.
constexpr std::int32_t kMinBones = kFieldAreaCount + 1;

// Faces are a flat index list, three entries to a face: corner 2 of face 4 is entry 14.
Vector3 FaceVertex(const Object3D& object, std::int32_t face, int corner) {
    return object.vertices[object.faces[face * 3 + corner]].position;
}

Vector3 PlaneNormal(const Plane& plane) {
    return {plane.a, plane.b, plane.c};
}

float SignedDistance(const Plane& plane, Vector3 p) {
    return Vec3Dot(PlaneNormal(plane), p) + plane.d;
}

// The corners go in as 2, 1, 0, the order FacePlane uses, so that the winding agrees with the
// normal.
bool InsideFace(const Object3D& object, std::int32_t face, Vector3 p, Vector3 normal) {
    return PointInTriangle(p, FaceVertex(object, face, 2), FaceVertex(object, face, 1),
                           FaceVertex(object, face, 0), normal);
}

// One face of a probe: the plane within reach, the crossing ahead and inside the
// face. The distance is checked first because it is the cheap test that rules out
// nearly every face of the board.
bool ProbeFace(const Object3D& object, std::int32_t face, const Plane& plane, Vector3 origin,
               Vector3 direction, float maxDistance, Vector3& point) {
    // Reach is measured square to the plane, not along the direction: 0.3 off the plane, a ray 60
    // degrees from the normal crosses it 0.6 away. A NaN distance fails here too.
    if (!(std::fabs(SignedDistance(plane, origin)) < maxDistance)) {
        return false;
    }
    Vector3 crossing;
    if (LineHitsPlane(plane, origin, direction, crossing) != 1) {
        return false;
    }
    if (!InsideFace(object, face, crossing, PlaneNormal(plane))) {
        return false;
    }
    point = crossing;
    return true;
}

// The board's objects, faces and bones that the map reads, or a message naming
// what is missing.
std::string MissingBoardParts(const Model3D& model) {
    if (model.ObjectCount() < kMinObjects) {
        return "オブジェクトが" + std::to_string(kMinObjects) + "個必要です(" +
               std::to_string(model.ObjectCount()) + "個)";
    }
    if (model.objects[kFoulPlaneObject].FaceCount() < kMinFoulFaces) {
        return "オブジェクト3の面が" + std::to_string(kMinFoulFaces) + "枚必要です(" +
               std::to_string(model.objects[kFoulPlaneObject].FaceCount()) + "枚)";
    }
    if (model.BoneCount() < kMinBones) {
        return "ボーンが" + std::to_string(kMinBones) + "個必要です(" +
               std::to_string(model.BoneCount()) + "個)";
    }
    return {};
}

}  // namespace

// Row k belongs to bone k + 1 and holds the box's yaw, half extents and code. AreaCode takes the
// first overlapping row, so the order decides when a ball touches two boxes.
const FieldAreaRow kFieldAreaTable[kFieldAreaCount] = {
    {0.34906587f, {2.0f, 2.5f, 18.5f}, kAreaDouble},
    {0.6632251f, {2.0f, 2.5f, 19.0f}, kAreaSingle},
    {0.95993114f, {2.0f, 2.5f, 11.0f}, kAreaTriple},
    {1.0471976f, {2.0f, 2.5f, 6.0f}, kAreaOut},
    {1.2740904f, {2.0f, 2.5f, 17.5f}, kAreaHomeRun},
    {-1.3089969f, {2.0f, 2.5f, 15.5f}, kAreaHomeRun},
    {-1.1170107f, {2.0f, 2.5f, 5.2f}, kAreaOut},
    {-1.012291f, {2.0f, 2.5f, 8.5f}, kAreaTriple},
    {-0.69813174f, {2.0f, 2.5f, 17.5f}, kAreaSingle},
    {-0.4886922f, {2.0f, 2.5f, 19.7f}, kAreaDouble},
};

Plane FacePlane(const Object3D& object, std::int32_t face) {
    return PlaneFromPoints(FaceVertex(object, face, 2), FaceVertex(object, face, 1),
                           FaceVertex(object, face, 0));
}

std::vector<Plane> FacePlanes(const Object3D& object) {
    std::vector<Plane> planes(static_cast<std::size_t>(object.FaceCount()));
    for (std::int32_t face = 0; face < object.FaceCount(); ++face) {
        planes[static_cast<std::size_t>(face)] = FacePlane(object, face);
    }
    return planes;
}

bool ProbeFaces(const Object3D& object, std::span<const Plane> planes, Vector3 origin,
                Vector3 direction, float maxDistance, Vector3& point, Vector3& normal) {
    // The first face in index order wins, not the nearest. Point and normal are written only on
    // success.
    for (std::int32_t face = 0; face < static_cast<std::int32_t>(planes.size()); ++face) {
        const Plane& plane = planes[static_cast<std::size_t>(face)];
        if (ProbeFace(object, face, plane, origin, direction, maxDistance, point)) {
            normal = PlaneNormal(plane);
            return true;
        }
    }
    return false;
}

bool ProbeFacesAlongNormals(const Object3D& object, std::span<const Plane> planes, Vector3 origin,
                            float maxDistance, Vector3& point, Vector3& normal) {
    for (std::int32_t face = 0; face < static_cast<std::int32_t>(planes.size()); ++face) {
        const Plane& plane = planes[static_cast<std::size_t>(face)];
        // Aims at each face against its own normal, so only a point in front of the face finds a
        // crossing ahead.
        const Vector3 towards = PlaneNormal(plane) * -1.0f;
        if (ProbeFace(object, face, plane, origin, towards, maxDistance, point)) {
            normal = PlaneNormal(plane);
            return true;
        }
    }
    return false;
}

bool TouchFaces(const Object3D& object, std::span<const Plane> planes, Vector3 point, float radius,
                Vector3& touch) {
    int count = 0;
    for (std::int32_t face = 0; face < static_cast<std::int32_t>(planes.size()); ++face) {
        const Plane& plane = planes[static_cast<std::size_t>(face)];
        const Vector3 normal = PlaneNormal(plane);
        // Lets points behind the plane through at any depth: with radius 0.25, distances of 0.2
        // and -5 both go on. The inside test on the foot then decides.
        if (!(SignedDistance(plane, point) - radius < 0)) {
            continue;
        }
        Vector3 foot;
        const int hit = LineHitsPlane(plane, point, normal * -1.0f, foot);
        if ((hit == 1 || hit == 2) && InsideFace(object, face, foot, normal)) {
            touch = foot;
            // The search ends at the second touched face, and that later foot is the one returned.
            if (++count == 2) {
                break;
            }
        }
    }
    return count > 0;
}

bool BehindFoulPlanes(std::span<const Plane> planes, Vector3 point) {
    // Being behind either plane is enough. At least four planes are needed, which Load makes sure
    // of.
    return SignedDistance(planes[0], point) < 0 || SignedDistance(planes[3], point) < 0;
}

FieldMap::FieldMap() {
    scale.m[0][0] = kBoardScale.x;
    scale.m[1][1] = kBoardScale.y;
    scale.m[2][2] = kBoardScale.z;
    scale.m[3][3] = 1.0f;
}

FieldMap::~FieldMap() = default;

void FieldMap::Load(graphics::ImagePtr ground, graphics::ImagePtr wall, sound::ISoundKit* sounds,
                    const char* modelPath) {
    // Own the textures first, so that they are freed even when the board is
    // refused.
    groundTexture = std::move(ground);
    wallTexture = std::move(wall);
    // Loaded into a local, so a refused board leaves the previous model, planes and areas as they
    // were.
    Model3D board;
    LoadModel(board, modelPath);
    const std::string missing = MissingBoardParts(board);
    if (!missing.empty()) {
        system::Throw("フィールドのモデルが足りません: " + std::string(modelPath) + ": " + missing);
    }
    model = std::move(board);
    // Remembered answers belong to the old board's faces and would be wrong for the new one.
    standingProbes.Clear();

    position = kBoardPosition;
    const Matrix4 world = scale * MatrixTranslation(position);
    for (Object3D& object : model.objects) {
        TransformObject(world, MatrixIdentity(), object);
        NormalizeObjectNormals(object);
        BakeObject(object);
    }
    // Must follow the bake, because the planes are built from the vertices as they stand.
    for (std::int32_t k = 0; k < kBoardObjectCount; ++k) {
        facePlanes[k] = FacePlanes(model.objects[k]);
    }

    for (std::int32_t k = 0; k < kFieldAreaCount; ++k) {
        const Bone3D& bone = model.bones[k + 1];
        const FieldAreaRow& row = kFieldAreaTable[k];
        const Matrix4 yaw = MatrixRotationY(row.yaw);
        FieldArea& area = areas[k];
        // The bake covers the mesh objects only, so the bone is scaled here: (0.5, 0.1, 2) becomes
        // (15, 3, 80).
        area.center = {bone.x * kBoardScale.x, bone.y * kBoardScale.y, bone.z * kBoardScale.z};
        area.halfExtent = row.halfExtent;
        area.axis[0] = {yaw.m[0][0], yaw.m[0][1], yaw.m[0][2]};
        area.axis[1] = {yaw.m[1][0], yaw.m[1][1], yaw.m[1][2]};
        area.axis[2] = {yaw.m[2][0], yaw.m[2][1], yaw.m[2][2]};
    }

    strikeZone = {{-1.05f, 3.0f, -105.0f}, {3.005f, 1.5f, 0.5f}};
    pitchCalled = false;
    soundKit = sounds;
    if (soundKit != nullptr) {
        foulSound = sound::OwnedSound::Load(soundKit, "data/se/foul.wav", 3);
    }
}

void FieldMap::CallPitch(const Ball& ball, const Bat& bat, ScoreBoard& board) {
    // A held ball or a side change clears the call and the foul mark, ready for the next pitch.
    if (ball.state == kBallHeld || board.changePending) {
        pitchCalled = false;
        foul = false;
        return;
    }
    if (ball.state != kBallPitched || pitchCalled) {
        return;
    }
    // Half the ball touching the zone is enough for a strike.
    Vector3 push;
    if (AxisBoxPushSphere(strikeZone, Sphere{ball.sphere.center, ball.radius * 0.5f}, push)) {
        pitchCalled = true;
        board.pitchIsStrike = true;
        return;
    }
    if (ball.ReachedJudgeBox()) {
        // SwingStep rests the bat at exactly 0, so a wind-up or an unfinished return counts as a
        // swing. pitchCalled stays false here, so later calls judge again while the ball is still
        // pitched; a late swing turns a ball into a strike, hence the reset of pitchIsBall.
        if (bat.progress == 0) {
            board.pitchIsBall = true;
        } else {
            board.pitchIsBall = false;
            board.pitchIsStrike = true;
        }
    }
}

bool FieldMap::ProbeStanding(std::int32_t object, Vector3 direction, Vector3 p, Vector3& hit,
                             Vector3& normal) const {
    // The memo's key leaves out the direction, so each object must be probed with one fixed
    // direction: the ground down, the outer wall towards -x.
    if (const ProbeMemo::Answer* known = standingProbes.Find(object, p)) {
        hit = known->point;
        normal = known->normal;
        return known->found;
    }
    ProbeMemo::Answer answer;
    answer.found = ProbeFaces(model.objects[object], facePlanes[object], p, direction,
                              kStandingReach, answer.point, answer.normal);
    standingProbes.Remember(object, p, answer);
    // Copied even on a miss; callers must go by the result.
    hit = answer.point;
    normal = answer.normal;
    return answer.found;
}

void FieldMap::SettleStanding(Vector3& p, float wallOffset) const {
    Vector3 hit;
    Vector3 normal;
    if (ProbeStanding(kGroundObject, kDown, p, hit, normal)) {
        p = {hit.x, hit.y + kStandingReach, hit.z};
    }
    // Probed from the height just settled; the direction is level, so in effect only x changes.
    if (ProbeStanding(kOuterWallObject, kTowardsMinusX, p, hit, normal)) {
        p = {hit.x + wallOffset, hit.y, hit.z};
    }
}

void FieldMap::ResolveBall(Ball& ball, ScoreBoard* board) {
    Vector3& c = ball.position;
    const float r = ball.sphere.radius;
    float s = ball.speed;
    Vector3 hit;
    Vector3 normal;

    if (ProbeFaces(model.objects[kGroundObject], facePlanes[kGroundObject], c, kDown, r, hit,
                   normal)) {
        c = {hit.x, hit.y + kBallLift, hit.z};
        // Rolling friction: only on the ground, and only for a ball in play off the
        // bat.
        if (ball.state >= kBallBatted && s != 0) {
            // With fallFactor * fallStep = 2, a call takes off 0.13. The result can pass below 0,
            // which the foul test counts as stopped.
            s = s - ball.fallFactor * ball.fallStep * kFrictionFactor;
            ball.speed = s;
        }
    }

    // The fence sends the ball back towards the board's origin at half speed.
    Vector3 touch;
    if (TouchFaces(model.objects[kOuterWallObject], facePlanes[kOuterWallObject], c, kFenceReach,
                   touch)) {
        ball.speed = s * 0.5f;
        // This is the vector from the touch to the origin, not of unit length: a touch at (60, 2,
        // 80) gives (-60, -2, -80).
        ball.direction = touch * -1.0f;
    }

    for (std::int32_t wall : {kInnerWallObject, kSideWallObject}) {
        if (ProbeFacesAlongNormals(model.objects[wall], facePlanes[wall], c, r, hit, normal)) {
            // Sets the centre one radius in front of the face; speed and direction stay. The
            // second wall is tested from the corrected place.
            c = hit + Vec3Normalize(normal) * r;
        }
    }

    // A ball that has already had its call (an out strip, a hit strip along the line)
    // keeps it, even if it stops behind a foul line.
    if (ball.state == kBallBatted && !(ball.speed > 0) &&
        (board == nullptr || !CallMade(ball, *board)) &&
        BehindFoulPlanes(facePlanes[kFoulPlaneObject], c)) {
        foul = true;
        sound::PlayOnce(soundKit, foulSound.get());
        if (board != nullptr) {
            // A foul adds a strike at 0 or 1 and leaves 2 alone, so it cannot strike the batter
            // out.
            if (board->strikes < 2) {
                board->strikes += 1;
            }
            board->announcement = kAnnounceFoul;
        }
        // Keeps later calls out of this branch, so one foul is counted and sounded once. Without a
        // board the ball still goes dead.
        ball.state = kBallDead;
    }
}

void FieldMap::ResolveContacts(PlayerBase* figure, StadiumBase* fixture, ScoreBoard* board,
                               Ball* ball) {
    // A map that was never loaded has no board to stand on.
    if (model.ObjectCount() < kMinObjects) {
        return;
    }
    if (fixture != nullptr) {
        SettleStanding(fixture->position, kFixtureWallOffset);
    }
    if (figure != nullptr) {
        SettleStanding(figure->position, kFigureWallOffset);
    }
    if (ball != nullptr) {
        ResolveBall(*ball, board);
    }
}

std::int32_t FieldMap::AreaCode(const Ball& ball) const {
    for (std::int32_t k = 0; k < kFieldAreaCount; ++k) {
        if (OrientedBoxOverlapsSphere(areas[k], ball.sphere)) {
            return kFieldAreaTable[k].code;
        }
    }
    return kAreaNone;
}

void FieldMap::Draw(graphics::IRender& renderer, const Matrix4& screenMatrix) {
    if (model.ObjectCount() < kMinObjects) {
        return;
    }
    // The bake already put the vertices in world space, so no further world matrix is applied. The
    // foul plane object is not drawn.
    const Matrix4 identity = MatrixIdentity();
    renderer.SetTexture(groundTexture.get());
    TransformObject(identity, screenMatrix, model.objects[kGroundObject]);
    DrawObject(renderer, model.objects[kGroundObject]);
    renderer.SetTexture(wallTexture.get());
    for (std::int32_t wall : {kOuterWallObject, kInnerWallObject, kSideWallObject}) {
        TransformObject(identity, screenMatrix, model.objects[wall]);
        DrawObject(renderer, model.objects[wall]);
    }
}

}  // namespace pemrok::baseball
