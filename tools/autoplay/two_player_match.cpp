#include "two_player_match.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/game_frame.h"
#include "app/mouse_wheel_event.h"
#include "app/window.h"
#include "base/actions.h"
#include "base/vector_math.h"
#include "base/virtual_keys.h"
#include "bot.h"
#include "bot_view.h"
#include "frame_clock.h"
#include "match/baseball_scene.h"
#include "net/conditioned_transport.h"
#include "net/data_hash.h"
#include "net/enet_transport.h"
#include "net/farewell.h"
#include "net/link_leave.h"
#include "net/match_session.h"
#include "net/peer_meeting.h"
#include "net/replay_quiet_sounds.h"
#include "net/rollback.h"
#include "net/side_input.h"
#include "net/state_hash.h"
#include "renderers.h"
#include "scenes/title.h"
#include "scenes/winner.h"
#include "script.h"
#include "script_player.h"
#include "script_recorder.h"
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
// Turns a refused or desynced machine keeps its link up, so its last words arrive; and
// the most turns its leave of the link is served.
constexpr int kFarewellTurns = 200;
// The most turns a finished machine waits for the peer's goodbye.
constexpr int kGoodbyeTurns = 4000;
// A frame of the game's pacing in microseconds, times 256 (4266/256 ms).
constexpr std::int64_t kFrameMicroseconds256 = 4266 * 1000;
// A bot's network match that has not ended by then has hung (as the driver's own).
constexpr std::int32_t kBotFrameLimit = 2'000'000;

void Nap() {
    std::this_thread::sleep_for(kNap);
}

// Leaves the link, and serves it until the peer has seen the leave.
void LeaveLink(net::ITransport& transport) {
    net::LinkLeave leave(kFarewellTurns);
    if (!leave.Start(transport)) return;
    while (leave.Serve(transport)) Nap();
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

// Connected and agreed with the peer, or NetFailure with the handshake's words.
std::unique_ptr<net::ITransport> MeetPeer(const Options& options) {
    const std::optional<std::uint64_t> dataHash = net::HashDataFolder("data");
    if (!dataHash) throw UsageError("cannot read the data files under data/");
    std::unique_ptr<net::ITransport> transport = net::MakeEnetTransport();
    const bool hosting = options.netHostPort != 0;
    if (options.NetConditioned()) {
        net::LinkConditions conditions;
        conditions.roundTripMs = options.netLatencyMs;
        conditions.jitterMs = options.netJitterMs;
        conditions.lossPercent = options.netLossPercent;
        // The two machines draw differently even with the same --seed.
        conditions.seed = std::uint64_t{options.seed} * 2 + (hosting ? 1 : 2);
        transport = std::make_unique<net::ConditionedTransport>(std::move(transport), conditions,
                                                                net::SteadyMicroseconds());
    }
    net::PeerMeeting meeting(*transport, nullptr,
                             {hosting, options.netJoinHost,
                              hosting ? options.netHostPort : options.netJoinPort, *dataHash});
    if (meeting.CurrentState() == net::PeerMeeting::State::Failed) {
        throw NetFailure(meeting.Detail().empty() ? "no host to join" : meeting.Detail());
    }
    for (int turn = 0; turn < kPatience && meeting.Update() == net::PeerMeeting::State::Handshaking;
         ++turn) {
        Nap();
    }
    if (meeting.CurrentState() == net::PeerMeeting::State::Ready) {
        // The conditioner lets the handshake's last message go only while the link is
        // served, and loading serves nothing: the peer would wait out this machine's
        // loading for it. What may come meanwhile is at most the peer's first inputs,
        // which it sends again until they are acknowledged.
        if (auto* link = dynamic_cast<net::ConditionedTransport*>(transport.get())) {
            for (int turn = 0; turn < kPatience && link->Holding(); ++turn, Nap()) link->Poll();
        }
    }
    if (meeting.CurrentState() != net::PeerMeeting::State::Ready) {
        const std::string message = meeting.CurrentState() == net::PeerMeeting::State::Handshaking
                                        ? std::string("no peer answered")
                                        : meeting.Detail();
        for (int turn = 0; turn < kFarewellTurns; ++turn, Nap()) transport->Poll();
        throw NetFailure(message);
    }
    return transport;
}

// The match as the title's two-player entry makes it, made current at once (no fade)
// and loaded; the result and title scenes are made as the title makes them.
pemrok::baseball::BaseBall* StartMatch(pemrok::GameFrame& frame, pemrok::sound::ISoundKit* sounds) {
    const pemrok::game::SceneContext context{frame.renderer, sounds,     &frame.input,
                                             &frame.choice,  kViewWidth, kViewHeight};
    auto owned = std::make_unique<pemrok::baseball::BaseBall>(context);
    pemrok::baseball::BaseBall* match = owned.get();
    pemrok::scen::SetScenesAfter(*match, context);
    pemrok::game::ChangeScene(frame.scenes, std::move(owned));
    return match;
}

// What the driver keeps of a stepped frame, as last stepped: once the frame is
// confirmed, what its confirmed inputs made.
struct FrameRecord {
    std::string line;                   // the state line (when lines are kept)
    bool over = false;                  // the state shows the match over
    std::optional<std::uint64_t> hash;  // taken for the frame the match ends on
};

// Rollbacks as the driver saw them: each one's frames stepped again and its cost on
// a steady clock, from the load of the saved state to the end of the last frame
// stepped again (the session's snapshots and hashes of those frames included, the
// driver's own state lines not: the game writes none).
struct RollbackTally {
    std::vector<std::int32_t> frames;
    std::vector<std::int64_t> microseconds;
    // Each run of stalled turns: the frame it waited to step, and how many turns.
    std::vector<std::pair<std::int32_t, int>> stalls;
    // The longest turn of this machine's own work (a late peer may be this one's doing
    // as much as the link's), and the frame it stepped.
    std::int64_t slowestTurnMicroseconds = 0;
    std::int32_t slowestTurnFrame = -1;

    void AddStall(std::int32_t frame) {
        if (!stalls.empty() && stalls.back().first == frame) {
            ++stalls.back().second;
        } else {
            stalls.emplace_back(frame, 1);
        }
    }
};

// A record of each frame of the match as last stepped, kept as the session steps it.
class StateLines final : public net::IStepWatcher {
public:
    using Clock = std::chrono::steady_clock;

    // `game` is the one the session steps: its hash is the state's.
    StateLines(const net::IRollbackGame& game, const pemrok::baseball::BaseBall& match,
               pemrok::GameFrame& frame, pemrok::sound::SilentSoundKit& sound,
               std::int64_t firstFrame, bool keepLines)
        : game_(game),
          match_(match),
          frame_(frame),
          sound_(sound),
          firstFrame_(firstFrame),
          keepLines_(keepLines) {}

    // The state after `frame` is hashed into its record as well.
    void HashFrame(std::int32_t frame) { hashFrame_ = frame; }

    void BeforeLoad() override {
        // The session loads a state only to step again after a wrong guess.
        rollbackOpen_ = true;
        rollbackStart_ = Clock::now();
        rollbackEnd_ = rollbackStart_;
        rollbackFrames_ = 0;
        rollbackLines_ = Clock::duration::zero();
    }
    void AfterLoad() override { rollbackEnd_ = Clock::now(); }
    void BeforeStep(const net::StepInput& step) override {
        sound_.SetFrame(firstFrame_ + step.frame);
        wasOver_ = match_.GetMatchResult() != pemrok::baseball::kMatchRunning;
    }
    void AfterStep(const net::StepInput& step) override {
        FrameRecord& record = records_[step.frame];
        record.over = match_.GetMatchResult() != pemrok::baseball::kMatchRunning;
        record.hash.reset();
        if ((record.over && !wasOver_) || step.frame == hashFrame_) {
            record.hash = game_.StateHash();
        }
        if (keepLines_) {
            const Clock::time_point linesStart = Clock::now();
            pemrok::game::StateReport report;
            frame_.Report(step.frame, report);
            record.line = report.ToJson();
            if (step.resimulating && rollbackOpen_) rollbackLines_ += Clock::now() - linesStart;
        }
        if (step.resimulating && rollbackOpen_) {
            ++rollbackFrames_;
            rollbackEnd_ = Clock::now();
        }
    }

    // After each call of the session: the rollback it made, if any, joins the tally.
    void EndTurn(RollbackTally& tally) {
        if (!rollbackOpen_) return;
        rollbackOpen_ = false;
        tally.frames.push_back(rollbackFrames_);
        tally.microseconds.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
                                         rollbackEnd_ - rollbackStart_ - rollbackLines_)
                                         .count());
    }

    // Hands out the records of the frames before `confirmed`, in order, each once,
    // until `take` returns false.
    template <typename Take>
    void TakeConfirmed(std::int32_t confirmed, Take take) {
        while (!records_.empty() && records_.begin()->first < confirmed) {
            const auto first = records_.begin();
            const bool more = take(first->first, first->second);
            records_.erase(first);
            if (!more) return;
        }
    }

private:
    const net::IRollbackGame& game_;
    const pemrok::baseball::BaseBall& match_;
    pemrok::GameFrame& frame_;
    pemrok::sound::SilentSoundKit& sound_;
    std::int64_t firstFrame_;
    bool keepLines_;
    std::int32_t hashFrame_ = -1;
    bool wasOver_ = false;
    std::map<std::int32_t, FrameRecord> records_;
    bool rollbackOpen_ = false;
    Clock::time_point rollbackStart_, rollbackEnd_;
    Clock::duration rollbackLines_{};  // spent on state lines within the rollback
    std::int32_t rollbackFrames_ = 0;
};

// One side's input as a script holds it: the keys of its bits, the mouse buttons as
// keys, the cursor, and the wheel turn.
void RecordSide(ScriptRecorder& recorder, std::int32_t frame, const net::SideInput& side) {
    std::bitset<256> keys;
    for (std::size_t i = 0; i < pemrok::input::kGameKeys.size() && i < 32; ++i) {
        if ((side.keys >> i) & 1u) keys.set(pemrok::input::kGameKeys[i].virtualKey);
    }
    if (side.mouseButtons & pemrok::input::kMouseLeft) keys.set(pemrok::input::kVkLButton);
    if (side.mouseButtons & pemrok::input::kMouseMiddle) keys.set(pemrok::input::kVkMButton);
    if (side.mouseButtons & pemrok::input::kMouseRight) keys.set(pemrok::input::kVkRButton);
    std::vector<std::int32_t> wheels;
    if (side.wheel != 0) wheels.push_back(side.wheel);
    recorder.Record(frame, keys, side.mouseX, side.mouseY, wheels);
}

// The value below which `share` of the sorted values lie (nearest rank).
template <typename T>
T Percentile(std::vector<T> values, double share) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size()));
    return values[std::min(rank, values.size() - 1)];
}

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
    ScriptRecorder recorder;
    if (!options.recordScript.empty() && !recorder.Open(options.recordScript)) {
        throw UsageError("cannot write the script " + options.recordScript);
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
    messages.AddHandler(std::make_unique<pemrok::input::MouseWheelEvent>(&frame.wheel));
    pemrok::baseball::BaseBall* match = StartMatch(frame, &quietSounds);

    // The loading screen, with no key held, the same number of frames on every machine.
    std::int64_t loadingFrames = 0;
    while (!match->InMatchPhase()) {
        clock.SetFrame(loadingFrames);
        sound.SetFrame(loadingFrames);
        frame.Update();
        ++loadingFrames;
    }

    std::vector<std::int32_t> wheels;
    const auto sendWheels = [&] {
        for (std::int32_t notches : wheels) {
            messages.Dispatch(pemrok::system::kWmMouseWheel,
                              pemrok::system::WheelMessageParam(static_cast<float>(notches)), 0);
        }
    };
    // The script's input of match frame `f`, as the input source and wheel hold it.
    const auto playScript = [&](std::int32_t f) {
        wheels.clear();
        player.BeginFrame(f, input, wheels);
        sendWheels();
    };
    std::string lastLine;

    if (!options.NetPlay()) {
        const std::int32_t frames = static_cast<std::int32_t>(*options.frames);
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
    // The match frames both machines play: --frames, or with the bot (without it) the
    // frames up to the first confirmed one whose state shows the match over. Confirmed
    // states are equal on both machines, so both find the same frame.
    std::optional<std::int32_t> end;
    if (options.frames) end = static_cast<std::int32_t>(*options.frames);
    net::MatchSession netMatch(*transport, quietSounds, frame.input,
                               {.localSide = side,
                                .inputDelay = options.netDelay,
                                .hashInterval = end ? HashInterval(*end) : 30,
                                .forgeFrame = options.netForgeFrame});
    netMatch.Attach(*match);
    net::RollbackSession& session = netMatch.Session();
    StateLines lines(netMatch.Recorded(), *match, frame, sound, loadingFrames,
                     stateLog.is_open() || options.summary);
    if (end) lines.HashFrame(*end - 1);
    netMatch.SetWatcher(&lines);
    std::optional<std::uint64_t> endHash;  // the state's after the last frame (the bot's)
    RollbackTally tally;
    const auto takeLines = [&] {
        lines.TakeConfirmed(std::min(session.ConfirmedFrames(), end.value_or(INT32_MAX)),
                            [&](std::int32_t f, const FrameRecord& record) {
                                if (stateLog.is_open()) stateLog << record.line << '\n';
                                lastLine = record.line;
                                if (recorder.IsOpen()) {
                                    const auto at = static_cast<std::size_t>(f);
                                    RecordSide(recorder, f,
                                               netMatch.Recorded().Inputs()[at][side - 1]);
                                }
                                endHash = record.hash;
                                if (options.bot && record.over) end = f + 1;
                                return !end || f + 1 < *end;
                            });
    };

    Bot bot(options.seed);
    BotInput botInput;
    pemrok::input::FrameInput local;  // this machine's input, polled as the game polls it
    net::SideInput localSide;
    std::int32_t polledFrame = -1;
    int idleTurns = 0;
    int turnsSincePeerLeft = 0;
    const int patience = options.netPace ? kPatience / 16 : kPatience;
    const auto done = [&] {
        if (!end || session.ConfirmedFrames() < *end) return false;
        if (!options.bot) {
            // The peer's hash of the last frame has come, so the peer has confirmed every
            // frame too: this machine's goodbye can no longer stop it short of the end.
            return session.Stats().lastComparedFrame >= *end - 1;
        }
        // The last frame's hash is not one of those compared: instead the peer has
        // acknowledged this machine's inputs up to the last frame and has stepped past it
        // (its inputs reach the frame the input delay after it), so it confirms the last
        // frame without anything more from here. A peer that left did so once it had.
        return session.Status() == net::SessionStatus::PeerLeft ||
               (session.PeerAckedFrames() >= *end &&
                session.RemoteFrames() >= *end + options.netDelay);
    };
    const auto started = std::chrono::steady_clock::now();
    std::int64_t pacedFrames = 0;
    while (!done()) {
        if (options.netPace) {
            // One turn a frame of the game's own pacing; a turn that stalls is a frame lost.
            std::this_thread::sleep_until(
                started + std::chrono::microseconds(pacedFrames * kFrameMicroseconds256 / 256));
            ++pacedFrames;
        }
        const auto turnStart = std::chrono::steady_clock::now();
        const std::int32_t now = session.CurrentFrame();
        const std::int32_t confirmed = session.ConfirmedFrames();
        const std::int32_t compared = session.Stats().lastComparedFrame;
        const std::int32_t acked = session.PeerAckedFrames();
        bool progressed = false;
        if (!end && now >= kBotFrameLimit) {
            throw NetFailure("the bot's match did not end within " +
                             std::to_string(kBotFrameLimit) + " frames");
        }
        if (!end || now < *end) {
            // A stalled frame offers the same input again: the script (or the bot) moves
            // on only when the session steps.
            if (polledFrame != now) {
                clock.SetFrame(loadingFrames + now);
                if (options.bot) {
                    // The bot sees the state the session has stepped to, guesses included,
                    // as a player sees the screen; only its keys of this side are sent.
                    bot.Decide(ReadBotView(frame.scenes.current.get()), botInput);
                    input.Hold(botInput.keys);
                    input.MoveCursor(botInput.x, botInput.y);
                    wheels = botInput.wheels;
                    sendWheels();
                } else {
                    playScript(now);
                }
                local = pemrok::input::PollFrameInput(frame.keys, input, local, frame.wheel);
                frame.wheel = {};
                localSide = net::FromFrameInput(local, side);
                polledFrame = now;
            }
            const int stalledBefore = session.Stats().stalledFrames;
            progressed = netMatch.Advance(localSide);
            if (session.Stats().stalledFrames != stalledBefore) tally.AddStall(now);
        } else {
            netMatch.ServeEnded();
        }
        lines.EndTurn(tally);
        const std::int64_t turnMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                                  std::chrono::steady_clock::now() - turnStart)
                                                  .count();
        if (turnMicroseconds > tally.slowestTurnMicroseconds) {
            tally.slowestTurnMicroseconds = turnMicroseconds;
            tally.slowestTurnFrame = now;
        }
        progressed = progressed || session.ConfirmedFrames() != confirmed ||
                     session.Stats().lastComparedFrame != compared ||
                     session.PeerAckedFrames() != acked;
        takeLines();
        if (session.Status() == net::SessionStatus::Desynced) {
            // The link is served a moment first: the peer is told of the desync (if it
            // was found here) and stops and reports it too.
            for (int turn = 0; turn < kFarewellTurns; ++turn, Nap()) session.Pump();
            LeaveLink(*transport);
            throw NetFailure(session.StatusText());
        }
        if (session.Status() == net::SessionStatus::Disconnected) {
            throw NetFailure(session.StatusText());
        }
        if (session.Status() == net::SessionStatus::PeerLeft && !done()) {
            // The bot's peer leaves once this machine has all it needs to confirm the
            // last frame, which the next turns find.
            if (!options.bot || ++turnsSincePeerLeft > kFarewellTurns) {
                throw NetFailure(session.StatusText());
            }
        }
        if (progressed) {
            idleTurns = 0;
            continue;
        }
        if (++idleTurns > patience) throw NetFailure("the peer stopped answering");
        if (!options.netPace) Nap();
    }
    takeLines();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Nothing more is needed from either machine: goodbye at once, then the session is
    // served (the peer may still want acknowledgements) until the peer's goodbye comes.
    net::Farewell farewell({0, kGoodbyeTurns});
    farewell.SayGoodbye(session, true);
    for (;;) {
        session.Pump();
        farewell.HearFromSession(session);
        if (farewell.MayLeave()) break;
        Nap();
    }
    LeaveLink(*transport);
    sound.End();
    if (recorder.IsOpen() && !recorder.Finish(*end)) {
        throw UsageError("cannot write the script " + options.recordScript);
    }

    const net::SessionStats& stats = session.Stats();
    const std::int32_t finalFrame = options.bot ? *end : session.ConfirmedFrames();
    const std::string hash =
        net::HashHex(options.bot && endHash ? *endHash : netMatch.Recorded().StateHash());
    if (options.summary && !lastLine.empty()) {
        lastLine.pop_back();
        lastLine += ",\"net\":{\"frame\":" + std::to_string(finalFrame) + ",\"hash\":\"" + hash +
                    "\",\"rollbacks\":" + std::to_string(stats.rollbacks) + "}}";
        std::printf("%s\n", lastLine.c_str());
    }
    std::printf("net final frame %d hash %s rollbacks %d\n", finalFrame, hash.c_str(),
                stats.rollbacks);
    if (options.timing) {
        // Seconds of the match as the game paces it.
        const double matchSeconds = static_cast<double>(finalFrame) * 4266 / 256 / 1000;
        std::fprintf(
            stderr,
            "net timing frames=%d match_seconds=%.1f wall_seconds=%.1f rollbacks=%d "
            "rollbacks_per_second=%.2f resimulated_median=%d resimulated_max=%d "
            "cost_median_us=%lld cost_p99_us=%lld stalled_frames=%d sync_pauses=%d "
            "start_waits=%d paced=%d\n",
            finalFrame, matchSeconds, wallSeconds, stats.rollbacks,
            matchSeconds > 0 ? stats.rollbacks / matchSeconds : 0.0, Percentile(tally.frames, 0.5),
            stats.deepestRollback, static_cast<long long>(Percentile(tally.microseconds, 0.5)),
            static_cast<long long>(Percentile(tally.microseconds, 0.99)), stats.stalledFrames,
            stats.syncPauses, stats.startWaits, options.netPace ? 1 : 0);
        // Where the waits fell: a wait at the start differs from one in mid-match.
        std::string stalls;
        for (const auto& [stalledAt, turns] : tally.stalls) {
            stalls += ' ' + std::to_string(stalledAt) + 'x' + std::to_string(turns);
        }
        std::fprintf(stderr, "net stalls%s\n", stalls.empty() ? " none" : stalls.c_str());
        std::fprintf(stderr, "net slowest turn %.1f ms at frame %d\n",
                     static_cast<double>(tally.slowestTurnMicroseconds) / 1000,
                     tally.slowestTurnFrame);
        if (const auto* link = dynamic_cast<const net::ConditionedTransport*>(transport.get())) {
            const net::ConditionStats sent = link->Stats();
            std::fprintf(stderr, "net link sent=%d dropped=%d delayed_by_loss=%d\n", sent.sent,
                         sent.dropped, sent.delayedByLoss);
        }
    }
    return 0;
}

}  // namespace autoplay
