#pragma once
// A real match scene built on its own, headless (null renderer, any sound kit),
// loaded to its match phase; scripted inputs of both sides as the network session
// sends them, the same for the same (seed, side, frame).

#include <cstdint>
#include <memory>
#include <string>

#include "ai/computer_player.h"
#include "base/actions.h"
#include "base/vector_math.h"
#include "graphics/null_render.h"
#include "match/baseball_scene.h"
#include "net/side_input.h"
#include "scenes/state_report.h"
#include "scenes/title_start.h"
#include "sound/sound_kit.h"

namespace pemrok::test {

class NoLoadPauses : public baseball::ILoadPauses {
public:
    void Pause(std::int32_t) override {}
};

struct BotSeeds {
    std::uint32_t side1 = 0, side2 = 0;  // 0: that side is not a computer
};

class HeadlessMatch {
public:
    // Restarts the game's random sequence, so that matches made alike play alike.
    explicit HeadlessMatch(sound::ISoundKit* sounds, BotSeeds bots = {}) {
        Make(sounds, nullptr);
        if (bots.side1 != 0) match->AddComputer(ai::MakeComputer(2, 1, bots.side1));
        if (bots.side2 != 0) match->AddComputer(ai::MakeComputer(2, 2, bots.side2));
        LoadToMatchPhase();
    }
    // A match of `made.mode` with the computers the title gives that mode, seeded
    // from `seed`.
    HeadlessMatch(sound::ISoundKit* sounds, const game::MatchChoice& made, std::uint32_t seed)
        : choice(made) {
        Make(sounds, &choice);
        scen::AddComputers(*match, choice, seed);
        LoadToMatchPhase();
    }

    // One update on this frame input.
    void Update(const input::FrameInput& frame) {
        input = frame;
        match->Update();
    }

    std::string ReportJson() const {
        game::StateReport report;
        match->Report(report);
        return report.ToJson();
    }

    game::MatchChoice choice;  // the match's, when made from one
    graphics::NullRender renderer;
    input::FrameInput input;
    std::unique_ptr<baseball::BaseBall> match;

private:
    void Make(sound::ISoundKit* sounds, game::MatchChoice* matchChoice) {
        ResetRandom();
        renderer.Init(nullptr, 0);
        match = std::make_unique<baseball::BaseBall>(
            game::SceneContext{&renderer, sounds, &input, matchChoice, 640, 480});
        match->SetLoadPauses(&pauses_);
    }

    void LoadToMatchPhase() {
        match->Load();
        for (int i = 0; i < 2 * baseball::kLoadingFrames && !match->InMatchPhase(); ++i) {
            match->Update();
        }
    }

    NoLoadPauses pauses_;
};

// A player's keys: a few of its side's keys held for spans of 3 to 18 frames, the
// placement key now and then, the cursor wandering with the left button held at
// times. Never a key of no side (no pause, no leaving).
inline net::SideInput ScriptedSide(std::uint64_t seed, int side, std::int32_t frame) {
    if (frame < 0) return {};
    const auto mix = [](std::uint64_t x) {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        x *= 0xc4ceb9fe1a85ec53ull;
        return x ^ (x >> 33);
    };
    // The span a frame falls in: spans are 3..18 frames, found by walking from 0 in
    // blocks of 18 split at a seeded point.
    const std::int32_t block = frame / 18;
    const std::uint64_t b = mix(seed * 1000003u + static_cast<std::uint64_t>(side) * 7919u +
                                static_cast<std::uint64_t>(block));
    const std::int32_t split = 3 + static_cast<std::int32_t>(b % 13);
    const std::uint64_t r = mix(b + (frame % 18 < split ? 1 : 2));
    net::SideInput in;
    const std::uint32_t sideKeys = input::SideBits(side);
    // About three keys of the side held per span.
    std::uint32_t keys = 0;
    for (int bit = 0; bit < 32; ++bit) {
        if ((sideKeys >> bit & 1u) && (mix(r + static_cast<std::uint64_t>(bit)) % 100) < 22) {
            keys |= 1u << bit;
        }
    }
    in.keys = keys;
    in.mouseX = static_cast<float>(mix(r + 101) % 640);
    in.mouseY = static_cast<float>(mix(r + 102) % 480);
    in.mouseButtons = static_cast<std::uint8_t>(net::kMouseOnPicture |
                                                ((mix(r + 103) % 3 == 0) ? input::kMouseLeft : 0));
    in.wheel = static_cast<std::int16_t>(mix(r + 104) % 9 == 0 ? 1 : 0);
    return in;
}

// Both sides' scripted parts of `frame` and the frame before.
inline net::StepInput ScriptedStep(std::uint64_t seed, std::int32_t frame) {
    net::StepInput step;
    step.frame = frame;
    for (int side = 1; side <= 2; ++side) {
        const std::size_t i = static_cast<std::size_t>(side - 1);
        step.current[i] = ScriptedSide(seed, side, frame);
        step.previous[i] = ScriptedSide(seed, side, frame - 1);
    }
    return step;
}

// The frame input a match reads for that step: the fielding side's mouse.
inline input::FrameInput ScriptedFrame(std::uint64_t seed, std::int32_t frame,
                                       const baseball::BaseBall& match) {
    return ScriptedStep(seed, frame).Merged(input::FieldingSide(match.GetBattingSide()));
}

}  // namespace pemrok::test
