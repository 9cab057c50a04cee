#include "app/net_play.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/overlay_lines.h"
#include "base/actions.h"
#include "base/vector_math.h"
#include "match/baseball_scene.h"
#include "net/data_hash.h"
#include "net/messages.h"
#include "net/peer_meeting.h"
#include "net/side_input.h"
#include "scenes/title.h"
#include "scenes/winner.h"

namespace pemrok {
namespace {

static_assert(system::kDefaultNetPort == net::kDefaultPort);

constexpr std::int32_t kViewWidth = 640;
constexpr std::int32_t kViewHeight = 480;
// Frames the side each player plays is shown after the loading screen.
constexpr int kSideNoticeFrames = 300;
// The most frames a machine whose match has ended waits, before it says goodbye,
// for its last frames to be confirmed and its inputs acknowledged by the peer.
constexpr int kClosingFrames = 180;
// The most frames a machine whose match is gone waits for the peer's goodbye before it
// leaves the link (the peer says it at the latest kClosingFrames after its own end).
constexpr int kFarewellFrames = kClosingFrames + 60;
// The most frames the link is served, once network play is over, for this machine's
// leave to go out after its last messages (ENet's leave waits for them to arrive).
constexpr int kLeaveFrames = 300;
// Frames between two announcements of a waiting host.
constexpr int kBeaconFrames = 60;
// Frames a message stays on screen once network play is over.
constexpr int kMessageFrames = 600;

// The network lines take the top left of the picture, left of the title's key panel
// (from x 374), in the game's 18-pixel font.
constexpr std::int32_t kOverlayLeft = 10;
constexpr std::int32_t kOverlayTop = 10;
constexpr std::int32_t kOverlayWidth = 354;
constexpr std::int32_t kOverlayGlyphHeight = 18;

constexpr std::uint32_t kTextColour = 0xFFFFFFFF;
constexpr std::uint32_t kWarningColour = 0xFFFFE060;

// Hands each step's frame to the held switch of scenes, while there is one.
class SwitchWatcher final : public net::IStepWatcher {
public:
    explicit SwitchWatcher(const std::unique_ptr<HeldSceneSwitch>& held) : held_(held) {}
    void AfterStep(const net::StepInput& step) override {
        if (held_) held_->AfterStep(step.frame);
    }

private:
    const std::unique_ptr<HeldSceneSwitch>& held_;
};

std::string SideName(int side) {
    // Side 2 bats first.
    return side == 1 ? "1P（後攻）" : "2P（先攻）";
}

// What the player reads when the meeting failed.
std::string MeetingFailureText(const net::PeerMeeting& meeting) {
    switch (meeting.WhyFailed()) {
        case net::PeerMeeting::Failure::NoAddress:
            return "ネット対戦：相手のアドレスがありません";
        case net::PeerMeeting::Failure::NotFound:
            return "ネット対戦：" + meeting.Detail();
        case net::PeerMeeting::Failure::Refused:
            return "ネット対戦できません：" + meeting.Detail();
        case net::PeerMeeting::Failure::CannotStart:
        case net::PeerMeeting::Failure::None:
            break;
    }
    return "ネット対戦を始められません：" + meeting.Detail();
}

}  // namespace

net::SideInput LocalSideInput(const input::FrameInput& local, int side) {
    input::FrameInput folded = local;
    // Alone at this machine, the player may use either cluster, and any pad.
    folded.keys.held = input::OntoSide(local.keys.held, side);
    // The pad's Start is a request, not a key: it travels as the pause key.
    if (local.pauseRequested) folded.keys.held |= input::kPauseKeyBit;
    for (const input::SideInput& pad : local.sides) {
        if (pad.hasPad && pad.lastUsed == input::Device::Pad) {
            folded.mouse = pad.pointer;
            break;
        }
    }
    return net::FromFrameInput(folded, side);
}

NetPlay::NetPlay(const NetPlayOptions& options, std::unique_ptr<net::ITransport> transport,
                 std::unique_ptr<net::IDiscovery> discovery, GameFrame& frame,
                 sound::ISoundKit* sounds)
    : options_(options),
      transport_(std::move(transport)),
      frame_(frame),
      sounds_(sounds),
      discovery_(std::move(discovery)),
      quietSounds_(sounds),
      farewell_({kClosingFrames, kFarewellFrames}),
      leave_(kLeaveFrames) {
    // The data files decide the match as much as the code: both machines must agree.
    const std::optional<std::uint64_t> dataHash = net::HashDataFolder("data");
    if (!dataHash) {
        Finish("ネット対戦：data/ のファイルを読めません", false);
        return;
    }
    dataHash_ = *dataHash;
    meeting_ = std::make_unique<net::PeerMeeting>(
        *transport_, discovery_.get(),
        net::MeetingConfig{options_.hosting, options_.address, options_.port, dataHash_});
    if (meeting_->CurrentState() == net::PeerMeeting::State::Failed) {
        Finish(MeetingFailureText(*meeting_), false);
    }
}

NetPlay::~NetPlay() {
    // The session may still step the match; the match goes with the scene manager.
    session_.reset();
    heldSwitch_.reset();
    if (transport_ && phase_ != Phase::Over) transport_->Disconnect();
}

void NetPlay::Update() {
    ++phaseFrames_;
    if (messageFrames_ > 0) --messageFrames_;
    switch (phase_) {
        case Phase::Meeting:
            Meet();
            return;
        case Phase::Loading:
            Load();
            return;
        case Phase::Playing:
            Play();
            return;
        case Phase::Closing:
            Close();
            return;
        case Phase::Over:
            ServeLeave();
            frame_.Update();
            return;
    }
}

void NetPlay::LeaveLink() {
    if (!transport_) return;
    if (!leave_.Start(*transport_)) ReleaseLink();
}

void NetPlay::ServeLeave() {
    if (!leave_.Leaving()) return;
    if (!leave_.Serve(*transport_)) ReleaseLink();
}

void NetPlay::ReleaseLink() {
    // The port (and the announcements' socket) is free for the next network play.
    session_.reset();
    meeting_.reset();
    transport_.reset();
    discovery_.reset();
    leave_.Stop();
}

bool NetPlay::MatchGone() const {
    return match_ == nullptr ||
           (frame_.scenes.current.get() != match_ && frame_.scenes.pending.get() != match_);
}

void NetPlay::Meet() {
    // The title stays in view, but its keys would start a match of this machine alone
    // (and the Esc that gives up waiting would ask it whether to quit).
    const input::FrameInput local = frame_.input;
    frame_.input = input::FrameInput{};
    frame_.Update();
    frame_.input = local;
    if (local.keys.pressed & input::kPauseKeyBit) {
        Finish("ネット対戦をやめました", false);
        return;
    }

    if (phaseFrames_ % kBeaconFrames == 1) meeting_->Announce();
    switch (meeting_->Update()) {
        case net::PeerMeeting::State::Listening:
        case net::PeerMeeting::State::Handshaking:
            return;
        case net::PeerMeeting::State::Ready:
            StartMatch();
            return;
        case net::PeerMeeting::State::Failed:
            Finish(MeetingFailureText(*meeting_), false);
            return;
    }
}

void NetPlay::StartMatch() {
    // Both machines start the match from the same generator value.
    ResetRandom();
    matchInput_ = input::FrameInput{};
    // A network match is one of two players, whatever the title started last: the
    // kind of match is part of the state both machines compare.
    frame_.choice.mode = game::MatchMode::TwoPlayers;
    // The match reads the merged input and plays through the quiet kit; the scenes after
    // it belong to this machine alone: its own input and kit.
    auto match = std::make_unique<baseball::BaseBall>(game::SceneContext{
        frame_.renderer, &quietSounds_, &matchInput_, &frame_.choice, kViewWidth, kViewHeight});
    match_ = match.get();
    const game::SceneContext next{frame_.renderer, sounds_,    &frame_.input,
                                  &frame_.choice,  kViewWidth, kViewHeight};
    scen::SetScenesAfter(*match_, next);
    match_->SetRemoteSide(3 - LocalSide());
    match_->SetLoadPauses(&loadPauses_);
    // The session starts now, to serve the link while the match loads: a peer that
    // heard nothing for a few seconds would take this machine for gone.
    session_ = std::make_unique<net::MatchSession>(
        *transport_, quietSounds_, matchInput_,
        net::MatchSessionConfig{.localSide = LocalSide(),
                                .inputDelay = options_.inputDelay,
                                .forgeFrame = options_.forgeFrame});
    session_->Pump();
    game::ChangeScene(frame_.scenes, std::move(match));
    session_->Pump();
    phase_ = Phase::Loading;
    phaseFrames_ = 0;
}

void NetPlay::Load() {
    matchInput_ = input::FrameInput{};
    frame_.Update();
    // Nothing is stepped before the match phase: the session only serves the link, and
    // no key reaches the loading screen, so both machines load alike.
    session_->Pump();
    const net::RollbackSession& link = session_->Session();
    if (link.Status() == net::SessionStatus::PeerLeft ||
        link.Status() == net::SessionStatus::Disconnected) {
        Finish(link.StatusText(), true);
        return;
    }
    if (!match_->InMatchPhase()) return;
    session_->Attach(*match_);
    // The match asks for its next scene from inside a step, which may be on a guess.
    heldSwitch_ = std::make_unique<HeldSceneSwitch>(frame_.scenes);
    switchWatcher_ = std::make_unique<SwitchWatcher>(heldSwitch_);
    session_->SetWatcher(switchWatcher_.get());
    phase_ = Phase::Playing;
    phaseFrames_ = 0;
}

void NetPlay::UpdateFades() {
    // The fades are this machine's drawing, not the match's state: once a frame.
    if (frame_.scenes.fadeOut != nullptr) {
        frame_.scenes.fadeOut->Update();
    } else if (frame_.scenes.fadeIn != nullptr) {
        frame_.scenes.fadeIn->Update();
    }
}

void NetPlay::Play() {
    const bool stepped = session_->Advance(LocalSideInput(frame_.input, LocalSide()));
    const net::RollbackSession& link = session_->Session();
    // The match's end (or leaving it from the pause) counts once the frame that made
    // it is confirmed; until then it is held, and a rollback may still undo it.
    heldSwitch_->Release(link.ConfirmedFrames());
    UpdateFades();
    switch (link.Status()) {
        case net::SessionStatus::Running:
        case net::SessionStatus::WaitingForPeer:
            break;
        case net::SessionStatus::Desynced:
            FinishDesynced(true);
            return;
        case net::SessionStatus::PeerLeft:
            // Its last inputs are played out first: it may have seen the match end.
            if (stepped) break;
            [[fallthrough]];
        case net::SessionStatus::Disconnected:
            Finish(link.StatusText(), true);
            return;
    }
    // The match ended, or was left from the pause: it has asked for the next scene.
    if (frame_.scenes.pending != nullptr) {
        if (LeftByPeer(heldSwitch_->ReleasedFrame())) {
            // This player did not ask to stop: say who did.
            message_ = "相手が試合をやめました";
            messageFrames_ = kMessageFrames;
            std::fprintf(stderr, "yorutemu: %s\n", message_.c_str());
        }
        phase_ = Phase::Closing;
        phaseFrames_ = 0;
    }
}

bool NetPlay::LeftByPeer(std::int32_t frame) const {
    const std::vector<net::SidesInput>& inputs = session_->Recorded().Inputs();
    if (frame < 0 || static_cast<std::size_t>(frame) >= inputs.size()) return false;
    // The leave key travels in the keys of the side that pressed it.
    const net::SidesInput& sides = inputs[static_cast<std::size_t>(frame)];
    const net::SideInput& local = sides[LocalSide() == 1 ? 0 : 1];
    const net::SideInput& remote = sides[LocalSide() == 1 ? 1 : 0];
    return (remote.keys & input::kLeaveMatchBit) != 0 && (local.keys & input::kLeaveMatchBit) == 0;
}

void NetPlay::Close() {
    if (frame_.scenes.pending != nullptr) {
        // The match is still there (its fade-out runs): the session may step it again
        // after a late input, and the peer may still need this machine's inputs.
        session_->ServeEnded();
        net::RollbackSession& link = session_->Session();
        if (link.Status() == net::SessionStatus::Desynced) {
            FinishDesynced(false);
            return;
        }
        const bool settled = link.ConfirmedFrames() >= link.CurrentFrame() &&
                             link.PeerAckedFrames() >= link.CurrentFrame();
        // The fade-out waits until the end is settled on both machines.
        if (farewell_.SayGoodbye(link, settled)) UpdateFades();
        return;
    }
    // The match is gone; this machine goes on alone. It leaves the link once the peer
    // has said goodbye too (or the link went).
    if (session_) {
        farewell_.HearFromSession(session_->Session());
        session_.reset();
    }
    frame_.Update();
    farewell_.HearFromLink(*transport_);
    if (farewell_.MayLeave()) {
        LeaveLink();
        phase_ = Phase::Over;
    }
}

void NetPlay::Finish(const std::string& message, bool toTitle) {
    const bool matchOn = phase_ == Phase::Loading || phase_ == Phase::Playing;
    session_.reset();
    // A switch the match asked for on an unconfirmed frame is not acted on.
    heldSwitch_.reset();
    LeaveLink();
    phase_ = Phase::Over;
    phaseFrames_ = 0;
    message_ = message;
    messageFrames_ = kMessageFrames;
    std::fprintf(stderr, "yorutemu: %s\n", message.c_str());
    if (toTitle && matchOn && match_ != nullptr && frame_.scenes.pending == nullptr) {
        match_->LeaveToTitle();
    }
}

void NetPlay::FinishDesynced(bool toTitle) {
    // Found here or told by the peer: each machine writes its own report.
    std::string path;
    if (session_) {
        game::StateReport report;
        frame_.Report(session_->Session().CurrentFrame(), report);
        path = session_->WriteDesyncReport(options_.reportDirectory, options_.hosting,
                                           report.ToJson());
    }
    Finish("対戦の状態が食い違いました。" + (path.empty() ? std::string("") : "記録：" + path),
           toTitle);
}

void NetPlay::DrawOverlay(graphics::IRender& renderer) const {
    std::string line;
    std::uint32_t colour = kTextColour;
    switch (phase_) {
        case Phase::Meeting:
            if (options_.hosting) {
                line = "ネット対戦：ポート " + std::to_string(options_.port) +
                       " で相手を待っています（Escでやめる）";
                if (const std::string notice = transport_ ? transport_->LastNotice() : "";
                    !notice.empty()) {
                    renderer.DrawText(10, 30, notice.c_str(), kWarningColour);
                }
            } else if (!meeting_ ||
                       meeting_->CurrentState() == net::PeerMeeting::State::Listening) {
                line = "ネット対戦：LANで待っているホストを探しています（Escでやめる）";
            } else {
                line = "ネット対戦：" + meeting_->Address() + ":" +
                       std::to_string(meeting_->Port()) + " に接続しています（Escでやめる）";
            }
            break;
        case Phase::Loading:
            line = "ネット対戦　あなたは" + SideName(LocalSide());
            break;
        case Phase::Playing:
            if (session_ && session_->Session().Status() == net::SessionStatus::WaitingForPeer) {
                line = "相手を待っています…";
                colour = kWarningColour;
            } else if (phaseFrames_ < kSideNoticeFrames) {
                line = "ネット対戦　あなたは" + SideName(LocalSide());
            }
            break;
        case Phase::Closing:
        case Phase::Over:
            if (messageFrames_ > 0) {
                line = message_;
                colour = kWarningColour;
            }
            break;
    }
    if (line.empty()) return;
    const std::string lines = WrapToWidth(line, kOverlayWidth, kOverlayGlyphHeight);
    renderer.DrawText(kOverlayLeft, kOverlayTop, lines.c_str(), colour);
}

}  // namespace pemrok
