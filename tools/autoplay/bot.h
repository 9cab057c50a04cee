#pragma once
// A player for both sides: presses and holds keys (and the mouse in placement mode)
// frame by frame from what the screen shows, with choices and human-like errors
// drawn from its own generator. The game's own random numbers are left alone.

#include <cstdint>
#include <random>
#include <vector>

#include "bot_view.h"

namespace autoplay {

// The input the bot holds for the next frame.
struct BotInput {
    std::vector<std::uint8_t> keys;  // virtual-key codes, mouse buttons included
    float x = 320, y = 240;          // cursor
    std::vector<std::int32_t> wheels;
};

// One side's keys (the left or the right cluster).
struct SideKeys {
    std::uint8_t speed[5];
    std::uint8_t throwKey;
    std::uint8_t slideLeft;  // also steers the pitch to -x
    std::uint8_t slideRight;
    std::uint8_t hide;
    std::uint8_t stance1;
    std::uint8_t stance2;
    std::uint8_t swing;
    std::uint8_t ctrl;
};

const SideKeys& KeysOfSide(std::int32_t side);

class Bot {
public:
    explicit Bot(std::uint32_t seed) : random_(seed) {}
    // Against the computer: the match is started with the computer key, and the bot
    // plays only `side` (0: neither; the computers play both).
    void PlayAgainstComputer(std::int32_t side) {
        againstComputer_ = true;
        onlySide_ = side;
    }

    // The input for the next frame, from the view after the last one.
    void Decide(const BotView& view, BotInput& input);

private:
    struct PitchPlan {
        float slideTo = 0;
        int speed = 2;  // index into SideKeys::speed
        int throwDelay = 30;
        bool place = false;
        int steerDirection = 0;  // -1, 0, +1
        int steerStart = 0, steerFrames = 0;
        int hideStart = 0, hideFrames = 0;
    };
    struct SwingPlan {
        bool decided = false;
        bool swing = false;
        float releaseLead = 0;  // frames before the ball reaches the plate
        float windFrames = 0;
        bool winding = false;
        bool released = false;
    };
    struct Placement {
        int step = 0;  // 0 off, 1 entering, 2 aiming, 3 dragging, 4 letting go, 5 leaving
        int frames = 0;
        int basket = -1;
        float fromX = 0, fromY = 0, dx = 0, dy = 0;
        int dragFrames = 0;
        int wheelFrame = -1;
        std::int32_t notches = 0;
    };

    void Title(const BotView& view, BotInput& input);
    void Winner(const BotView& view, BotInput& input);
    void Match(const BotView& view, BotInput& input);
    void Pitch(const BotView& view, BotInput& input);
    void Bat(const BotView& view, BotInput& input);
    void PlaceBasket(const BotView& view, BotInput& input);
    void SkipFollowShot(const BotView& view, BotInput& input);
    PitchPlan NewPitchPlan();

    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    float UniformReal(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    float Normal(float mean, float sd) {
        return std::normal_distribution<float>(mean, sd)(random_);
    }

    std::mt19937 random_;
    BotView last_;
    bool haveLast_ = false;
    int sceneFrames_ = 0;  // frames since the scene changed
    int waitFrames_ = -1;  // title and result screen: frames until the key
    float cursorX_ = 320, cursorY_ = 240;

    // Pitching side.
    PitchPlan plan_;
    int heldFrames_ = 0;  // frames with the ball in the pitcher's hand
    int settledFrames_ = 0;
    int sinceThrow_ = -1;  // frames since the throw key went down, -1 before
    int flightFrames_ = 0;
    Placement placing_;

    // Batting side.
    SwingPlan swing_;
    bool stanceChosen_ = false;
    int stanceFrames_ = 0;
    std::uint8_t stanceKey_ = 0;

    bool newBatter_ = true;
    bool againstComputer_ = false;
    std::int32_t onlySide_ = -1;  // -1: both sides

    // Dead ball.
    int deadFrames_ = 0;
    int skipAt_ = -1;
};

}  // namespace autoplay
