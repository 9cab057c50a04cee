#pragma once
// The session between two machines that play one match: it stands between the local
// input and the game's update. Each frame it sends the local input (delayed a few
// frames, so that it usually arrives in time), guesses the remote input as the last
// one received, and when the real remote input of an earlier frame differs from the
// guess, loads the state saved before that frame and steps again to the present. It
// stalls rather than run too far ahead of the peer, and compares state hashes every
// few confirmed frames so that a desync is reported, not played on.
//
// Each machine paces its frames by its own clock, so one that started earlier runs
// ahead, guesses more often and stalls first. To even them out each machine keeps its
// frame advantage (its frame less the last frame the peer stated, averaged over the
// last turns) and sends it with its inputs; half the difference of the two estimates
// is how far it is ahead, the link's latency cancelling out. The machine ahead lets a
// frame go by now and then without stepping until the two are even. What is stepped
// does not change, only when.
//
// Neither machine steps its first frame before the peer has begun too: the first input
// message from the peer says it has (a machine sends none before its first
// AdvanceFrame). So a machine whose loading ended first waits there, at the start,
// instead of running ahead into a stall in the first second of play.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/messages.h"
#include "net/side_input.h"
#include "net/transport.h"

namespace pemrok::net {

// The game as the session drives it: a state that can be saved and restored as bytes,
// a step that is a pure function of the state and both sides' inputs, and a hash of
// the state that is equal on both machines when the states are.
class IRollbackGame {
public:
    virtual ~IRollbackGame() = default;
    virtual std::vector<std::uint8_t> SaveState() const = 0;
    virtual void LoadState(std::span<const std::uint8_t> snapshot) = 0;
    virtual void Step(const StepInput& input) = 0;
    virtual std::uint64_t StateHash() const = 0;
};

struct SessionConfig {
    int localSide = 1;  // the host plays side 1, the machine that joins side 2
    // Frames between a local input and the frame it acts on.
    int inputDelay = 2;
    // The most frames the session steps on guessed remote input before it stalls.
    int maxFramesAhead = 10;
    // Confirmed frames between two state hash comparisons.
    int hashInterval = 30;
    // Turns of AdvanceFrame at least between two frames let go by to even out the two
    // machines' clocks; more than the turns a pause takes to show in both estimates
    // (the averaging window and a round trip), so that the two do not overshoot.
    // 0: never.
    int syncInterval = 40;
};

// Frames this machine must be ahead of the peer before it lets a frame go by.
constexpr double kSyncThresholdFrames = 1.0;
// Turns the estimate of the frame advantage averages over.
constexpr std::size_t kAdvantageWindow = 32;

enum class SessionStatus : std::uint8_t {
    Running,
    WaitingForPeer,  // the peer's inputs are too far behind, or it has not begun
    Desynced,        // the states differ (DesyncReport says where; found here or told by the
                     // peer); stepping has stopped
    PeerLeft,        // the peer said goodbye
    Disconnected,    // the link went down or timed out
};

struct Desync {
    std::int32_t frame = 0;
    std::uint64_t localHash = 0;
    std::uint64_t remoteHash = 0;
};

struct SessionStats {
    int rollbacks = 0;          // loads of a saved state after a wrong guess
    int framesResimulated = 0;  // frames stepped again by those
    int deepestRollback = 0;    // the most frames one rollback stepped again
    int stalledFrames = 0;      // calls of AdvanceFrame that waited for the peer
    int startWaits = 0;         // calls of AdvanceFrame that waited for the peer to begin
    int syncPauses = 0;         // calls of AdvanceFrame that let the frame go by, being ahead
    int hashesCompared = 0;
    std::int32_t lastComparedFrame = -1;  // the latest frame whose hashes were compared
    int badPackets = 0;                   // packets that did not decode or cannot be true, ignored
};

class RollbackSession {
public:
    RollbackSession(ITransport& transport, IRollbackGame& game, const SessionConfig& config);

    // One frame of the caller's loop: handles what arrived (stepping again after a
    // wrong guess), then steps one frame with `local` as this machine's input (for
    // the frame inputDelay ahead) unless stalled, stopped or ahead of the peer (a sync
    // pause: SyncPaused, the status stays Running). After the peer left, the frames its
    // last inputs cover are still stepped. True if it stepped; when it did not,
    // `local` was not taken and is for the next call.
    bool AdvanceFrame(const SideInput& local);
    // Handles what arrived and sends the unacknowledged inputs, without stepping:
    // for a caller that waits (while loading, at the end of a match, in a pause of its
    // own). Before the first AdvanceFrame it sends nothing: the peer takes this
    // machine's first inputs for the sign that it has begun.
    void Pump();
    // Tells the peer this machine leaves, and why.
    void Leave(const std::string& reason);

    SessionStatus Status() const { return status_; }
    // What the player reads about the status; empty while running.
    std::string StatusText() const;
    // True while frames are stepped again after a wrong guess (sounds already played).
    bool IsResimulating() const { return resimulating_; }
    // True while the last AdvanceFrame waited for the peer to begin (it has sent no
    // input yet); the status is WaitingForPeer meanwhile.
    bool WaitingForStart() const { return begun_ && !peerBegun_; }
    // True when the last AdvanceFrame let its frame go by because this machine is ahead
    // of the peer: nothing is waited for, and nothing should be shown for it.
    bool SyncPaused() const { return syncPaused_; }
    // Frames this machine is ahead of the peer (negative: behind), half the difference
    // of its own estimate and the peer's; 0 until both have a full window of samples.
    double FrameAdvantage() const;
    // Frames stepped so far (the next frame to step).
    std::int32_t CurrentFrame() const { return frame_; }
    // Frames whose state is final: both inputs known and stepped with them.
    std::int32_t ConfirmedFrames() const;
    // Local input frames the peer has acknowledged.
    std::int32_t PeerAckedFrames() const { return peerAck_ + 1; }
    // Remote input frames received: the peer has stepped at least this many frames
    // less the input delay.
    std::int32_t RemoteFrames() const { return remoteCount_; }
    const std::optional<Desync>& DesyncReport() const { return desync_; }
    // True when the peer found the desync and told this machine (a Desync message).
    bool DesyncFoundByPeer() const { return desyncFoundByPeer_; }
    const SessionStats& Stats() const { return stats_; }

private:
    void Receive();
    void OnInputs(const InputMessage& message);
    // This turn's sample of the own frame advantage.
    void SampleAdvantage();
    double LocalAdvantage() const;
    bool HasAdvantageEstimate() const;
    bool SyncPauseDue() const;
    void OnRemoteHash(std::int32_t frame, std::uint64_t hash);
    void OnRemoteDesync(const DesyncMessage& message);
    void CompareHashes(std::int32_t frame);
    void PublishConfirmedHashes();
    void Resimulate();
    void StepFrame(std::int32_t frame);
    void SendInputs();
    void Prune();
    SideInput Predicted() const;
    std::size_t LocalIndex() const { return config_.localSide == 2 ? 1 : 0; }
    std::size_t RemoteIndex() const { return 1 - LocalIndex(); }

    ITransport& transport_;
    IRollbackGame& game_;
    SessionConfig config_;
    SessionStatus status_ = SessionStatus::Running;
    std::string endReason_;

    std::int32_t frame_ = 0;
    // Frames 0..remoteCount_-1 of the remote side are known.
    std::int32_t remoteCount_ = 0;
    // The last local input frame the peer acknowledged (-1: none).
    std::int32_t peerAck_ = -1;
    // The earliest stepped frame whose guess proved wrong (-1: none).
    std::int32_t rollbackFrom_ = -1;
    bool resimulating_ = false;
    // AdvanceFrame has been called here; an input message has come from the peer.
    bool begun_ = false;
    bool peerBegun_ = false;

    std::map<std::int32_t, SideInput> localInputs_;
    std::map<std::int32_t, SideInput> remoteInputs_;
    // Both sides' inputs each stepped frame used (guesses included).
    std::map<std::int32_t, SidesInput> usedInputs_;
    // The state before each frame that was stepped on a guess.
    std::map<std::int32_t, std::vector<std::uint8_t>> snapshots_;
    // Hashes of the states after every hashInterval-th frame, as last stepped; each
    // is sent once its frame is confirmed, and then compared.
    std::map<std::int32_t, std::uint64_t> pendingHashes_;
    std::map<std::int32_t, std::uint64_t> localHashes_;
    std::map<std::int32_t, std::uint64_t> remoteHashes_;
    std::optional<Desync> desync_;
    bool desyncFoundByPeer_ = false;
    SessionStats stats_;

    // The latest frame the peer stated it had stepped (-1: none yet), and its estimate
    // of its advantage then, in sixteenths of a frame (kNoAdvantage: none yet).
    std::int32_t remoteStatedFrame_ = -1;
    std::int32_t remoteAdvantage16_ = kNoAdvantage;
    // The own advantage of the last turns, kAdvantageWindow at most, as a ring.
    std::array<std::int32_t, kAdvantageWindow> advantageSamples_{};
    std::size_t advantageCount_ = 0;
    std::size_t advantageNext_ = 0;
    std::int64_t advantageSum_ = 0;
    int turnsSinceSyncPause_ = 0;
    bool syncPaused_ = false;
};

}  // namespace pemrok::net
