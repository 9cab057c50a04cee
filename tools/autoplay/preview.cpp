/*
 * Draws one still picture of a model and saves it, without running any game frames. The model's
 * vertices are placed in the world, joined by the contact box corners when it is shown as a
 * basket, and a sphere around these points decides where the camera stands. The world matrix must
 * therefore be final before the points are gathered, and the camera made before anything is
 * transformed to the screen. The same matrix serves for framing and for drawing, so what was
 * measured is what appears.
 */
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "box_overlay.h"
#include "geometry/model.h"
#include "geometry/rdx_reader.h"
#include "match/baskets.h"
#include "match/camera.h"
#include "renderers.h"

namespace autoplay {
namespace {

constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 480;
constexpr pemrok::Color32 kBackground = 0xFF404858;
constexpr float kPi = 3.14159265f;
// Vertical field of view.
constexpr float kFieldOfView = 40.0f * kPi / 180.0f;
// The eye's turn from -z towards +x and its rise: by default the three-quarter view
// from above and in front that a catalogue picture takes.
struct ViewAngles {
    float azimuth, elevation;
};
// Any name other than "top" or "front", "quarter" included, gets the three-quarter view. The top
// view stops half a degree short of vertical, so the line of sight keeps a small horizontal part
// (cos 89.5° is about 0.009) and the picture a definite upright direction.
ViewAngles AnglesOf(const std::string& view) {
    if (view == "top") return {0.0f, 89.5f * kPi / 180.0f};
    if (view == "front") return {0.0f, 10.0f * kPi / 180.0f};
    return {35.0f * kPi / 180.0f, 30.0f * kPi / 180.0f};
}
// The contact boxes' outline colours.
constexpr pemrok::Color32 kBackBoxColour = 0xFFFF3030;
constexpr pemrok::Color32 kBodyBoxColour = 0xFFFFFFFF;
constexpr pemrok::Color32 kWingBoxColour = 0xFFFFE020;
constexpr pemrok::Color32 kPocketBoxColour = 0xFF30E030;
// Room around the model's sphere.
constexpr float kMargin = 1.08f;
constexpr std::int32_t kDepthTestAndWrite = 3;

struct Sphere {
    pemrok::Vector3 centre;
    float radius = 1.0f;
};

// Drops w without dividing by it, so world has to be an affine matrix, not a projection.
pemrok::Vector3 Place(pemrok::Vector3 p, const pemrok::Matrix4& world) {
    const pemrok::Vector4 w = pemrok::Vec3TransformPoint(p, world);
    return {w.x, w.y, w.z};
}

// The box's centre and the farthest point from it: not the smallest sphere, but
// close and never too small.
Sphere BoundingSphere(const std::vector<pemrok::Vector3>& points) {
    Sphere sphere;
    // front() below needs at least one point; with none, the default radius of 1 still gives the
    // camera a distance.
    if (points.empty()) return sphere;
    pemrok::Vector3 low = points.front();
    pemrok::Vector3 high = points.front();
    for (const pemrok::Vector3& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // For (0,0,0), (4,0,0) and (0,2,0) the centre is (2,1,0), the largest squared distance 5 and
    // the radius about 2.24.
    sphere.centre = (low + high) * 0.5f;
    float farthest = 0.0f;
    for (const pemrok::Vector3& p : points) {
        farthest = std::max(farthest, pemrok::Vec3LengthSq(p - sphere.centre));
    }
    // A flat or one-point model still gets a camera at some distance.
    if (farthest > 0.0f) sphere.radius = std::sqrt(farthest);
    return sphere;
}

std::vector<pemrok::Vector3> PlacedVertices(const pemrok::Model3D& model,
                                            const pemrok::Matrix4& world) {
    std::vector<pemrok::Vector3> points;
    for (const pemrok::Object3D& object : model.objects) {
        for (const pemrok::ModelVertex& v : object.vertices) {
            points.push_back(Place(v.position, world));
        }
    }
    return points;
}

// Bit a of k picks the side along axis a, so the eight values of k give each corner once: k = 5
// (binary 101) is plus on axes 0 and 2, minus on axis 1.
void AddCorners(const pemrok::OrientedBox& box, std::vector<pemrok::Vector3>& points) {
    const float h[3] = {box.halfExtent.x, box.halfExtent.y, box.halfExtent.z};
    for (int k = 0; k < 8; ++k) {
        pemrok::Vector3 p = box.center;
        for (int a = 0; a < 3; ++a) p = p + box.axis[a] * ((k >> a & 1) ? h[a] : -h[a]);
        points.push_back(p);
    }
}

pemrok::baseball::Camera FramingCamera(const Sphere& sphere, ViewAngles angles) {
    // Sine, not tangent: the edge of the view touches the sphere's side, not its middle
    // cross-section. A radius of 1 gives 1.08 / sin 20°, about 3.16. Fitting the height is enough,
    // as the picture is wider than it is high.
    const float distance = sphere.radius * kMargin / std::sin(kFieldOfView * 0.5f);
    const pemrok::Vector3 towardsEye{std::sin(angles.azimuth) * std::cos(angles.elevation),
                                     std::sin(angles.elevation),
                                     -std::cos(angles.azimuth) * std::cos(angles.elevation)};
    // Near and far hug the sphere so that the 16-bit depth keeps its precision.
    const float near = (distance - sphere.radius) * 0.5f;
    // For radius 1, near is about 1.08 and far about 4.66, while the sphere spans 2.16 to 4.16, so
    // neither plane cuts it.
    const float far = distance + sphere.radius * 1.5f;
    // The view's size is measured on the near plane, so it has to follow any change to near.
    const float viewHeight = 2.0f * near * std::tan(kFieldOfView * 0.5f);
    const float viewWidth = viewHeight * kWidth / kHeight;
    pemrok::baseball::Camera camera;
    camera.Init(sphere.centre + towardsEye * distance, sphere.centre, kWidth, kHeight, viewWidth,
                viewHeight, near, far);
    camera.width = kWidth;
    camera.height = kHeight;
    camera.Refresh();
    return camera;
}

}  // namespace

void Preview(const Options& options) {
    pemrok::Model3D model;
    pemrok::LoadModel(model, options.preview);

    const std::unique_ptr<Renderer> renderer = MakeRenderer(true);
    pemrok::graphics::IRender& render = *renderer->Render();
    // Declared after the renderer, so the images are destroyed before the renderer that loaded
    // them.
    std::vector<std::unique_ptr<pemrok::graphics::IImage>> textures;
    for (const std::string& path : options.textures) {
        textures.emplace_back(render.LoadImage(path.c_str()));
    }

    // As a basket: the game's world matrix of a basket of that size at the origin,
    // turned 0, and its five contact boxes.
    std::unique_ptr<pemrok::baseball::Basket> basket;
    pemrok::Matrix4 world = pemrok::MatrixIdentity();
    if (options.basketBoxes > 0) {
        pemrok::baseball::CheckBasketModel(model, options.preview);
        const float size = options.basketBoxes;
        basket = std::make_unique<pemrok::baseball::Basket>(pemrok::Vector3{0, 0, 0},
                                                            pemrok::Vector3{size, 9, size}, 0.0f,
                                                            30.0f, &model, nullptr, 0.098f);
        pemrok::baseball::SetUpBasket(*basket);
        // From here the model is framed and drawn where the basket stands, in the same space as
        // its boxes.
        world = basket->world;
    }

    std::vector<pemrok::Vector3> shown = PlacedVertices(model, world);
    if (basket) {
        for (const pemrok::OrientedBox* box :
             {&basket->backBox, &basket->bodyBox, &basket->wingBox1, &basket->wingBox2,
              &basket->pocketBox}) {
            // A box may reach beyond the mesh; its corners count in the framing so that no outline
            // is cut off.
            AddCorners(*box, shown);
        }
    }
    pemrok::baseball::Camera camera =
        FramingCamera(BoundingSphere(shown), AnglesOf(options.previewView));
    render.BeginScene();
    render.SetViewport({0, 0, kWidth, kHeight});
    render.Clear(kBackground);
    render.ClearDepth();
    render.SetDepthMode(kDepthTestAndWrite);
    for (std::size_t i = 0; i < model.objects.size(); ++i) {
        // Objects beyond the last texture reuse it: with two textures and four objects, the
        // objects take 0, 1, 1, 1. The empty check comes first because size() - 1 would wrap round
        // at zero.
        pemrok::graphics::IImage* texture =
            textures.empty() ? nullptr : textures[std::min(i, textures.size() - 1)].get();
        render.SetTexture(texture);
        pemrok::TransformObject(world, camera.screen, model.objects[i]);
        pemrok::DrawObject(render, model.objects[i]);
    }
    // The outlines are to show their plain colours, not the last object's texture.
    render.SetTexture(nullptr);
    if (basket) {
        DrawBoxOutline(render, basket->backBox, camera.screen, kBackBoxColour);
        DrawBoxOutline(render, basket->bodyBox, camera.screen, kBodyBoxColour);
        DrawBoxOutline(render, basket->wingBox1, camera.screen, kWingBoxColour);
        DrawBoxOutline(render, basket->wingBox2, camera.screen, kWingBoxColour);
        DrawBoxOutline(render, basket->pocketBox, camera.screen, kPocketBoxColour);
    }
    render.EndScene();
    // The frame ends as the game's does; the picture is read from the back buffer.
    render.Present(nullptr, {0, 0, kWidth, kHeight});
    renderer->Shoot(options.previewShot);
}

}  // namespace autoplay
