#pragma once
// The session of one network match on this machine, as the game and the driver both run
// it: the rollback session steps the match, recorded, on the merged input of both sides,
// through a sound kit that keeps quiet while frames are stepped again. The session may
// start before the match has loaded, so that the link is served meanwhile; it steps
// the match only once it is attached.

#include <cstdint>
#include <memory>
#include <string>

#include "base/frame_input.h"
#include "match/match_simulation.h"
#include "net/match_rollback.h"
#include "net/recorded_game.h"
#include "net/replay_quiet_sounds.h"
#include "net/rollback.h"
#include "net/transport.h"

namespace pemrok::net {

struct MatchSessionConfig {
    int localSide = 1;
    // Frames between a local input and the frame it acts on.
    int inputDelay = 2;
    // Confirmed frames between two state hash comparisons.
    int hashInterval = SessionConfig{}.hashInterval;
    // For the tests of a desync: this match frame is stepped with the peer's game keys
    // turned over (-1: never).
    std::int32_t forgeFrame = -1;
};

class MatchSession {
public:
    // The match reads `matchInput` and plays through `sounds`; the three outlive this.
    MatchSession(ITransport& transport, ReplayQuietSounds& sounds, input::FrameInput& matchInput,
                 const MatchSessionConfig& config);
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    // The match has loaded (it is in its match phase): the session steps it from now
    // on. It takes the game's generator value as loading left it.
    void Attach(baseball::IMatchSimulation& match);
    bool Attached() const { return game_ != nullptr; }
    // Not owned; null: none.
    void SetWatcher(IStepWatcher* watcher) { recorded_.SetWatcher(watcher); }

    // Serves the link; before Attach nothing is stepped, so no key reaches the match.
    void Pump() { session_.Pump(); }
    // One turn of the match: this machine's side of the frame in; true when a frame
    // was stepped. What the steps left of the sounds is settled.
    bool Advance(const SideInput& local);
    // One turn once this machine's match is over: the link is served, and a late input
    // may still step frames again.
    void ServeEnded();

    RollbackSession& Session() { return session_; }
    const RollbackSession& Session() const { return session_; }
    const RecordedGame& Recorded() const { return recorded_; }
    // Writes the desync report into `directory` (see desync_report.h); `state` is the
    // state line of the current frame. The path, or empty when none was written.
    std::string WriteDesyncReport(const std::string& directory, bool hosting,
                                  const std::string& state) const;

private:
    void ConfirmPitches();

    ReplayQuietSounds& sounds_;
    input::FrameInput& matchInput_;
    MatchSessionConfig config_;
    RecordedGame recorded_;
    std::unique_ptr<MatchRollbackGame> game_;
    RollbackSession session_;
};

}  // namespace pemrok::net
