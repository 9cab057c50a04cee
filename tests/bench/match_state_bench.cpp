// Cost of the match state for rollback: saving and loading it, hashing it, and one
// rollback of ten frames (load, then ten quiet steps), on a real match mid-play.
// Run from the repository root (it reads data/).

#include <benchmark/benchmark.h>

#include <memory>

#include "net/match_rollback.h"
#include "net/state_hash.h"
#include "sound/silent_sound_kit.h"
#include "tests/unit/headless_match.h"

namespace {

using namespace pemrok;

constexpr std::uint64_t kSeed = 23;
constexpr std::int32_t kWarmFrames = 600;

struct Fixture {
    Fixture() {
        kit.KeepCalls(false);
        for (std::int32_t f = 0; f < kWarmFrames; ++f) game.Step(test::ScriptedStep(kSeed, f));
    }
    sound::SilentSoundKit kit;
    net::ReplayQuietSounds sounds{&kit};
    test::HeadlessMatch match{&sounds};
    net::MatchRollbackGame game{*match.match, match.input, sounds};
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SaveState(benchmark::State& state) {
    Fixture& f = Shared();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> saved = f.match.match->SaveState();
        bytes = saved.size();
        benchmark::DoNotOptimize(saved.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveState);

void BM_LoadState(benchmark::State& state) {
    Fixture& f = Shared();
    const std::vector<std::uint8_t> saved = f.match.match->SaveState();
    for (auto _ : state) f.match.match->LoadState(saved);
}
BENCHMARK(BM_LoadState);

void BM_StateHash(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.game.StateHash());
}
BENCHMARK(BM_StateHash);

void BM_StepFrame(benchmark::State& state) {
    Fixture& f = Shared();
    const std::vector<std::uint8_t> saved = f.game.SaveState();
    std::int32_t frame = kWarmFrames;
    for (auto _ : state) {
        f.game.Step(test::ScriptedStep(kSeed, frame++));
        if (frame == kWarmFrames + 300) {
            state.PauseTiming();
            f.game.LoadState(saved);
            frame = kWarmFrames;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepFrame);

// What the session does after a late input ten frames back: load the state saved
// before that frame, step the ten frames again quietly, saving before each.
void BM_Rollback10(benchmark::State& state) {
    Fixture& f = Shared();
    const std::vector<std::uint8_t> saved = f.game.SaveState();
    for (auto _ : state) {
        f.game.LoadState(saved);
        for (std::int32_t i = 0; i < 10; ++i) {
            net::StepInput step = test::ScriptedStep(kSeed + 1, kWarmFrames + i);
            step.resimulating = true;
            benchmark::DoNotOptimize(f.game.SaveState().data());
            f.game.Step(step);
        }
    }
}
BENCHMARK(BM_Rollback10);

}  // namespace

BENCHMARK_MAIN();
