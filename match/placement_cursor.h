#pragma once
// Basket placement between pitches: the fielding side drags its baskets over the
// ground with the left button, turns them with the wheel, and puts them all back with
// the right button. Shows the two help panels and the range disc of a held basket.

#include "app/input.h"
#include "geometry/model.h"
#include "geometry/vector_math.h"
#include "graphics/render.h"

namespace pemrok::baseball {

struct Basket;
struct BasketGroup;
struct Camera;

constexpr const char* kRangeModelPath = "data/model/RDX/range.RDX";

struct PlacementCursor {
    PlacementCursor() = default;
    PlacementCursor(const PlacementCursor&) = delete;
    PlacementCursor& operator=(const PlacementCursor&) = delete;
    ~PlacementCursor();

    // Loads the range model and takes the three images, each replacing the one held.
    void Load(graphics::IImage* mouseHelpPanel, graphics::IImage* rangeTexture,
              graphics::IImage* waitPanel, const char* rangeModelPath = kRangeModelPath);
    // One frame of placement mode, instead of the match logic.
    void PlacementStep(input::MouseState& mouse, const Camera& camera, BasketGroup& baskets);
    // Every match frame outside placement mode.
    void Hide() { visible = false; }
    void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix,
              const input::MouseState& mouse, BasketGroup& baskets);

    Vector3 point;
    Vector3 hit;
    graphics::IImage* rangeTexture = nullptr;
    graphics::IImage* waitPanel = nullptr;
    graphics::IImage* mouseHelpPanel = nullptr;
    Model3D rangeModel;
    bool visible = false;

private:
    void DragBasket(input::MouseState& mouse, const Camera& camera, Basket& basket);
};

}  // namespace pemrok::baseball
