#include "app/net_play.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <variant>

#include "app/command_line.h"
#include "app/overlay_lines.h"
#include "base/actions.h"
#include "base/vector_math.h"
#include "match/baseball_scene.h"
#include "net/data_hash.h"
#include "net/handshake.h"
#include "net/messages.h"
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

std::string Hex64(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::string SideName(int side) {
    // Side 2 bats first.
    return side == 1 ? "1P（後攻）" : "2P（先攻）";
}

void WriteSide(std::ostream& out, const net::SideInput& side) {
    char text[96];
    std::snprintf(text, sizeof text, "%08" PRIx32 " %.2f %.2f %02x %d", side.keys, side.mouseX,
                  side.mouseY, side.mouseButtons, side.wheel);
    out << text;
}

}  // namespace

net::IRollbackGame& RecordingRollbackGame::Game() const {
    if (game_ == nullptr) throw std::logic_error("the match is still loading");
    return *game_;
}

void RecordingRollbackGame::Step(const net::StepInput& step) {
    net::IRollbackGame& game = Game();
    if (step.frame >= 0) {
        const auto frame = static_cast<std::size_t>(step.frame);
        if (inputs_.size() <= frame) inputs_.resize(frame + 1);
        inputs_[frame] = step.current;
    }
    if (step.frame == forgeFrame_) {
        // Pause and leave stay as they were: the states part, the scenes do not.
        net::StepInput forged = step;
        net::SideInput& peer = forged.current[static_cast<std::size_t>(remoteSide_ - 1)];
        const std::uint32_t turned =
            net::SendableKeys(remoteSide_) & ~(input::kPauseKeyBit | input::kLeaveMatchBit);
        peer.keys ^= turned;
        game.Step(forged);
    } else {
        game.Step(step);
    }
    if (afterStep_) afterStep_(step.frame);
}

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
      quietSounds_(sounds) {
    // The data files decide the match as much as the code: both machines must agree.
    const std::optional<std::uint64_t> dataHash = net::HashDataFolder("data");
    if (!dataHash) {
        Finish("ネット対戦：data/ のファイルを読めません", false);
        return;
    }
    dataHash_ = *dataHash;
    if (options_.hosting) {
        if (!transport_->Host(options_.port)) {
            Finish("ネット対戦を始められません：" + transport_->LastError(), false);
            return;
        }
        handshake_ = std::make_unique<net::Handshake>(
            *transport_, net::HandshakeConfig{net::Role::Host, net::kProtocolVersion, dataHash_});
    } else if (!options_.address.empty()) {
        Connect();
    } else if (!discovery_) {
        Finish("ネット対戦：相手のアドレスがありません", false);
    }
}

void NetPlay::Connect() {
    if (!transport_->Connect(options_.address, options_.port)) {
        Finish("ネット対戦を始められません：" + transport_->LastError(), false);
        return;
    }
    handshake_ = std::make_unique<net::Handshake>(
        *transport_, net::HandshakeConfig{net::Role::Join, net::kProtocolVersion, dataHash_});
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
    leaving_ = transport_->IsConnected();
    leaveFrames_ = 0;
    transport_->Disconnect();
    if (!leaving_) ReleaseLink();
}

void NetPlay::ServeLeave() {
    if (!leaving_) return;
    while (std::optional<net::TransportEvent> event = transport_->Poll()) {
        if (event->kind == net::TransportEvent::Kind::Disconnected ||
            event->kind == net::TransportEvent::Kind::TimedOut) {
            leaving_ = false;
        }
    }
    if (++leaveFrames_ >= kLeaveFrames) leaving_ = false;
    if (!leaving_) ReleaseLink();
}

void NetPlay::ReleaseLink() {
    // The port (and the announcements' socket) is free for the next network play.
    session_.reset();
    handshake_.reset();
    transport_.reset();
    discovery_.reset();
    leaving_ = false;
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

    if (options_.hosting && discovery_ && phaseFrames_ % kBeaconFrames == 1) {
        discovery_->Announce(options_.port);
    }
    if (!handshake_) {
        const std::optional<net::FoundHost> found = discovery_->Listen();
        if (!found) {
            if (!discovery_->LastError().empty()) {
                Finish("ネット対戦：" + discovery_->LastError(), false);
            }
            return;
        }
        options_.address = found->address;
        options_.port = found->beacon.gamePort;
        Connect();
        return;
    }
    switch (handshake_->Update()) {
        case net::HandshakeState::Waiting:
            return;
        case net::HandshakeState::Ready:
            StartMatch();
            return;
        case net::HandshakeState::Refused:
        case net::HandshakeState::Failed:
            Finish("ネット対戦できません：" + handshake_->Message(), false);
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
    recording_ = std::make_unique<RecordingRollbackGame>();
    recording_->ForgeFrame(options_.forgeFrame, 3 - LocalSide());
    net::SessionConfig config;
    config.localSide = LocalSide();
    config.inputDelay = options_.inputDelay;
    session_ = std::make_unique<net::RollbackSession>(*transport_, *recording_, config);
    session_->Pump();
    game::ChangeScene(frame_.scenes, std::move(match));
    session_->Pump();
    phase_ = Phase::Loading;
    phaseFrames_ = 0;
}

void NetPlay::Load() {
    // No key reaches the loading screen, so both machines load alike.
    matchInput_ = input::FrameInput{};
    frame_.Update();
    // Nothing is stepped before the match phase: the session only serves the link.
    session_->Pump();
    if (session_->Status() == net::SessionStatus::PeerLeft ||
        session_->Status() == net::SessionStatus::Disconnected) {
        Finish(session_->StatusText(), true);
        return;
    }
    if (!match_->InMatchPhase()) return;
    // Made now: it takes the game's generator value as loading left it.
    game_ = std::make_unique<net::MatchRollbackGame>(*match_, matchInput_, quietSounds_);
    recording_->Attach(*game_);
    // The match asks for its next scene from inside a step, which may be on a guess.
    heldSwitch_ = std::make_unique<HeldSceneSwitch>(frame_.scenes);
    recording_->SetAfterStep([this](std::int32_t frame) {
        if (heldSwitch_) heldSwitch_->AfterStep(frame);
    });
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
    const bool stepped = session_->AdvanceFrame(LocalSideInput(frame_.input, LocalSide()));
    // A rollback may have undone what a frame did to the music or the pause.
    quietSounds_.Settle();
    // The match's end (or leaving it from the pause) counts once the frame that made
    // it is confirmed; until then it is held, and a rollback may still undo it.
    heldSwitch_->Release(session_->ConfirmedFrames());
    UpdateFades();
    switch (session_->Status()) {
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
            Finish(session_->StatusText(), true);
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
    if (frame < 0 || static_cast<std::size_t>(frame) >= recording_->Inputs().size()) return false;
    // The leave key travels in the keys of the side that pressed it.
    const net::SidesInput& sides = recording_->Inputs()[static_cast<std::size_t>(frame)];
    const net::SideInput& local = sides[LocalSide() == 1 ? 0 : 1];
    const net::SideInput& remote = sides[LocalSide() == 1 ? 1 : 0];
    return (remote.keys & input::kLeaveMatchBit) != 0 && (local.keys & input::kLeaveMatchBit) == 0;
}

void NetPlay::Close() {
    if (frame_.scenes.pending != nullptr) {
        // The match is still there (its fade-out runs): the session may step it again
        // after a late input, and the peer may still need this machine's inputs.
        session_->Pump();
        quietSounds_.Settle();
        if (session_->Status() == net::SessionStatus::Desynced) {
            FinishDesynced(false);
            return;
        }
        const bool settled = session_->ConfirmedFrames() >= session_->CurrentFrame() &&
                             session_->PeerAckedFrames() >= session_->CurrentFrame();
        if (!saidGoodbye_ && (settled || phaseFrames_ >= kClosingFrames ||
                              session_->Status() == net::SessionStatus::PeerLeft ||
                              session_->Status() == net::SessionStatus::Disconnected)) {
            session_->Leave("対戦終了");
            saidGoodbye_ = true;
        }
        // The fade-out waits until the end is settled on both machines.
        if (saidGoodbye_) UpdateFades();
        return;
    }
    // The match is gone; this machine goes on alone. It leaves the link once the peer
    // has said goodbye too (or the link went): until then the peer may still be ending
    // its match, and a leave would cut it short.
    if (session_) {
        peerSaidGoodbye_ = session_->Status() == net::SessionStatus::PeerLeft ||
                           session_->Status() == net::SessionStatus::Disconnected;
        session_.reset();
    }
    frame_.Update();
    while (std::optional<net::TransportEvent> event = transport_->Poll()) {
        if (event->kind != net::TransportEvent::Kind::Received) {
            peerSaidGoodbye_ = true;
        } else if (const net::DecodeResult decoded = net::Decode(event->data);
                   decoded.message &&
                   std::holds_alternative<net::GoodbyeMessage>(*decoded.message)) {
            peerSaidGoodbye_ = true;
        }
    }
    if (peerSaidGoodbye_ || ++farewellFrames_ >= kFarewellFrames) {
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
    const std::string path = WriteDesyncReport();
    Finish("対戦の状態が食い違いました。" + (path.empty() ? std::string("") : "記録：" + path),
           toTitle);
}

std::string NetPlay::WriteDesyncReport() const {
    if (options_.reportDirectory.empty() || !session_ || !session_->DesyncReport()) return {};
    std::error_code error;
    std::filesystem::create_directories(options_.reportDirectory, error);
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string path = options_.reportDirectory + "/desync-" + stamp + "-side" +
                             std::to_string(LocalSide()) + ".txt";
    std::ofstream out(path);
    if (!out) return {};
    const net::Desync& desync = *session_->DesyncReport();
    const net::SessionStats& stats = session_->Stats();
    out << "yorutemu network desync report\n"
        << "protocol " << net::kProtocolVersion << "\n"
        << "side " << LocalSide() << (options_.hosting ? " (host)" : " (joined)") << "\n"
        << "input_delay " << options_.inputDelay << "\n"
        << "desync_frame " << desync.frame << "\n"
        << "found_by " << (session_->DesyncFoundByPeer() ? "peer" : "this_machine") << "\n"
        << "local_hash " << Hex64(desync.localHash) << "\n"
        << "remote_hash " << Hex64(desync.remoteHash) << "\n"
        << "current_frame " << session_->CurrentFrame() << "\n"
        << "confirmed_frames " << session_->ConfirmedFrames() << "\n"
        << "rollbacks " << stats.rollbacks << " resimulated " << stats.framesResimulated
        << " stalled " << stats.stalledFrames << " bad_packets " << stats.badPackets << "\n";
    game::StateReport report;
    frame_.Report(session_->CurrentFrame(), report);
    out << "state " << report.ToJson() << "\n";
    // Every frame's inputs as last stepped: side 1, then side 2 (keys, cursor x and y,
    // mouse buttons, wheel). Replaying them from the start of the match gives this
    // machine's states; the peer's report gives its own.
    out << "inputs " << recording_->Inputs().size() << "\n";
    for (std::size_t f = 0; f < recording_->Inputs().size(); ++f) {
        const net::SidesInput& sides = recording_->Inputs()[f];
        out << f << ' ';
        WriteSide(out, sides[0]);
        out << " | ";
        WriteSide(out, sides[1]);
        out << '\n';
    }
    return out ? path : std::string();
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
            } else if (!handshake_) {
                line = "ネット対戦：LANで待っているホストを探しています（Escでやめる）";
            } else {
                line = "ネット対戦：" + options_.address + ":" + std::to_string(options_.port) +
                       " に接続しています（Escでやめる）";
            }
            break;
        case Phase::Loading:
            line = "ネット対戦　あなたは" + SideName(LocalSide());
            break;
        case Phase::Playing:
            if (session_ && session_->Status() == net::SessionStatus::WaitingForPeer) {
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
