/*
 * Each step advances the random word, stirs both sides' input into three counters, and last raises
 * the frame number. Snapshots copy the state's raw bytes and the hash is taken over such a copy,
 * so both follow the layout of ToyState. Steps must come in frame order: after LoadState, the next
 * input has to carry the frame number held in the snapshot. ScriptedInput stands apart from the
 * game and works from its arguments alone.
 */
#include "tests/net/toy_game.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "net/state_hash.h"

namespace pemrok::net::testing {

namespace {

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

std::vector<std::uint8_t> ToyGame::SaveState() const {
    // StateHash reads these bytes too, so a new field that left padding could make equal states
    // hash differently.
    static_assert(std::is_trivially_copyable_v<ToyState>);
    std::vector<std::uint8_t> bytes(sizeof(ToyState));
    std::memcpy(bytes.data(), &state_, sizeof(ToyState));
    return bytes;
}

void ToyGame::LoadState(std::span<const std::uint8_t> snapshot) {
    if (snapshot.size() != sizeof(ToyState)) throw std::invalid_argument("not a toy state");
    std::memcpy(&state_, snapshot.data(), sizeof(ToyState));
}

void ToyGame::Step(const StepInput& input) {
    if (onStep) onStep(input);
    // Thrown before any counter moves, though onStep has already run by then.
    if (input.frame != state_.frame) throw std::logic_error("stepped out of order");
    state_.random = SplitMix(state_.random);
    // The low bit of the new random word picks whose mouse is merged: even takes side 1, odd side
    // 2.
    const input::FrameInput merged = input.Merged(1 + static_cast<int>(state_.random & 1));
    const SideInput& one = input.current[0];
    const SideInput& two = input.current[1];
    state_.a = state_.a * 1103515245u + one.keys + static_cast<std::uint32_t>(state_.random);
    state_.b =
        (state_.b ^ two.keys) * 2654435761u + static_cast<std::uint32_t>(state_.random >> 32);
    state_.c = state_.c * 31u + merged.keys.pressed * 7u + merged.keys.released +
               std::bit_cast<std::uint32_t>(merged.mouse.x) + merged.mouse.held +
               static_cast<std::uint32_t>(merged.mouse.wheel) +
               std::bit_cast<std::uint32_t>(two.mouseY);
    // The flipped bit stays in c for later steps, and flips again if a restored game replays this
    // frame.
    if (corruptAtFrame && *corruptAtFrame == input.frame) state_.c ^= 0x40;
    ++state_.frame;
}

std::uint64_t ToyGame::StateHash() const {
    const std::vector<std::uint8_t> bytes = SaveState();
    return HashBytes(bytes);
}

SideInput ScriptedInput(std::uint64_t seed, int side, std::int32_t frame) {
    // The keys change every 3 to 10 frames: the inputs of a block of frames are
    // equal, so a guess of "same as last" is often right and sometimes wrong.
    std::int32_t blockStart = 0;
    // Walks the blocks from frame 0 on every call, so the order of calls doesn't matter. Lengths
    // of 5 and 4 would cover frames 0 to 4 and 5 to 8.
    std::uint64_t block = SplitMix(seed * 2 + static_cast<std::uint64_t>(side));
    while (true) {
        const std::int32_t length = 3 + static_cast<std::int32_t>(block % 8);
        if (frame < blockStart + length) break;
        blockStart += length;
        block = SplitMix(block);
    }
    SideInput input;
    // The constant keeps r apart from SplitMix(block), which is the next block's value.
    const std::uint64_t r = SplitMix(block ^ 0x51ed);
    input.keys = static_cast<std::uint32_t>(r) & SendableKeys(side);
    input.mouseX = static_cast<float>((r >> 32) % 640);
    input.mouseY = static_cast<float>((r >> 42) % 480);
    input.mouseButtons = static_cast<std::uint8_t>((r >> 52) & kMouseButtonBits);
    // The remainder 0 to 4 becomes -2 to 2 notches.
    input.wheel = static_cast<std::int16_t>(static_cast<int>((r >> 60) % 5) - 2);
    return input;
}

}  // namespace pemrok::net::testing
