#pragma once
// A small deterministic game for the session tests: a few counters stirred by both
// sides' inputs and a seeded generator, so that one wrong input anywhere changes every
// later state. Also the scripted inputs the tests feed it.

#include <cstdint>
#include <functional>
#include <optional>

#include "net/rollback.h"

namespace pemrok::net::testing {

struct ToyState {
    std::int32_t frame = 0;
    std::uint32_t a = 1, b = 2, c = 3;
    std::uint64_t random = 0x9e3779b97f4a7c15ull;
    bool operator==(const ToyState&) const = default;
};

class ToyGame final : public IRollbackGame {
public:
    std::vector<std::uint8_t> SaveState() const override;
    void LoadState(std::span<const std::uint8_t> snapshot) override;
    void Step(const StepInput& input) override;
    std::uint64_t StateHash() const override;

    const ToyState& State() const { return state_; }
    // Makes this machine's step of `frame` differ, as a bug would.
    std::optional<std::int32_t> corruptAtFrame;
    // Called on every step, before the state changes.
    std::function<void(const StepInput&)> onStep;

private:
    ToyState state_;
};

// The input a scripted player of `side` gives on its `frame`-th call: keys of its
// side held for a few frames at a time, the mouse moved now and then. The same
// (seed, side, frame) always gives the same input.
SideInput ScriptedInput(std::uint64_t seed, int side, std::int32_t frame);

}  // namespace pemrok::net::testing
