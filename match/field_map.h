#pragma once
// The playing board: calls pitches at the strike zone, keeps the ball, the figures
// and the fixtures on the ground and off the walls, detects fouls and tells into
// which of the ten areas a batted ball has rolled.

#include <cstdint>
#include <span>
#include <vector>

#include "base/vector_math.h"
#include "geometry/model.h"
#include "geometry/shapes.h"
#include "graphics/render.h"
#include "match/probe_memo.h"
#include "match/state_values.h"
#include "sound/owned_sound.h"
#include "sound/sound_kit.h"

namespace pemrok::baseball {

struct Ball;
struct Bat;
struct ScoreBoard;
class PlayerBase;
class StadiumBase;

constexpr const char* kFieldMapModelPath = "data/model/RDX/new_map.RDX";

// What AreaCode reports.
enum AreaCodeValue : std::int32_t {
    kAreaNone = -1,
    kAreaOut = 0,
    kAreaSingle = 1,
    kAreaDouble = 2,
    kAreaTriple = 3,
    kAreaHomeRun = 4,
};

// One marked area of the board.
using FieldArea = OrientedBox;

constexpr std::int32_t kFieldAreaCount = 10;

// Roles of the board's objects, by index.
constexpr std::int32_t kGroundObject = 0;
constexpr std::int32_t kOuterWallObject = 1;
constexpr std::int32_t kInnerWallObject = 2;
constexpr std::int32_t kFoulPlaneObject = 3;
constexpr std::int32_t kSideWallObject = 4;
constexpr std::int32_t kBoardObjectCount = 5;

// The board's strike zone and the calls of the pitch in play: its part of the match state.
struct FieldMapState {
    AxisBox strikeZone{{-1.05f, 3.0f, -105.0f}, {3.005f, 1.5f, 0.5f}};
    Matrix4 scale;
    Vector3 position{0.0f, 0.0f, 4.0f};
    Flag foul = false;
    Flag pitchCalled = false;
};

struct FieldMap : FieldMapState {
    FieldMap();
    FieldMap(const FieldMap&) = delete;
    FieldMap& operator=(const FieldMap&) = delete;
    ~FieldMap();

    // Loads and bakes the board, takes ownership of both textures and loads the
    // foul sound. A board without the objects, faces or bones the map reads is
    // rejected with an Exception naming the file.
    void Load(graphics::ImagePtr groundTexture, graphics::ImagePtr wallTexture,
              sound::ISoundKit* sounds, const char* modelPath = kFieldMapModelPath);
    // Strike-zone and judge-box call of the pitch in flight; first step of the frame.
    void CallPitch(const Ball& ball, const Bat& bat, ScoreBoard& board);
    // Ground, wall and foul contacts for whichever of fixture, figure and ball are
    // given (in that order).
    void ResolveContacts(PlayerBase* figure, StadiumBase* fixture, ScoreBoard* board, Ball* ball);
    // -1 outside every area, otherwise the code of the first area the ball touches.
    std::int32_t AreaCode(const Ball& ball) const;
    void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix);

    // Contacts of a standing object (figure or fixture) at position p; wallOffset is
    // how far it is kept on the +x side of the outer wall.
    void SettleStanding(Vector3& p, float wallOffset) const;
    // The standing probe of one board object (straight down for the ground, towards
    // -x for the outer wall) from p, remembered for the next call from the same point.
    bool ProbeStanding(std::int32_t object, Vector3 direction, Vector3 p, Vector3& hit,
                       Vector3& normal) const;
    void ResolveBall(Ball& ball, ScoreBoard* board);

    sound::ISoundKit* soundKit = nullptr;
    sound::OwnedSound foulSound;
    graphics::ImagePtr groundTexture;
    graphics::ImagePtr wallTexture;
    Model3D model;
    // The plane of every face of the first board objects, worked out once the board
    // is baked: the board never moves, and the probes test every face each frame.
    std::vector<Plane> facePlanes[kBoardObjectCount];
    FieldArea areas[kFieldAreaCount];
    // Cleared by every Load; written by the standing probes, which are const.
    mutable ProbeMemo standingProbes;
};

// Yaw, half extents and code of each area, area k at index k - 1.
struct FieldAreaRow {
    float yaw;
    Vector3 halfExtent;
    std::int32_t code;
};
extern const FieldAreaRow kFieldAreaTable[kFieldAreaCount];

// The plane of a face (vertices a, b, c) as the board uses it: PlaneFromPoints(c, b, a).
Plane FacePlane(const Object3D& object, std::int32_t face);

// FacePlane of every face of the object, in face order.
std::vector<Plane> FacePlanes(const Object3D& object);

// The probes below take the object with its FacePlanes.
// First face of the object that a probe from origin along direction crosses ahead,
// closer than maxDistance, inside the face: its crossing point and plane normal.
bool ProbeFaces(const Object3D& object, std::span<const Plane> planes, Vector3 origin,
                Vector3 direction, float maxDistance, Vector3& point, Vector3& normal);
// As ProbeFaces, each face probed along its own negated normal.
bool ProbeFacesAlongNormals(const Object3D& object, std::span<const Plane> planes, Vector3 origin,
                            float maxDistance, Vector3& point, Vector3& normal);
// Foot point on a face nearer than radius in front of (or behind) the point; the
// last of at most two found.
bool TouchFaces(const Object3D& object, std::span<const Plane> planes, Vector3 point, float radius,
                Vector3& touch);
// Behind the plane of face 0 or face 3.
bool BehindFoulPlanes(std::span<const Plane> planes, Vector3 point);

}  // namespace pemrok::baseball
