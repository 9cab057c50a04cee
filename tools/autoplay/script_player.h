#pragma once
// Plays a parsed script into the driver's input, frame by frame.

#include <bitset>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "app/input.h"
#include "script.h"

namespace autoplay {

// Keys, buttons and cursor as the script holds them.
class ScriptInputSource : public pemrok::input::IInputSource {
public:
    bool IsKeyDown(std::uint8_t virtualKey) const override { return held_[virtualKey]; }
    // Script coordinates are back-buffer pixels; the picture covers 640 x 480.
    bool CursorPosition(float& x, float& y) const override {
        x = x_;
        y = y_;
        return x_ >= 0 && x_ < pemrok::input::kPictureWidth && y_ >= 0 &&
               y_ < pemrok::input::kPictureHeight;
    }
    const std::bitset<256>& Held() const { return held_; }
    void Hold(const std::vector<std::uint8_t>& keys) {
        held_.reset();
        for (std::uint8_t key : keys) held_.set(key);
    }
    void MoveCursor(float x, float y) {
        x_ = x;
        y_ = y;
    }

private:
    std::bitset<256> held_;
    float x_ = 0, y_ = 0;
};

// Where a script's pad lines go: virtual pads in SDL's controller path.
class IScriptPads {
public:
    virtual ~IScriptPads() = default;
    virtual void Plug(int pad) = 0;
    virtual void Unplug(int pad) = 0;
    virtual void HoldButtons(int pad, std::uint32_t buttons) = 0;
    virtual void SetAxis(int pad, int axis, std::int32_t value) = 0;
};

// An `until` that did not hold in time; the driver ends with status 3.
class UntilTimeout : public std::runtime_error {
public:
    UntilTimeout(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line(line) {}
    int line;
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<Directive> directives) : directives_(std::move(directives)) {}

    // Applies the directives due in this frame; the wheel turns to send in it are
    // appended to `wheels`.
    // Pad lines need `pads`; without it they throw std::logic_error.
    void BeginFrame(std::int64_t frame, ScriptInputSource& input, std::vector<std::int32_t>& wheels,
                    IScriptPads* pads = nullptr);
    // Whether any directive is a pad line (the driver then starts the pads).
    bool UsesPads() const;
    // Checks a waiting `until` against the state after this frame's update; throws
    // UntilTimeout when its time is up.
    void EndFrame(std::int64_t frame, const pemrok::game::StateReport& report);

    // Every directive applied and every `until` met.
    bool Finished() const { return next_ == directives_.size(); }
    // Frame of the last directive applied or `until` met (0 before any).
    std::int64_t LastFrame() const { return base_; }

private:
    std::vector<Directive> directives_;
    std::size_t next_ = 0;
    std::int64_t base_ = 0;
    bool waiting_ = false;
    std::int64_t waitStart_ = 0;
};

}  // namespace autoplay
