// yorutemu-autoplay: the game's frames without a window and without pacing, with
// each frame's input from a script; writes pictures, sound calls and state.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/file_places.h"
#include "app/game_frame.h"
#include "app/mouse_wheel_event.h"
#include "app/rumble_sounds.h"
#include "app/sdl_pads.h"
#include "app/window.h"
#include "base/exception.h"
#include "base/vector_math.h"
#include "bot.h"
#include "bot_pads.h"
#include "bot_view.h"
#include "check_assets.h"
#include "frame_clock.h"
#include "frame_timing.h"
#include "geometry/model.h"
#include "geometry/rdx_reader.h"
#include "load_timing.h"
#include "match/baseball_scene.h"
#include "match_tally.h"
#include "options.h"
#include "preview.h"
#include "renderers.h"
#include "scenes/title.h"
#include "scenes/title_start.h"
#include "script.h"
#include "script_player.h"
#include "script_recorder.h"
#include "sound/sdl_sound_kit.h"
#include "sound/silent_sound_kit.h"
#include "two_player_match.h"
#include "virtual_pads.h"

namespace {

constexpr int kStatusModelFailed = 1;
constexpr int kStatusUsage = 2;
constexpr int kStatusTimeout = 3;
constexpr int kStatusException = 255;
// Frames run after the script's last directive when --frames is not given.
constexpr std::int64_t kTrailingFrames = 60;
// A bot match that has not come back to the title by then has hung.
constexpr std::int64_t kBotFrameLimit = 2'000'000;

class BotTimeout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int LoadOneModel(const std::string& path) {
    pemrok::Model3D model;
    try {
        pemrok::LoadModel(model, path);
    } catch (const pemrok::system::Exception& exception) {
        std::printf("%s: %s\n", path.c_str(), exception.Message().c_str());
        return kStatusModelFailed;
    }
    std::printf("%s: %s\n", path.c_str(), pemrok::DescribeModel(model).c_str());
    return 0;
}

// The practice session of the options, made current at once (no fade) as the title
// would make it, its computer seeded from the driver's seed.
void StartPractice(pemrok::GameFrame& frame, const autoplay::Options& options) {
    using pemrok::game::MatchMode;
    frame.choice.mode =
        options.practice == 1 ? MatchMode::BattingPractice : MatchMode::PitchingPractice;
    frame.choice.practice.speed = options.practiceSpeed;
    frame.choice.practice.steered = options.practiceSteered;
    if (options.cpuLevel >= 0) frame.choice.practice.batterLevel = options.cpuLevel;
    frame.choice.batterAlwaysReady = options.bot || options.readyBatter;
    const pemrok::game::SceneContext context{frame.renderer, frame.sound, &frame.input,
                                             &frame.choice,  640,         480};
    auto match = std::make_unique<pemrok::baseball::BaseBall>(context);
    pemrok::scen::SetScenesAfter(*match, context);
    pemrok::scen::AddComputers(*match, frame.choice, pemrok::scen::MixSeed(options.seed));
    pemrok::game::ChangeScene(frame.scenes, std::move(match));
}

int Run(const autoplay::Options& options, autoplay::FrameTiming::Clock::time_point start) {
    std::vector<autoplay::Directive> directives;
    if (!options.script.empty()) {
        std::ifstream file(options.script);
        if (!file) throw autoplay::UsageError("cannot read the script " + options.script);
        try {
            directives = autoplay::ParseScript(file);
        } catch (const autoplay::ScriptError& error) {
            throw autoplay::UsageError(options.script + ": " + error.what());
        }
    }
    std::ofstream stateLog;
    if (!options.stateLog.empty()) {
        stateLog.open(options.stateLog);
        if (!stateLog) throw autoplay::UsageError("cannot write the state log " + options.stateLog);
    }

    autoplay::ScriptRecorder recorder;
    if (!options.recordScript.empty() && !recorder.Open(options.recordScript)) {
        throw autoplay::UsageError("cannot write the script " + options.recordScript);
    }

    pemrok::ResetRandom();
    pemrok::sound::SilentSoundKit sound;
    sound.KeepCalls(false);  // the driver reads sounds only through the log
    if (!options.soundLog.empty() && !sound.OpenLog(options.soundLog)) {
        throw autoplay::UsageError("cannot write the sound log " + options.soundLog);
    }
    sound.SetFrame(0);
    sound.Init();
    // With --mixer the game's sounds go to SDL2_mixer instead, as in the game.
    std::unique_ptr<pemrok::sound::SdlSoundKit> mixer;
    if (options.mixer) {
        if (!options.soundLog.empty()) {
            throw autoplay::UsageError("--mixer and --sound-log: the log is the silent kit's");
        }
        if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = std::make_unique<pemrok::sound::SdlSoundKit>();
        if (mixer->Init() < 0) throw autoplay::UsageError("--mixer: no audio output opens");
    }
    pemrok::sound::ISoundKit* gameSound =
        mixer ? static_cast<pemrok::sound::ISoundKit*>(mixer.get()) : &sound;

    autoplay::FrameClock clock;
    autoplay::ScriptInputSource input;
    std::unique_ptr<autoplay::Renderer> renderer = autoplay::MakeRenderer(options.glRender);

    autoplay::ScriptPlayer player(std::move(directives));
    // Pad lines plug virtual pads into SDL, and the game reads them through its own
    // pads as it reads real ones; scripts without them (and the bot) start no pads.
    std::unique_ptr<autoplay::VirtualPads> virtualPads;
    std::unique_ptr<pemrok::platform::SdlPads> pads;
    std::unique_ptr<pemrok::platform::RumbleSounds> rumbleSounds;
    if (player.UsesPads() || options.botPads) {
        virtualPads = std::make_unique<autoplay::VirtualPads>();
        pads = std::make_unique<pemrok::platform::SdlPads>();
        rumbleSounds = std::make_unique<pemrok::platform::RumbleSounds>(gameSound, pads.get());
    }

    // Outlives the frame, whose match scene may hold its pauses.
    autoplay::LoadTiming loadTiming;
    // The same start-up as the game's, without the window and its pacing.
    pemrok::GameFrame frame(&clock);
    frame.renderer = renderer->Render();
    frame.sound = gameSound;
    if (rumbleSounds) frame.sound = rumbleSounds.get();
    frame.pads = pads.get();
    frame.inputSource = &input;
    frame.timer.period = 4266;
    frame.SetUpRenderer(640, 480);
    frame.InstallKeys();
    if (options.usCaps) frame.choice.keyCaps = pemrok::input::KeyLayout::Us;
    if (options.cpuLevel >= 0 && options.practice == 0) {
        frame.choice.cpuLevel = options.cpuLevel;
        frame.choice.cpuSide = options.cpuSide;
        frame.choice.otherLevel = options.cpuOther;
        frame.choice.seedSalt = options.seed;
        frame.choice.batterAlwaysReady = options.bot || options.readyBatter;
    }
    // Wheel turns reach the game as window messages; this window is never shown.
    pemrok::system::Window messages;
    messages.AddHandler(std::make_unique<pemrok::input::MouseWheelEvent>(&frame.wheel));
    if (options.timing) frame.scenes.loadObserver = &loadTiming;
    frame.Start();
    if (options.practice != 0) StartPractice(frame, options);

    // The bot reads what the last frame showed and holds its keys through the same
    // input source as a script.
    autoplay::Bot bot(options.seed);
    if (options.practice != 0) {
        // The side the computer leaves: batting (2) or pitching (1).
        bot.PlayAgainstComputer(options.practice == 1 ? 2 : 1);
    } else if (options.cpuLevel >= 0) {
        bot.PlayAgainstComputer(options.cpuOther >= 0 ? 0 : 3 - options.cpuSide);
    }
    autoplay::BotInput botInput;
    autoplay::BotPads botPads;
    bool botPadsPlugged = false;
    autoplay::BotView botView;
    autoplay::MatchTally tally;
    autoplay::FrameTiming timing(start, options.timing);
    std::string lastLine;
    std::vector<std::int32_t> wheels;
    std::int64_t framesRun = 0;
    for (std::int64_t f = 0;; ++f) {
        if (options.frames) {
            if (f >= *options.frames) break;
        } else if (options.bot) {
            if (tally.BackOnTitle()) break;
            if (f >= kBotFrameLimit) {
                throw BotTimeout("the bot's match did not end within " +
                                 std::to_string(kBotFrameLimit) + " frames");
            }
        } else if (player.Finished() && f > player.LastFrame() + kTrailingFrames) {
            break;
        }
        framesRun = f + 1;
        clock.SetFrame(f);
        sound.SetFrame(f);
        wheels.clear();
        if (options.bot) {
            bot.Decide(botView, botInput);
            if (options.botPads) {
                // Nothing on the keyboard or the mouse: the pads do it all.
                autoplay::HoldBotPads(*virtualPads, botPads.Convert(botInput, frame.input),
                                      botPadsPlugged);
                input.Hold({});
            } else {
                input.Hold(botInput.keys);
                input.MoveCursor(botInput.x, botInput.y);
                wheels = botInput.wheels;
            }
        } else {
            player.BeginFrame(f, input, wheels, virtualPads.get());
        }
        if (recorder.IsOpen()) {
            float x = 0, y = 0;
            input.CursorPosition(x, y);
            recorder.Record(f, input.Held(), x, y, wheels);
            if (virtualPads) recorder.RecordPads(f, virtualPads->States());
        }
        for (std::int32_t notches : wheels) {
            messages.Dispatch(pemrok::system::kWmMouseWheel,
                              pemrok::system::WheelMessageParam(static_cast<float>(notches)), 0);
        }
        timing.BeginFrame();
        frame.Poll();
        frame.Update();
        timing.EndUpdate();
        pemrok::game::StateReport report;
        frame.Report(f, report);
        if (virtualPads) report.AddInt("rumbles", virtualPads->Rumbles());
        if (mixer) report.AddInt("mixer_channels", mixer->ChannelsAllocated());
        lastLine = report.ToJson();
        if (stateLog.is_open()) stateLog << lastLine << '\n';
        if (options.bot) {
            botView = autoplay::ReadBotView(frame.scenes.current.get());
            tally.Observe(f, report, frame.scenes.current.get());
        } else {
            player.EndFrame(f, report);
        }
        timing.Resume();
        frame.Draw();
        timing.EndDraw();
        if (options.timing) renderer->Present();
        timing.EndPresent();
        for (const autoplay::Shot& shot : options.shots) {
            if (shot.frame == f) renderer->Shoot(shot.path);
        }
        // The title's quit question answered yes: the run ends as the game does, after
        // this frame (its state line says "quit").
        if (frame.choice.quitRequested) break;
    }
    sound.End();
    if (recorder.IsOpen() && !recorder.Finish(framesRun)) {
        throw autoplay::UsageError("cannot write the script " + options.recordScript);
    }
    if (options.summary) {
        if (options.bot) {
            // The last state line with the match's totals added as one more field.
            lastLine.pop_back();
            lastLine +=
                ",\"seed\":" + std::to_string(options.seed) + ",\"match\":" + tally.ToJson() + "}";
        }
        std::printf("%s\n", lastLine.c_str());
    }
    if (options.timing) {
        timing.Print(stderr);
        loadTiming.Print(stderr);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = autoplay::FrameTiming::Clock::now();
    try {
        autoplay::Options options = autoplay::ParseOptions(argc, argv);
        if (options.help) {
            std::fputs(autoplay::UsageText().c_str(), stdout);
            return 0;
        }
        // Installed, the driver runs in its data's directory like the game and
        // writes the pitch recording where the game does.
        const pemrok::system::FilePlaces places = pemrok::system::FindOwnFilePlaces();
        if (places.installed) {
            options = autoplay::WithPathsFrom(std::move(options),
                                              std::filesystem::current_path().string());
        }
        pemrok::system::SettleIn(places);
        if (!options.loadModel.empty()) return LoadOneModel(options.loadModel);
        if (options.checkAssets) {
            const auto renderer = autoplay::MakeRenderer(options.glRender);
            const int failures = autoplay::CheckAssets(*renderer->Render(), stdout);
            return failures == 0 ? 0 : kStatusModelFailed;
        }
        if (!options.preview.empty()) {
            autoplay::Preview(options);
            return 0;
        }
        if (options.directMatch || options.NetPlay()) return autoplay::RunTwoPlayerMatch(options);
        return Run(options, start);
    } catch (const autoplay::UsageError& error) {
        std::fprintf(stderr, "yorutemu-autoplay: %s\n", error.what());
        return kStatusUsage;
    } catch (const autoplay::UntilTimeout& timeout) {
        std::fprintf(stderr, "yorutemu-autoplay: %s\n", timeout.what());
        return kStatusTimeout;
    } catch (const autoplay::NetFailure& failure) {
        std::fprintf(stderr, "yorutemu-autoplay: %s\n", failure.what());
        return kStatusTimeout;
    } catch (const BotTimeout& timeout) {
        std::fprintf(stderr, "yorutemu-autoplay: %s\n", timeout.what());
        return kStatusTimeout;
    } catch (const pemrok::system::Exception& exception) {
        std::fprintf(stderr, "%s\n", exception.Message().c_str());
        return kStatusException;
    }
}
