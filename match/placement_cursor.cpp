#include "match/placement_cursor.h"

#include "geometry/rdx_reader.h"
#include "geometry/shapes.h"
#include "graphics/draw2d.h"
#include "match/baskets.h"
#include "match/camera.h"

namespace pemrok::baseball {
namespace {

constexpr float kWheelTurn = 0.025f;

}  // namespace

PlacementCursor::~PlacementCursor() {
    rangeModel = Model3D{};
}

void PlacementCursor::Load(graphics::ImagePtr newMouseHelpPanel, graphics::ImagePtr newRangeTexture,
                           graphics::ImagePtr newWaitPanel, const char* rangeModelPath) {
    LoadModel(rangeModel, rangeModelPath);
    mouseHelpPanel = std::move(newMouseHelpPanel);
    rangeTexture = std::move(newRangeTexture);
    waitPanel = std::move(newWaitPanel);
}

void PlacementCursor::Track(const input::MouseInput& mouse, Vector3 eye,
                            const Matrix4& screenMatrix) {
    Matrix4 inverse;
    MatrixInverse(screenMatrix, inverse);
    const Vector4 p = Vec3TransformPoint(Vector3{mouse.x, mouse.y, 0.0f}, inverse);
    prevWorldPoint = worldPoint;
    const float r = 1.0f / p.w;
    worldPoint = Vector3{p.x * r, p.y * r, p.z * r};
    const Vector3 d = worldPoint - eye;
    rayDir = d * (1.0f / Vec3Length(d));
    // Every wheel message counts, one of less than a notch too: it sets 0 and so stops
    // the basket being turned.
    if (mouse.wheelTurned || mouse.wheel != 0) wheel = mouse.wheel;
}

void PlacementCursor::PlacementStep(const input::MouseInput& mouse, const Camera& camera,
                                    BasketGroup& baskets) {
    visible = true;
    point = worldPoint;
    for (auto& basket : baskets.baskets) {
        // The test a press makes, asked every frame: it lights the basket it would take.
        Vector3 entry;
        basket->underCursor =
            mouse.onPicture && RayHitsOrientedBox(basket->backBox, rayDir, point, entry);
        DragBasket(mouse, camera, *basket);
    }
    if (mouse.pressed & input::kMouseRight) {
        DestroyBaskets(baskets);
        SetUpBaskets(baskets);
    }
}

void PlacementCursor::DragBasket(const input::MouseInput& mouse, const Camera& camera,
                                 Basket& basket) {
    if ((mouse.held & input::kMouseLeft) == 0) {
        grabbing = false;
        wheel = 0;
        basket.angularSpeed = 0;
        basket.grabbed = false;
    }
    // A press on the bars beside a fullscreen picture points at nothing.
    if ((mouse.pressed & input::kMouseLeft) && mouse.onPicture &&
        RayHitsOrientedBox(basket.backBox, rayDir, point, hit)) {
        const Vector3 forward{camera.view.m[0][2], camera.view.m[1][2], camera.view.m[2][2]};
        grabDepth = Vec3Dot(hit - camera.eye, forward);
        grabbing = true;
        basket.grabbed = true;
    }
    if (!grabbing) return;

    if (!RayNearSphere(worldPoint, rayDir, basket.pickSphere) || !basket.grabbed) {
        // The ray has left the basket's range: it is dropped where it is.
        basket.grabbed = false;
        return;
    }
    // At the edge of its range the basket goes no further out.
    if (!OrientedBoxOverlapsSphere(basket.backBox, basket.pickSphere)) return;

    const Vector3 v = point - prevWorldPoint;
    const float length = Vec3Length(v);
    basket.grabbed = true;
    basket.angularSpeed = static_cast<float>(wheel) * kWheelTurn;
    if (length != 0) {
        // A step on the near plane becomes a step at the basket's depth.
        const float s = grabDepth * length / camera.near;
        basket.position.x += v.x / length * s;
        basket.position.z += v.z / length * s;
        basket.position.y = 0;
    }
}

void PlacementCursor::LoadPadPanels(graphics::ImagePtr padHelp, graphics::ImagePtr padWait) {
    padHelpPanel = std::move(padHelp);
    padWaitPanel = std::move(padWait);
}

void PlacementCursor::Draw(graphics::IRender& renderer, const Matrix4& screenMatrix,
                           const input::MouseInput& mouse, BasketGroup& baskets, bool padPointer) {
    if (!visible) return;
    graphics::IImage* wait = padPointer && padWaitPanel ? padWaitPanel.get() : waitPanel.get();
    graphics::IImage* help = padPointer && padHelpPanel ? padHelpPanel.get() : mouseHelpPanel.get();
    for (auto& basket : baskets.baskets) {
        // The panels keep to the half of the window away from the cursor.
        const std::int32_t x0 = static_cast<std::int32_t>(mouse.x) < 320 ? 380 : 0;
        graphics::DrawImage(&renderer, wait, {x0, 0, x0 + 256, 128}, {0, 0, 256, 128});
        graphics::DrawImage(&renderer, help, {x0, 135, x0 + 256, 391}, {0, 0, 256, 256});
        renderer.SetTexture(nullptr);
        if (!basket->grabbed) continue;
        for (Object3D& object : rangeModel.objects) {
            TransformObject(basket->footprint, screenMatrix, object);
            renderer.SetTexture(rangeTexture.get());
            DrawObject(renderer, object);
            renderer.SetTexture(nullptr);
        }
    }
    if (padPointer) DrawPadPointer(renderer, mouse);
}

void DrawPadPointer(graphics::IRender& renderer, const input::MouseInput& pointer) {
    // A cross hair, white on black, brighter while it holds a basket.
    const auto x = static_cast<std::int32_t>(pointer.x);
    const auto y = static_cast<std::int32_t>(pointer.y);
    const Color32 ink = (pointer.held & input::kMouseLeft) != 0 ? 0xFFFFD23F : 0xFFFFFFFF;
    renderer.SetDepthMode(0);
    graphics::FillRect(&renderer, 0xFF000000, {x - 10, y - 2, x + 11, y + 3});
    graphics::FillRect(&renderer, 0xFF000000, {x - 2, y - 10, x + 3, y + 11});
    graphics::FillRect(&renderer, ink, {x - 9, y - 1, x + 10, y + 2});
    graphics::FillRect(&renderer, ink, {x - 1, y - 9, x + 2, y + 10});
    renderer.SetDepthMode(3);
}

}  // namespace pemrok::baseball
