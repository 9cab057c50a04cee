#include "preview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/model.h"
#include "geometry/rdx_reader.h"
#include "match/camera.h"
#include "renderers.h"

namespace autoplay {
namespace {

constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 480;
constexpr pemrok::Color32 kBackground = 0xFF404858;
constexpr float kPi = 3.14159265f;
// Vertical field of view, and the eye's turn from -z towards +x and its rise: the
// three-quarter view from above and in front that a catalogue picture takes.
constexpr float kFieldOfView = 40.0f * kPi / 180.0f;
constexpr float kAzimuth = 35.0f * kPi / 180.0f;
constexpr float kElevation = 30.0f * kPi / 180.0f;
// Room around the model's sphere.
constexpr float kMargin = 1.08f;
constexpr std::int32_t kDepthTestAndWrite = 3;

struct Sphere {
    pemrok::Vector3 centre;
    float radius = 1.0f;
};

// The box's centre and the farthest vertex from it: not the smallest sphere, but
// close and never too small.
Sphere BoundingSphere(const pemrok::Model3D& model) {
    pemrok::Vector3 low{1e30f, 1e30f, 1e30f};
    pemrok::Vector3 high{-1e30f, -1e30f, -1e30f};
    bool any = false;
    for (const pemrok::Object3D& object : model.objects) {
        for (const pemrok::ModelVertex& v : object.vertices) {
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
                   std::min(low.z, v.position.z)};
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                    std::max(high.z, v.position.z)};
            any = true;
        }
    }
    Sphere sphere;
    if (!any) return sphere;
    sphere.centre = (low + high) * 0.5f;
    float farthest = 0.0f;
    for (const pemrok::Object3D& object : model.objects) {
        for (const pemrok::ModelVertex& v : object.vertices) {
            farthest = std::max(farthest, pemrok::Vec3LengthSq(v.position - sphere.centre));
        }
    }
    // A flat or one-point model still gets a camera at some distance.
    if (farthest > 0.0f) sphere.radius = std::sqrt(farthest);
    return sphere;
}

pemrok::baseball::Camera FramingCamera(const Sphere& sphere) {
    const float distance = sphere.radius * kMargin / std::sin(kFieldOfView * 0.5f);
    const pemrok::Vector3 towardsEye{std::sin(kAzimuth) * std::cos(kElevation),
                                     std::sin(kElevation),
                                     -std::cos(kAzimuth) * std::cos(kElevation)};
    // Near and far hug the sphere so that the 16-bit depth keeps its precision.
    const float near = (distance - sphere.radius) * 0.5f;
    const float far = distance + sphere.radius * 1.5f;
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
    std::vector<std::unique_ptr<pemrok::graphics::IImage>> textures;
    for (const std::string& path : options.textures) {
        textures.emplace_back(render.LoadImage(path.c_str()));
    }

    pemrok::baseball::Camera camera = FramingCamera(BoundingSphere(model));
    const pemrok::Matrix4 identity = pemrok::MatrixIdentity();
    render.BeginScene();
    render.SetViewport({0, 0, kWidth, kHeight});
    render.Clear(kBackground);
    render.ClearDepth();
    render.SetDepthMode(kDepthTestAndWrite);
    for (std::size_t i = 0; i < model.objects.size(); ++i) {
        pemrok::graphics::IImage* texture =
            textures.empty() ? nullptr : textures[std::min(i, textures.size() - 1)].get();
        render.SetTexture(texture);
        pemrok::TransformObject(identity, camera.screen, model.objects[i]);
        pemrok::DrawObject(render, model.objects[i]);
    }
    render.SetTexture(nullptr);
    render.EndScene();
    // The frame ends as the game's does; the picture is read from the back buffer.
    render.Present(nullptr, {0, 0, kWidth, kHeight});
    renderer->Shoot(options.previewShot);
}

}  // namespace autoplay
