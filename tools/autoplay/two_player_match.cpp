#include "two_player_match.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_frame.h"
#include "app/mouse_wheel_event.h"
#include "app/window.h"
#include "base/vector_math.h"
#include "frame_clock.h"
#include "match/baseball_scene.h"
#include "net/data_hash.h"
#include "net/enet_transport.h"
#include "net/handshake.h"
#include "net/match_rollback.h"
#include "net/replay_quiet_sounds.h"
#include "net/rollback.h"
#include "net/side_input.h"
#include "renderers.h"
#include "scenes/title.h"
#include "scenes/winner.h"
#include "script.h"
#include "script_player.h"
#include "sound/silent_sound_kit.h"

namespace autoplay {
namespace {

namespace net = pemrok::net;

constexpr std::int32_t kViewWidth = 640;
constexpr std::int32_t kViewHeight = 480;
// Waiting loops sleep this long a turn; a stalled machine must not spin.
constexpr auto kNap = std::chrono::milliseconds(1);
// The most turns the handshake, or a session that makes no progress, may wait.
constexpr int kPatience = 60000;
// Turns a refused or finished machine keeps its link up, so its last words arrive.
constexpr int kFarewellTurns = 200;

void Nap() {
    std::this_thread::sleep_for(kNap);
}

std::vector<Directive> ReadScriptFile(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream file(path);
    if (!file) throw UsageError("cannot read the script " + path);
    try {
        return ParseScript(file);
    } catch (const ScriptError& error) {
        throw UsageError(path + ": " + error.what());
    }
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// Connected and agreed with the peer, or NetFailure with the handshake's words.
std::unique_ptr<net::ITransport> MeetPeer(const Options& options) {
    const std::optional<std::uint64_t> dataHash = net::HashDataFolder("data");
    if (!dataHash) throw UsageError("cannot read the data files under data/");
    std::unique_ptr<net::ITransport> transport = net::MakeEnetTransport();
    const bool hosting = options.netHostPort != 0;
    const bool started = hosting ? transport->Host(options.netHostPort)
                                 : transport->Connect(options.netJoinHost, options.netJoinPort);
    if (!started) throw NetFailure(transport->LastError());

    net::Handshake handshake(*transport, {hosting ? net::Role::Host : net::Role::Join,
                                          net::kProtocolVersion, *dataHash});
    for (int turn = 0; turn < kPatience && handshake.Update() == net::HandshakeState::Waiting;
         ++turn) {
        Nap();
    }
    if (handshake.State() != net::HandshakeState::Ready) {
        const std::string message = handshake.State() == net::HandshakeState::Waiting
                                        ? std::string("no peer answered")
                                        : handshake.Message();
        for (int turn = 0; turn < kFarewellTurns; ++turn, Nap()) transport->Poll();
        throw NetFailure(message);
    }
    return transport;
}

// The match as the title's two-player entry makes it, made current at once (no fade)
// and loaded; the result and title scenes are made as the title makes them.
pemrok::baseball::BaseBall* StartMatch(pemrok::GameFrame& frame, pemrok::sound::ISoundKit* sounds) {
    auto* match = new pemrok::baseball::BaseBall(&frame.input, frame.renderer, kViewWidth,
                                                 kViewHeight, sounds);
    match->SetMatchChoice(&frame.choice);
    pemrok::game::MatchChoice* choice = &frame.choice;
    const pemrok::input::FrameInput* input = &frame.input;
    match->SetResultScene([input, sounds, choice](
                              pemrok::graphics::IRender* render,
                              const pemrok::baseball::ScoreBoard& board,
                              pemrok::baseball::MatchResult result,
                              std::int32_t computerSide) -> pemrok::game::SceneBase* {
        return new pemrok::scen::Winner(input, render, board, result, sounds, computerSide, choice);
    });
    match->SetTitleScene(
        [input, sounds, choice](pemrok::graphics::IRender* render) -> pemrok::game::SceneBase* {
            return new pemrok::scen::Title(input, kViewWidth, render, kViewHeight, sounds, choice);
        });
    pemrok::game::ChangeScene(frame.scenes, match, nullptr, nullptr);
    return match;
}

// The match game with the state line of each frame as last stepped: once a frame is
// confirmed, its line is the one its confirmed inputs made.
class StateLineGame final : public net::IRollbackGame {
public:
    StateLineGame(net::MatchRollbackGame& game, pemrok::GameFrame& frame,
                  pemrok::sound::SilentSoundKit& sound, std::int64_t firstFrame, bool keepLines)
        : game_(game),
          frame_(frame),
          sound_(sound),
          firstFrame_(firstFrame),
          keepLines_(keepLines) {}

    std::vector<std::uint8_t> SaveState() const override { return game_.SaveState(); }
    void LoadState(std::span<const std::uint8_t> snapshot) override { game_.LoadState(snapshot); }
    void Step(const net::StepInput& step) override {
        sound_.SetFrame(firstFrame_ + step.frame);
        game_.Step(step);
        if (!keepLines_) return;
        pemrok::game::StateReport report;
        frame_.Report(step.frame, report);
        lines_[step.frame] = report.ToJson();
    }
    std::uint64_t StateHash() const override { return game_.StateHash(); }

    // Hands out the lines of the frames before `confirmed`, in order, each once.
    template <typename Write>
    void TakeConfirmed(std::int32_t confirmed, Write write) {
        while (!lines_.empty() && lines_.begin()->first < confirmed) {
            write(lines_.begin()->second);
            lines_.erase(lines_.begin());
        }
    }

private:
    net::MatchRollbackGame& game_;
    pemrok::GameFrame& frame_;
    pemrok::sound::SilentSoundKit& sound_;
    std::int64_t firstFrame_;
    bool keepLines_;
    std::map<std::int32_t, std::string> lines_;
};

// Confirmed frames between two state hash comparisons: a divisor of the frames played,
// so that the last frame's hash is compared too, and the machines know the peer is done.
std::int32_t HashInterval(std::int32_t frames) {
    std::int32_t interval = 30;
    while (frames % interval != 0) --interval;
    return interval;
}

}  // namespace

int RunTwoPlayerMatch(const Options& options) {
    std::vector<Directive> directives = ReadScriptFile(options.script);
    for (const Directive& directive : directives) {
        // A machine sees its state of a frame on guessed input before it is confirmed,
        // so a condition on it could hold on one machine and not the other.
        if (options.NetPlay() && directive.kind == Directive::Kind::Until) {
            throw UsageError(options.script + ": line " + std::to_string(directive.line) +
                             ": network play takes no until");
        }
    }
    ScriptPlayer player(std::move(directives));
    if (player.UsesPads()) throw UsageError("a two-player match started at once plays no pads");
    std::ofstream stateLog;
    if (!options.stateLog.empty()) {
        stateLog.open(options.stateLog);
        if (!stateLog) throw UsageError("cannot write the state log " + options.stateLog);
    }
    // Before anything loads: a refused peer costs no loading.
    std::unique_ptr<net::ITransport> transport;
    if (options.NetPlay()) transport = MeetPeer(options);

    pemrok::ResetRandom();
    pemrok::sound::SilentSoundKit sound;
    sound.KeepCalls(false);
    if (!options.soundLog.empty() && !sound.OpenLog(options.soundLog)) {
        throw UsageError("cannot write the sound log " + options.soundLog);
    }
    sound.SetFrame(0);
    sound.Init();
    net::ReplayQuietSounds quietSounds(&sound);

    FrameClock clock;
    ScriptInputSource input;
    std::unique_ptr<Renderer> renderer = MakeRenderer(false);
    pemrok::GameFrame frame(&clock);
    frame.renderer = renderer->Render();
    frame.sound = &quietSounds;
    frame.inputSource = &input;
    frame.timer.period = 4266;
    frame.SetUpRenderer(kViewWidth, kViewHeight);
    frame.InstallKeys();
    pemrok::system::Window messages;
    messages.AddHandler(new pemrok::input::MouseWheelEvent(&frame.wheelNotches));
    pemrok::baseball::BaseBall* match = StartMatch(frame, &quietSounds);

    // The loading screen, with no key held, the same number of frames on every machine.
    std::int64_t loadingFrames = 0;
    while (!match->InMatchPhase()) {
        clock.SetFrame(loadingFrames);
        sound.SetFrame(loadingFrames);
        frame.Update();
        ++loadingFrames;
    }

    const std::int32_t frames = static_cast<std::int32_t>(*options.frames);
    std::vector<std::int32_t> wheels;
    // The script's input of match frame `f`, as the input source and wheel hold it.
    const auto playScript = [&](std::int32_t f) {
        wheels.clear();
        player.BeginFrame(f, input, wheels);
        for (std::int32_t notches : wheels) {
            messages.Dispatch(pemrok::system::kWmMouseWheel,
                              pemrok::system::WheelMessageParam(static_cast<float>(notches)), 0);
        }
    };
    std::string lastLine;

    if (!options.NetPlay()) {
        for (std::int32_t f = 0; f < frames; ++f) {
            clock.SetFrame(loadingFrames + f);
            sound.SetFrame(loadingFrames + f);
            playScript(f);
            frame.Poll();
            frame.Update();
            pemrok::game::StateReport report;
            frame.Report(f, report);
            lastLine = report.ToJson();
            if (stateLog.is_open()) stateLog << lastLine << '\n';
            player.EndFrame(f, report);
        }
        sound.End();
        if (options.summary) std::printf("%s\n", lastLine.c_str());
        return 0;
    }

    const int side = options.netHostPort != 0 ? 1 : 2;
    net::MatchRollbackGame game(*match, frame.input, quietSounds);
    StateLineGame lines(game, frame, sound, loadingFrames, stateLog.is_open() || options.summary);
    net::SessionConfig config;
    config.localSide = side;
    config.inputDelay = options.netDelay;
    config.hashInterval = HashInterval(frames);
    net::RollbackSession session(*transport, lines, config);
    const auto takeLines = [&] {
        lines.TakeConfirmed(std::min(session.ConfirmedFrames(), frames),
                            [&](const std::string& line) {
                                if (stateLog.is_open()) stateLog << line << '\n';
                                lastLine = line;
                            });
    };

    pemrok::input::FrameInput local;  // this machine's input, polled as the game polls it
    net::SideInput localSide;
    std::int32_t polledFrame = -1;
    int idleTurns = 0;
    // The peer's hash of the last frame has come, so the peer has confirmed every frame
    // too: this machine's goodbye can no longer stop it short of the end.
    const auto done = [&] {
        return session.ConfirmedFrames() >= frames &&
               session.Stats().lastComparedFrame >= frames - 1;
    };
    while (!done()) {
        const std::int32_t now = session.CurrentFrame();
        const std::int32_t confirmed = session.ConfirmedFrames();
        const std::int32_t compared = session.Stats().lastComparedFrame;
        bool progressed = false;
        if (now < frames) {
            // A stalled frame offers the same input again: the script moves on only
            // when the session steps.
            if (polledFrame != now) {
                clock.SetFrame(loadingFrames + now);
                playScript(now);
                local = pemrok::input::PollFrameInput(frame.keys, input, local, frame.wheelNotches);
                frame.wheelNotches = 0;
                localSide = net::FromFrameInput(local, side);
                polledFrame = now;
            }
            progressed = session.AdvanceFrame(localSide);
        } else {
            session.Pump();
        }
        progressed = progressed || session.ConfirmedFrames() != confirmed ||
                     session.Stats().lastComparedFrame != compared;
        takeLines();
        if (session.Status() == net::SessionStatus::Desynced ||
            session.Status() == net::SessionStatus::Disconnected ||
            (session.Status() == net::SessionStatus::PeerLeft && !done())) {
            throw NetFailure(session.StatusText());
        }
        if (progressed) {
            idleTurns = 0;
            continue;
        }
        if (++idleTurns > kPatience) throw NetFailure("the peer stopped answering");
        Nap();
    }
    takeLines();
    session.Leave("対戦終了");
    // Keeps the link served a moment so the goodbye (and the last hash) arrive.
    for (int turn = 0; turn < kFarewellTurns; ++turn, Nap()) session.Pump();
    transport->Disconnect();
    sound.End();

    const net::SessionStats& stats = session.Stats();
    const std::string hash = Hex(game.StateHash());
    if (options.summary && !lastLine.empty()) {
        lastLine.pop_back();
        lastLine += ",\"net\":{\"frame\":" + std::to_string(session.ConfirmedFrames()) +
                    ",\"hash\":\"" + hash + "\",\"rollbacks\":" + std::to_string(stats.rollbacks) +
                    "}}";
        std::printf("%s\n", lastLine.c_str());
    }
    std::printf("net final frame %d hash %s rollbacks %d\n", session.ConfirmedFrames(),
                hash.c_str(), stats.rollbacks);
    return 0;
}

}  // namespace autoplay
