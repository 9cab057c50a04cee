#pragma once
// A match between two machines, as the game's loop runs it: meets the peer (the host
// waits on its port, the other machine joins it) while the title is shown, starts the
// two-player match on both at once, and then steps it through the rollback session in
// place of the frame's own update; afterwards the game goes on alone (result screen,
// title). What the player needs to read (who plays which side, waiting, a lost peer,
// a refusal) is drawn over the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_frame.h"
#include "app/held_scene_switch.h"
#include "app/link_serving_pauses.h"
#include "base/frame_input.h"
#include "net/discovery.h"
#include "net/farewell.h"
#include "net/link_leave.h"
#include "net/match_session.h"
#include "net/replay_quiet_sounds.h"
#include "net/rollback.h"
#include "net/transport.h"

namespace pemrok::net {
class PeerMeeting;
}

namespace pemrok {

struct NetPlayOptions {
    bool hosting = false;
    // The host to join; empty: the first host heard announcing itself on the local
    // network.
    std::string address;
    std::uint16_t port = net::kDefaultPort;
    // Frames between a key and the frame it acts on.
    int inputDelay = 2;
    // Where a desync report is written; empty: none is.
    std::string reportDirectory;
    // For the tests of a desync: this machine steps this match frame with the peer's
    // game keys turned over, as if it had taken a forged packet (-1: never).
    std::int32_t forgeFrame = -1;
};

// What this machine sends for `side` of its local frame input: either key cluster and
// any pad act for the side, a pad's Start pauses as Esc does, and the placement
// pointer is the pad's while the side plays with its pad.
net::SideInput LocalSideInput(const input::FrameInput& local, int side);

class NetPlay {
public:
    enum class Phase : std::uint8_t {
        Meeting,  // connecting and the handshake; the title is shown, its keys are not read
        Loading,  // the match's loading screen, the same frames on both machines
        Playing,  // the session steps the match
        Closing,  // the match has ended here; the link is kept until the peer ends too
        Over,     // network play has ended; the game goes on alone
    };

    // Starts hosting or joining at once (joining without an address listens for a
    // host first); a failure to start ends in Over with the reason on screen. The host
    // announces itself through `discovery`, which may be null (no announcements, no
    // joining without an address). `frame` and `sounds` outlive this.
    NetPlay(const NetPlayOptions& options, std::unique_ptr<net::ITransport> transport,
            std::unique_ptr<net::IDiscovery> discovery, GameFrame& frame, sound::ISoundKit* sounds);
    ~NetPlay();
    NetPlay(const NetPlay&) = delete;
    NetPlay& operator=(const NetPlay&) = delete;

    // One frame of the loop in place of the frame's update, after its Poll.
    void Update();
    // The status lines, over the scene, inside the frame's drawing.
    void DrawOverlay(graphics::IRender& renderer) const;

    Phase CurrentPhase() const { return phase_; }
    int LocalSide() const { return options_.hosting ? 1 : 2; }
    // While the peer depends on this machine, or its leave of the link is under way,
    // the loop must run with the window inactive too.
    bool KeepsLoopRunning() const { return phase_ != Phase::Over || leave_.Leaving(); }
    // Ends the link at once (a leave under way included) and frees its port; network
    // play is over or about to be replaced.
    void ReleaseLink();
    // True once the match this network play made (if any) has left the scenes: nothing
    // borrows its input or its sound kit any more.
    bool MatchGone() const;
    // The last message shown (a refusal, a lost link), for the state log.
    const std::string& Message() const { return message_; }
    const net::RollbackSession* Session() const {
        return session_ ? &session_->Session() : nullptr;
    }
    // True while the match has asked for its next scene on a frame not yet confirmed.
    bool HoldsSceneSwitch() const { return heldSwitch_ && heldSwitch_->Holding(); }

private:
    void Meet();
    void StartMatch();
    void Load();
    void Play();
    void Close();
    // True when the match was left from the pause by the other player's key on `frame`.
    bool LeftByPeer(std::int32_t frame) const;
    // Network play ends: `message` is shown for a while; back to the title if the
    // match is still on.
    void Finish(const std::string& message, bool toTitle);
    // Leaves the link (after what was sent has arrived), served from then on by
    // ServeLeave until the leave is complete.
    void LeaveLink();
    void ServeLeave();
    void UpdateFades();
    // The states differ: the report is written and network play ends.
    void FinishDesynced(bool toTitle);

    NetPlayOptions options_;
    std::unique_ptr<net::ITransport> transport_;
    GameFrame& frame_;
    sound::ISoundKit* sounds_;
    Phase phase_ = Phase::Meeting;
    std::unique_ptr<net::IDiscovery> discovery_;
    std::uint64_t dataHash_ = 0;
    // From the start until the link is released.
    std::unique_ptr<net::PeerMeeting> meeting_;
    // The match's own input and sound kit: the session writes the merged input of
    // both sides here; replays after a late input are quiet.
    input::FrameInput matchInput_;
    net::ReplayQuietSounds quietSounds_;
    baseball::BaseBall* match_ = nullptr;  // owned by the frame's scene manager
    std::unique_ptr<net::MatchSession> session_;
    // Hands every step of the session to heldSwitch_.
    std::unique_ptr<net::IStepWatcher> switchWatcher_;
    // The match's loading serves the link between its loads.
    LinkServingPauses loadPauses_{[this] {
        if (session_) session_->Pump();
    }};
    // The match's own switch of scenes, held until the frame that asked for it is final.
    std::unique_ptr<HeldSceneSwitch> heldSwitch_;
    int phaseFrames_ = 0;
    net::Farewell farewell_;
    // This machine has left the link and serves it until the leave is complete.
    net::LinkLeave leave_;
    std::string message_;
    int messageFrames_ = 0;
};

}  // namespace pemrok
