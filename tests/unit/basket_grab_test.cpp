// Taking hold of a basket with the game's own basket model, seen from placement mode's
// top view: a press anywhere on the drawn back block grabs its basket, a press off the
// basket grabs nothing, and the glow of the basket under the cursor lights exactly
// where a press would take hold. The glow is also drawn offscreen and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/input.h"
#include "match/ball.h"
#include "match/baskets.h"
#include "match/camera.h"
#include "match/camera_rig.h"
#include "match/placement_cursor.h"
#include "match/score_board.h"
#include "render_test_support.h"

namespace {

using namespace pemrok;
using namespace pemrok::baseball;

bool HaveGeneratedData() {
    return std::filesystem::exists(std::string(YORUTEMU_SOURCE_DIR) + "/" + kBasketModelPath);
}

struct ScreenPoint {
    float x, y;
};

// Placement mode's frame over the generated basket model: the free top view, the
// mouse pick, the baskets' update and the placement step.
struct TopView {
    TopView() {
        std::filesystem::current_path(YORUTEMU_SOURCE_DIR);
        LoadBasketModel(baskets);
        SetUpBaskets(baskets);
        camera.width = 640;
        camera.height = 480;
        camera.viewport = MatrixViewport(0, 0, 640, 480);
        Frame({320, 240}, 0);
    }

    void Frame(ScreenPoint at, std::uint32_t buttons) {
        mouse.x = at.x;
        mouse.y = at.y;
        mouse.pressed = buttons & ~mouse.held;
        mouse.released = mouse.held & ~buttons;
        mouse.held = buttons;
        rig.Step(true, board, camera, ball, keys, 2);
        camera.Refresh();
        cursor.Track(mouse, camera.eye, camera.screen);
        UpdateBaskets(baskets, board, ball, random);
        cursor.PlacementStep(mouse, camera, baskets);
    }

    // The view centred over basket i.
    void Look(int i) {
        rig.freePosition = {At(i).position.x, 1, At(i).position.z};
        Frame({320, 240}, 0);
    }

    ScreenPoint ScreenOf(Vector3 world) const {
        const Vector4 p = Vec3TransformPoint(world, camera.screen);
        return {p.x / p.w, p.y / p.w};
    }

    Basket& At(int i) { return *baskets.baskets[i]; }

    // The hover of one frame, then a press and a release at the same point: which
    // baskets were lit and which the press took.
    struct Touch {
        std::vector<bool> lit, grabbed;
    };
    Touch TouchAt(ScreenPoint at) {
        Touch t;
        Frame(at, 0);
        for (auto& b : baskets.baskets) t.lit.push_back(b->underCursor);
        Frame(at, input::kMouseLeft);
        for (auto& b : baskets.baskets) t.grabbed.push_back(b->grabbed);
        Frame(at, 0);
        return t;
    }

    // Points spread over the drawn back block's lid (the top face of the model's
    // "back" object, the part the top view shows), u and v from 0.05 to 0.95.
    std::vector<ScreenPoint> LidPoints(int i) {
        const Object3D* back = nullptr;
        for (const Object3D& o : baskets.model.objects) {
            if (o.name == "back") back = &o;
        }
        EXPECT_NE(back, nullptr) << "the basket model has no object \"back\"";
        if (back == nullptr) return {};
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const ModelVertex& v : back->vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                  std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                  std::max(hi.z, v.position.z)};
        }
        std::vector<ScreenPoint> points;
        for (int a = 0; a <= 9; ++a) {
            for (int c = 0; c <= 4; ++c) {
                const float u = 0.05f + 0.1f * a, v = 0.05f + 0.225f * c;
                const Vector3 local{lo.x + (hi.x - lo.x) * u, hi.y, lo.z + (hi.z - lo.z) * v};
                const Vector4 w = Vec3TransformPoint(local, At(i).world);
                points.push_back(ScreenOf({w.x, w.y, w.z}));
            }
        }
        return points;
    }

    // The screen rectangle round every vertex of the basket's model.
    struct Rect {
        float x0, y0, x1, y1;
    };
    Rect Outline(int i) {
        Rect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Object3D& o : baskets.model.objects) {
            for (const ModelVertex& v : o.vertices) {
                const Vector4 w = Vec3TransformPoint(v.position, At(i).world);
                const ScreenPoint s = ScreenOf({w.x, w.y, w.z});
                r = {std::min(r.x0, s.x), std::min(r.y0, s.y), std::max(r.x1, s.x),
                     std::max(r.y1, s.y)};
            }
        }
        return r;
    }

    CameraRig rig;
    ScoreBoard board;
    Camera camera;
    Ball ball;
    RandomGenerator random;
    input::KeyMasks keys;
    input::MouseInput mouse;
    BasketGroup baskets;
    PlacementCursor cursor;
};

class BasketGrab : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveGeneratedData()) GTEST_SKIP() << "no generated data";
        view = std::make_unique<TopView>();
    }
    std::unique_ptr<TopView> view;
};

TEST_F(BasketGrab, APressAnywhereOnTheDrawnBackBlockTakesHoldOfItsBasket) {
    for (int i = 0; i < kBasketCount; ++i) {
        view->Look(i);
        const std::vector<ScreenPoint> points = view->LidPoints(i);
        ASSERT_EQ(points.size(), 50u);
        for (const ScreenPoint& p : points) {
            const TopView::Touch t = view->TouchAt(p);
            for (int k = 0; k < kBasketCount; ++k) {
                EXPECT_EQ(t.lit[k], k == i) << "basket " << i << " at " << p.x << ", " << p.y;
                EXPECT_EQ(t.grabbed[k], k == i) << "basket " << i << " at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST_F(BasketGrab, APressOffTheBasketTakesNothing) {
    // A few pixels outside the drawing of the whole basket, all the way round.
    constexpr float kMargin = 6;
    for (int i = 0; i < kBasketCount; ++i) {
        view->Look(i);
        const TopView::Rect r = view->Outline(i);
        ASSERT_GT(r.x1 - r.x0, 20) << "basket " << i << " is drawn some pixels wide";
        std::vector<ScreenPoint> ring;
        for (float x = r.x0 - kMargin; x <= r.x1 + kMargin; x += 3) {
            ring.push_back({x, r.y0 - kMargin});
            ring.push_back({x, r.y1 + kMargin});
        }
        for (float y = r.y0 - kMargin; y <= r.y1 + kMargin; y += 3) {
            ring.push_back({r.x0 - kMargin, y});
            ring.push_back({r.x1 + kMargin, y});
        }
        for (const ScreenPoint& p : ring) {
            const TopView::Touch t = view->TouchAt(p);
            for (int k = 0; k < kBasketCount; ++k) {
                EXPECT_FALSE(t.lit[k]) << "basket " << k << " at " << p.x << ", " << p.y;
                EXPECT_FALSE(t.grabbed[k]) << "basket " << k << " at " << p.x << ", " << p.y;
            }
        }
        EXPECT_FALSE(view->cursor.grabbing);
    }
}

TEST_F(BasketGrab, TheGlowLightsExactlyWhereAPressTakesHold) {
    for (int i = 0; i < kBasketCount; ++i) {
        view->Look(i);
        const TopView::Rect r = view->Outline(i);
        int lit = 0, points = 0;
        for (float y = r.y0 - 8; y <= r.y1 + 8; y += 2) {
            for (float x = r.x0 - 8; x <= r.x1 + 8; x += 2) {
                const TopView::Touch t = view->TouchAt({x, y});
                ASSERT_EQ(t.lit, t.grabbed) << "basket " << i << " at " << x << ", " << y;
                lit += t.lit[i] ? 1 : 0;
                ++points;
            }
        }
        // The back block is a fair part of the picture round the basket, not all of it.
        EXPECT_GT(lit, points / 10) << "basket " << i;
        EXPECT_LT(lit, points) << "basket " << i;
    }
}

// The glow drawn: the basket under the cursor is drawn brighter, the others as before.
class BasketGlow : public graphics::testing::OffscreenRenderTest {};

TEST_F(BasketGlow, OnlyTheBasketUnderTheCursorIsBrighter) {
    if (!HaveGeneratedData()) GTEST_SKIP() << "no generated data";
    TopView view;
    view.baskets.texture = render().LoadImage(kBasketImagePath);
    for (auto& b : view.baskets.baskets) b->texture = view.baskets.texture.get();
    view.Look(1);
    const ScreenPoint centre = view.ScreenOf(view.At(1).backBox.center);
    const ScreenPoint other = view.ScreenOf(view.At(0).backBox.center);
    ASSERT_TRUE(other.x > 0 && other.x < 640 && other.y > 0 && other.y < 480);

    auto draw = [&](bool underCursor) {
        for (auto& b : view.baskets.baskets) b->underCursor = false;
        view.At(1).underCursor = underCursor;
        render().Clear(0xFF000000);
        render().ClearDepth();
        render().SetDepthMode(3);
        DrawBaskets(render(), view.baskets, view.camera.screen);
        return Shot();
    };
    const graphics::Picture plain = draw(false);
    const graphics::Picture lit = draw(true);
    auto brightness = [](graphics::testing::Rgba c) { return c.r + c.g + c.b; };
    const auto x = static_cast<std::int32_t>(centre.x), y = static_cast<std::int32_t>(centre.y);
    const graphics::testing::Rgba before = graphics::testing::PixelAt(plain, x, y);
    const graphics::testing::Rgba after = graphics::testing::PixelAt(lit, x, y);
    EXPECT_NE(brightness(before), 0) << "the lid is drawn at its box's centre";
    EXPECT_GT(brightness(after), brightness(before) + 120) << before << " -> " << after;
    EXPECT_GE(after.r, before.r);
    EXPECT_GE(after.g, before.g);
    const auto ox = static_cast<std::int32_t>(other.x), oy = static_cast<std::int32_t>(other.y);
    EXPECT_EQ(graphics::testing::PixelAt(lit, ox, oy), graphics::testing::PixelAt(plain, ox, oy));
}

}  // namespace
