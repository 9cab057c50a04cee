// The match scene's state as one value: captured from the objects that hold its
// parts, restored into them, and saved as its bytes. EachPart is the one list of
// parts; the values inside a part are copied by being there.
//
// Not in the state, because no update reads or changes them:
// - models, pictures, sound handles and the kit (loaded once; the objects keep
//   pointing at them), the face planes and areas of the board (fixed at its load);
// - the inset cameras of the camera rig: set up once on the loading thread, then
//   only refreshed by drawing;
// - the board's standing-probe memo: a cache of a pure function of the fixed board
//   and the exact start point, so a remembered answer equals a recomputed one;
// - placementMouse_: a pointer every match update sets before it reads it.
// The computers keep their own state and append it to the saved bytes.

#include <cstring>
#include <type_traits>

#include "match/baseball_scene.h"
#include "match/pitcher.h"
#include "match/runner.h"
#include "match/state_archive.h"

namespace pemrok::baseball {
namespace {

constexpr std::uint32_t kStateTag = 0x59534D32;  // "YSM2"

// What the bytes of a saved state begin with: the kind of match they fit.
struct SavedHeader {
    std::uint32_t tag = kStateTag;
    std::uint32_t mode = 0;       // the MatchMode, which decides the rules
    std::uint32_t computers = 0;  // bit 0: a computer on side 1, bit 1: on side 2
};

// `Derived` with the constness of `object`.
template <class Derived, class Base>
auto* As(Base& object) {
    using Target = std::conditional_t<std::is_const_v<Base>, const Derived, Derived>;
    return dynamic_cast<Target*>(&object);
}

// Reads each part from its holder (a holder derives from its part, or is it).
struct CaptureParts {
    template <class Part, class Holder>
    void operator()(Part& part, const Holder& holder) const {
        part = static_cast<const Part&>(holder);
    }
    // Saved as refreshed: a refresh is a pure function of the other values, so this is
    // the camera the next refresh (drawing, or the next update) would give.
    void operator()(Camera& part, const Camera& camera) const {
        part = camera;
        part.Refresh();
    }
    void operator()(PointerState& part, const input::MouseInput& mouse) const {
        part = {mouse.x,        mouse.y,    mouse.onPicture, mouse.pressed,
                mouse.released, mouse.held, mouse.wheel,     mouse.wheelTurned};
    }
};

// Writes each part into its holder.
struct RestoreParts {
    template <class Part, class Holder>
    void operator()(const Part& part, Holder& holder) const {
        static_cast<Part&>(holder) = part;
    }
    void operator()(const PointerState& part, input::MouseInput& mouse) const {
        mouse.x = part.x;
        mouse.y = part.y;
        mouse.onPicture = part.onPicture;
        mouse.pressed = part.pressed;
        mouse.released = part.released;
        mouse.held = part.held;
        mouse.wheel = static_cast<std::int16_t>(part.wheel);
        mouse.wheelTurned = part.wheelTurned;
    }
};

std::uint32_t ComputerBits(const std::unique_ptr<IOpponent> (&computers)[2]) {
    return (computers[0] ? 1u : 0u) | (computers[1] ? 2u : 0u);
}

}  // namespace

std::uint64_t HashState(const MatchState& state) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&state);
    for (std::size_t i = 0; i < sizeof state; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

template <class SceneT, class StateT, class Copy>
void BaseBall::EachPart(SceneT& scene, StateT& state, Copy copy) {
    copy(state.random, scene.random_);
    copy(state.scene, scene.scene_);
    copy(state.computerMouse, scene.computerMouse_);
    copy(state.camera, scene.camera_);
    copy(state.fieldMap, scene.fieldMap_);
    copy(state.board, scene.scoreBoard_);
    copy(state.ball, scene.ball_);
    copy(state.players, scene.players_);
    for (std::size_t i = 0; i < scene.players_.figures.size(); ++i) {
        auto& figure = *scene.players_.figures[i];
        copy(state.figures[i].figure, figure);
        if (auto* runner = As<Runner>(figure)) {
            copy(state.figures[i].runner, *runner);
        } else if (auto* pitcher = As<Picher>(figure)) {
            copy(state.figures[i].pitcher, *pitcher);
        } else {
            throw system::Exception("match state: a figure of an unknown kind");
        }
    }
    for (std::size_t i = 0; i < scene.baskets_.baskets.size(); ++i) {
        copy(state.baskets[i], *scene.baskets_.baskets[i]);
    }
    copy(state.basketsCaught, scene.baskets_.caught);
    for (std::size_t i = 0; i < scene.stadium_.fixtures.size(); ++i) {
        auto& fixture = *scene.stadium_.fixtures[i];
        copy(state.fixtures[i].fixture, fixture);
        if (auto* base = As<Base>(fixture)) copy(state.fixtures[i].base, *base);
    }
    copy(state.dome, scene.dome_);
    copy(state.bat, scene.bat_);
    copy(state.cursor, scene.cursor_);
    copy(state.cameraRig, scene.cameraRig_);
    copy(state.swing, scene.swing_);
    copy(state.tally, scene.tally_);
    copy(state.pitchWords, scene.recorder_->index);
}

MatchState BaseBall::State() const {
    if (!InMatchPhase()) {
        throw system::Exception("the match state is taken only once the match has loaded");
    }
    if (players_.figures.size() != kFigureCount || stadium_.fixtures.size() != kFixtureCount ||
        baskets_.baskets.size() > kBasketCount) {
        throw system::Exception("match state: a match of another make");
    }
    MatchState state{};
    state.basketCount = static_cast<std::int32_t>(baskets_.baskets.size());
    EachPart(*this, state, CaptureParts{});
    return state;
}

void BaseBall::Restore(const MatchState& state) {
    if (!InMatchPhase()) {
        throw system::Exception("a match state is restored only into a match that has loaded");
    }
    if (state.basketCount < 0 || state.basketCount > kBasketCount) {
        throw system::Exception("match state: a match with other baskets");
    }
    WaitForWorker();
    // The baskets are rebuilt at every change of sides; the restored values overwrite
    // whatever the rebuild sets.
    if (static_cast<std::size_t>(state.basketCount) != baskets_.baskets.size()) {
        DestroyBaskets(baskets_);
        SetUpBaskets(baskets_);
        if (static_cast<std::size_t>(state.basketCount) != baskets_.baskets.size()) {
            throw system::Exception("match state: a match with other baskets");
        }
    }
    const bool wasPaused = scene_.paused;
    EachPart(*this, state, RestoreParts{});
    // The kit holds its voices while the match is paused; it follows the restored pause.
    if (scene_.paused != wasPaused) sounds_->PauseAll(scene_.paused);
}

std::vector<std::uint8_t> BaseBall::SaveState() const {
    const MatchState state = State();
    const SavedHeader header{kStateTag, static_cast<std::uint32_t>(mode_),
                             ComputerBits(computers_)};
    StateWriter out;
    out(header.tag);
    out(header.mode);
    out(header.computers);
    std::vector<std::uint8_t>& bytes = out.Bytes();
    const auto* first = reinterpret_cast<const std::uint8_t*>(&state);
    bytes.insert(bytes.end(), first, first + sizeof state);
    for (const auto& computer : computers_) {
        if (computer) computer->SaveState(out);
    }
    return std::move(out.Bytes());
}

void BaseBall::LoadState(std::span<const std::uint8_t> bytes) {
    if (!InMatchPhase()) {
        throw system::Exception("a match state is loaded only into a match that has loaded");
    }
    StateReader in(bytes);
    SavedHeader header;
    in(header.tag);
    in(header.mode);
    in(header.computers);
    if (header.tag != kStateTag) throw system::Exception("saved match state: not a match state");
    if (header.mode != static_cast<std::uint32_t>(mode_) ||
        header.computers != ComputerBits(computers_)) {
        throw system::Exception(
            "saved match state: made for a match with other figures or players");
    }
    if (bytes.size() - in.Offset() < sizeof(MatchState)) {
        throw system::Exception("saved match state: ends early at byte " +
                                std::to_string(bytes.size()));
    }
    MatchState state;
    std::memcpy(&state, bytes.data() + in.Offset(), sizeof state);
    StateReader rest(bytes.subspan(in.Offset() + sizeof state));
    Restore(state);
    for (auto& computer : computers_) {
        if (computer) computer->LoadState(rest);
    }
    if (!rest.AtEnd()) throw system::Exception("saved match state: longer than this match's state");
}

}  // namespace pemrok::baseball
