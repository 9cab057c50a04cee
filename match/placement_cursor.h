#pragma once
// Basket placement between pitches: the fielding side drags its baskets over the
// ground with the left button, turns them with the wheel, and puts them all back with
// the right button. Shows the two help panels and the range disc of a held basket.

#include "base/frame_input.h"
#include "base/vector_math.h"
#include "geometry/model.h"
#include "graphics/render.h"
#include "match/state_values.h"

namespace pemrok::baseball {

struct Basket;
struct BasketGroup;
struct Camera;

constexpr const char* kRangeModelPath = "data/model/RDX/range.RDX";

// Where the placement cursor points and what it holds: its part of the match state.
struct PlacementCursorState {
    Vector3 worldPoint;
    Vector3 prevWorldPoint;
    Vector3 rayDir{0, 1, 0};
    Flag grabbing = false;
    float grabDepth = 0;
    std::int16_t wheel = 0;
    std::int16_t unusedWheelHigh = 0;  // keeps the state free of padding
    Vector3 point;
    Vector3 hit;
    Flag visible = false;
};

struct PlacementCursor : PlacementCursorState {
    PlacementCursor() = default;
    PlacementCursor(const PlacementCursor&) = delete;
    PlacementCursor& operator=(const PlacementCursor&) = delete;
    ~PlacementCursor();

    // Loads the range model and takes the three images, each replacing the one held.
    void Load(graphics::ImagePtr mouseHelpPanel, graphics::ImagePtr rangeTexture,
              graphics::ImagePtr waitPanel, const char* rangeModelPath = kRangeModelPath);
    // Every match frame, placement mode or not: the cursor's point on the camera's near
    // plane and the ray through it; a wheel turn is kept for the next drag.
    void Track(const input::MouseInput& mouse, Vector3 eye, const Matrix4& screenMatrix);
    // One frame of placement mode, instead of the match logic.
    void PlacementStep(const input::MouseInput& mouse, const Camera& camera, BasketGroup& baskets);
    // Every match frame outside placement mode.
    void Hide() { visible = false; }
    // The pad's two panels (its help and the title with its camera controls).
    void LoadPadPanels(graphics::ImagePtr padHelp, graphics::ImagePtr padWait);
    // `padPointer`: the cursor is a pad's, drawn here (the mouse's is the system's), and
    // the panels show the pad's controls.
    void Draw(graphics::IRender& renderer, const Matrix4& screenMatrix,
              const input::MouseInput& mouse, BasketGroup& baskets, bool padPointer = false);

    // The cursor's point on the near plane, this frame's and the last one's, and the
    // direction from the eye through it.
    // A basket is held; the depth along the view at which it was taken.
    // The last wheel turn in notches: a held basket turns by it every frame until the
    // button is let go.

    graphics::ImagePtr rangeTexture;
    graphics::ImagePtr waitPanel;
    graphics::ImagePtr mouseHelpPanel;
    graphics::ImagePtr padHelpPanel;
    graphics::ImagePtr padWaitPanel;
    Model3D rangeModel;

private:
    void DragBasket(const input::MouseInput& mouse, const Camera& camera, Basket& basket);
};

// A pad's pointer: a cross hair at its point.
void DrawPadPointer(graphics::IRender& renderer, const input::MouseInput& pointer);

}  // namespace pemrok::baseball
