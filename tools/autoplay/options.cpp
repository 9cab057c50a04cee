/*
 * Turns the command line into one Options value and prints the usage text from the same
 * declarations. AddOptions binds the options to an Options and a Texts, whose strings hold values
 * that need more work. Parsing applies the checks, needs and excludes declared there; Settled then
 * converts the texts and tests the remaining rules, throwing a UsageError when one is broken.
 * Paths stay as typed until WithPathsFrom anchors them.
 */
#include "options.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "base/port_number.h"

namespace autoplay {

namespace {

using pemrok::system::NotAPort;
using pemrok::system::PortCheck;
using pemrok::system::WholeNumberCheck;
using pemrok::system::WordCheck;

// Values read as text first: their meaning depends on other options (--shot), or a
// word stands for a number (--cpu easy).
struct Texts {
    // The defaults here stand for options that were not given. They do not count as given to the
    // parser, so they trigger no needs or excludes rule.
    std::string render = "null";
    std::vector<std::string> shots;
    std::string keyCaps = "jis";
    std::string cpuLevel;
    std::string cpuSide = "1";
    std::string cpuOther;
    std::string practice;
    std::string practiceSpeed = "mixed";
    std::string netJoin;
    // Copied to the options only when --frames was given, so that a run without it can still be
    // told apart.
    std::int64_t frames = 0;
};

// A percentage at least 0 and below 100, in digits with at most one point inside.
CLI::Validator LossPercentCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int points = 0;
            // The empty test comes first because front() and back() need at least one character.
            // "0.5" passes, while ".5" and "5." do not.
            bool digits =
                !text.empty() && text.size() <= 12 && text.front() != '.' && text.back() != '.';
            for (char c : text) {
                if (c == '.') {
                    ++points;
                } else {
                    digits = digits && c >= '0' && c <= '9';
                }
            }
            // The digits are checked before strtod because it would also take forms such as "1e1",
            // "inf" or "nan". A text that fails, for example "1.2.3" with its two points, becomes
            // -1 and is refused below.
            const double value = digits && points <= 1 ? std::strtod(text.c_str(), nullptr) : -1;
            if (value >= 0 && value < 100) return "";
            return "a percentage from 0 to below 100, not \"" + text + "\"";
        },
        "");
}

// A size above 0 and at most 100 (a basket is 4 or 5.5 across).
CLI::Validator BasketSizeCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            const float size = std::strtof(text.c_str(), &end);
            // The end test refuses trailing text such as "5.5cm". The two comparisons also refuse
            // "nan", which compares false with everything, and "inf", which is above 100.
            if (!text.empty() && *end == '\0' && size > 0 && size <= 100) return "";
            return "a size above 0, not \"" + text + "\"";
        },
        "");
}

// HOST:PORT, both parts given.
CLI::Validator HostAndPortCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Split at the last colon, so a host that contains colons keeps them: "::1:7000" is
            // host "::1" and port "7000". Settled splits the same way and relies on this check
            // when it reads the port, so the two must stay alike.
            const std::size_t colon = text.rfind(':');
            if (colon == std::string::npos || colon == 0) {
                return "expected HOST:PORT, not \"" + text + "\"";
            }
            const std::string port = text.substr(colon + 1);
            return pemrok::system::PortNumber(port) ? "" : NotAPort(port);
        },
        "");
}

// "--opt: "X" is not a THING".
pemrok::system::Refusal IsNotA(std::string thing) {
    // The text is captured by value because the returned function is called after this one has
    // returned.
    return [thing](const std::string& text) { return "\"" + text + "\" is not a " + thing; };
}

// "--opt: WANTED, not "X"".
pemrok::system::Refusal Wanted(std::string wanted) {
    return [wanted](const std::string& text) { return wanted + ", not \"" + text + "\""; };
}

// 1 (slowest) to 5, or 0 or mixed for a mix.
CLI::Validator PracticeSpeedCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The length test matters because Settled looks at the first character alone: "12"
            // would otherwise be read as 1.
            if (text == "mixed" || (text.size() == 1 && text[0] >= '0' && text[0] <= '5')) {
                return "";
            }
            return "1 to 5, or 0 or mixed, not \"" + text + "\"";
        },
        "");
}

std::int32_t LevelNumber(const std::string& text) {
    // Every word but easy and normal gives 2, so this counts on the word check at --cpu and
    // --cpu-other to refuse the rest. The result is never negative, which leaves the negative
    // values of cpuLevel to mean that there is no computer.
    return text == "easy" ? 0 : text == "normal" ? 1 : 2;
}

// Every option, by group. Rules CLI11 can state (a value's range, one option needing
// or excluding another) are declared here; those that depend on a value or on one of
// two options are checked in Settled.
void AddOptions(CLI::App& app, Options& o, Texts& t) {
    // The parser writes through references to o and t, so both have to stay alive until parsing is
    // over. The returned option pointers are kept where a later needs or excludes names them,
    // which also fixes the order of the declarations: an option must exist before another can
    // refer to it.
    pemrok::system::PrepareApp(app, "usage: yorutemu-autoplay [options]");
    app.description(
        "Runs the game's frames without a window and without pacing, input from a script.");
    app.add_flag("--help", o.help, "this text");

    const std::string frames = "Frames, input and logs";
    CLI::Option* script =
        app.add_option("--script", o.script,
                       "input script (FRAME KEY..., FRAME mouse X Y, FRAME wheel N,\n"
                       "until CONDITION [timeout N]; keys by their JIS caps)\n"
                       "pad lines drive virtual pads 1..4 through SDL's game-\n"
                       "controller path, as a plugged-in pad would:\n"
                       "  FRAME plug N / FRAME unplug N\n"
                       "  FRAME pad N BUTTON...  buttons held from FRAME on (none:\n"
                       "    all up): a b x y back start leftshoulder\n"
                       "    rightshoulder dpup dpdown dpleft dpright leftstick\n"
                       "    rightstick guide\n"
                       "  FRAME axis N AXIS VALUE  leftx lefty rightx righty\n"
                       "    lefttrigger righttrigger, -32768..32767 (a trigger\n"
                       "    rests at -32768, 32767 is squeezed fully)\n"
                       "with pad lines the state has \"rumbles\", the rumble\n"
                       "requests the pads have had")
            ->type_name("FILE")
            ->group(frames);
    // The upper limit has twelve digits, the same length FrameShot accepts for the frame of a
    // --shot. Zero is refused, so a frame count that was given is always at least 1.
    CLI::Option* frameCount =
        app.add_option("--frames", t.frames,
                       "frames to run (default: to the script's end and 60 more);\n"
                       "a yes to the title's quit question ends the run sooner")
            ->type_name("N")
            ->check(WholeNumberCheck(1, 999'999'999'999, IsNotA("frame number from 1 on")))
            ->group(frames);
    app.add_option("--render", t.render, "null draws nothing; gl draws offscreen (default null)")
        ->type_name("null|gl")
        ->check(WordCheck({"null", "gl"}))
        ->group(frames);
    // The text has no check here because its form depends on another option: FRAME:PATH.png in a
    // normal run, but a bare path with --preview. Settled knows which of the two applies.
    CLI::Option* shot =
        app.add_option("--shot", t.shots, "with gl, the picture at the end of FRAME (repeatable)")
            ->type_name("FRAME:PATH.png")
            ->group(frames);
    CLI::Option* soundLog =
        app.add_option("--sound-log", o.soundLog, "every sound call with its frame, one a line")
            ->type_name("PATH")
            ->group(frames);
    CLI::Option* stateLog =
        app.add_option("--state-log", o.stateLog,
                       "the state after each frame's update, one JSON line a frame")
            ->type_name("PATH")
            ->group(frames);
    CLI::Option* recordScript =
        app.add_option("--record-script", o.recordScript,
                       "the input of every frame (the bot's too) as a script that\n"
                       "--script PATH with the same --frames plays again; in\n"
                       "network play this side's input of each confirmed frame,\n"
                       "at the frame it acts on (merge both sides' for --match)")
            ->type_name("PATH")
            ->group(frames);
    CLI::Option* summary =
        app.add_flag("--summary", o.summary, "the last frame's state line on standard output")
            ->group(frames);
    app.add_option("--key-caps", t.keyCaps, "the caps the key help shows (default jis)")
        ->type_name("jis|us")
        ->check(WordCheck({"jis", "us"}))
        ->group(frames);
    CLI::Option* mixer =
        app.add_flag("--mixer", o.mixer,
                     "sounds through SDL2_mixer (SDL's dummy audio output unless\n"
                     "SDL_AUDIODRIVER says otherwise), not the silent kit; each\n"
                     "state line gains mixer_channels, the channels its loads hold")
            ->group(frames);
    CLI::Option* timing =
        app.add_flag("--timing", o.timing,
                     "per-frame update, draw and present costs, start-up and\n"
                     "peak resident memory, on standard error at the end; in\n"
                     "network play the session's instead: rollbacks a second,\n"
                     "frames stepped again a rollback, a rollback's cost (steady\n"
                     "clock), frames stalled waiting for the peer (and where),\n"
                     "turns waited at the start for the peer to begin")
            ->group(frames);

    const std::string players = "Bot and computer";
    // The exclusion works both ways in CLI11, so it need not be repeated at --script. Without it
    // two sources of input would compete for the same frames.
    CLI::Option* bot = app.add_flag("--bot", o.bot,
                                    "a bot plays both sides from the title on; without --frames\n"
                                    "the run ends back on the title after the match, and\n"
                                    "--summary adds the match's totals; in network play it\n"
                                    "plays this machine's side from the first match frame")
                           ->excludes(script)
                           ->group(players);
    // Unlike excludes, needs works one way: --bot is fine alone, but --bot-pads without it is
    // refused.
    CLI::Option* botPads =
        app.add_flag("--bot-pads", o.botPads,
                     "with --bot: the bot plays through two virtual pads (pad 1\n"
                     "side 1, pad 2 side 2) instead of the keys and the mouse")
            ->needs(bot)
            ->group(players);
    // No needs here, because --bot, --cpu or --practice will each do, and several needs in CLI11
    // would demand all of them. Settled tests the choice.
    app.add_option("--seed", o.seed,
                   "the bot's own choices (0 to 4294967295, default 1); with\n"
                   "--cpu also mixed into the computer's seed")
        ->type_name("N")
        ->check(WholeNumberCheck(0, 4294967295, IsNotA("number from 0 to 4294967295")))
        ->group(players);
    CLI::Option* cpu =
        app.add_option("--cpu", t.cpuLevel,
                       "a computer opponent (easy, normal or strong) plays one side;\n"
                       "the match starts through the title's computer entry (X):\n"
                       "the bot presses it itself, a script must press X")
            ->type_name("LEVEL")
            ->check(WordCheck({"easy", "normal", "strong"}))
            ->group(players);
    // The default side lives in Texts and is not a given option, so a run without --cpu does not
    // trip over this needs.
    CLI::Option* cpuSide =
        app.add_option("--cpu-side", t.cpuSide,
                       "the computer's side: 1 fields first (default), 2 bats first;\n"
                       "the bot, or the script, plays the other side")
            ->type_name("N")
            ->check(WordCheck({"1", "2"}))
            ->needs(cpu)
            ->group(players);
    CLI::Option* cpuOther =
        app.add_option("--cpu-other", t.cpuOther, "with --cpu, a computer plays the other side too")
            ->type_name("LEVEL")
            ->check(WordCheck({"easy", "normal", "strong"}))
            ->needs(cpu)
            ->group(players);
    // Declared without needs because batting practice is enough in place of --cpu; Settled tests
    // both cases and refuses the flag in pitching practice.
    app.add_flag("--ready-batter", o.readyBatter,
                 "with --cpu, the player's side is a ready batter at once:\n"
                 "the computer pitches without waiting for a batting key\n"
                 "(as it does for --bot; replays of a bot's recording)")
        ->group(players);

    const std::string practice = "Practice";
    // --cpu itself is not excluded, since pitching practice takes the batter's strength from it.
    // Settled refuses it for batting practice, which depends on the word given here.
    CLI::Option* practiceMode =
        app.add_option("--practice", t.practice,
                       "a practice session started at once, without the\n"
                       "title (the loading screen from frame 0): in batting practice\n"
                       "the computer pitches (side 1) and the script or --bot bats\n"
                       "(side 2); in pitching practice the computer bats (side 2,\n"
                       "strength from --cpu, default normal) and the script or --bot\n"
                       "pitches; the session never ends, so --bot needs --frames N;\n"
                       "the state lines gain mode, timing (the last swing's call)\n"
                       "and practice (the tally)")
            ->type_name("batting|pitching")
            ->check(WordCheck({"batting", "pitching"}))
            ->excludes(cpuSide)
            ->excludes(cpuOther)
            ->group(practice);
    // The needs can state that --practice is present, but not that its value is batting; that half
    // of the rule is in Settled.
    app.add_option("--practice-speed", t.practiceSpeed,
                   "batting practice: the computer's pitch speed, 1 (slowest) to\n"
                   "5, or 0 or mixed for a mix (default)")
        ->type_name("N")
        ->check(PracticeSpeedCheck())
        ->needs(practiceMode)
        ->group(practice);
    app.add_flag("--practice-steered", o.practiceSteered,
                 "batting practice: the computer steers its pitches in flight")
        ->needs(practiceMode)
        ->group(practice);

    const std::string match = "Two-player match, here or over the network";
    // Here the frame count is a plain needs, since --bot, which could otherwise end the run, is
    // excluded further down.
    CLI::Option* directMatch =
        app.add_flag("--match", o.directMatch,
                     "a two-player match started at once, without the title; the\n"
                     "loading screen runs with no key held, then the script's\n"
                     "frame 0 is the first match frame and --frames N counts\n"
                     "match frames (the single-machine run of a network match)")
            ->needs(frameCount)
            ->excludes(practiceMode)
            ->group(match);
    // The frame count is not a needs here, because --bot may take its place; Settled refuses
    // network play that has neither.
    CLI::Option* host =
        app.add_option("--net-host", o.netHostPort,
                       "network play as side 1: waits on UDP PORT for one peer,\n"
                       "checks versions and data files, starts the match as --match\n"
                       "does and plays it with rollback; the script (or --bot)\n"
                       "feeds side 1; needs --frames N, the confirmed frames both\n"
                       "machines stop at (with --bot optional: both stop at the\n"
                       "first confirmed frame that shows the match over, or at N),\n"
                       "and prints \"net final frame F hash H rollbacks R\"")
            ->type_name("PORT")
            ->check(PortCheck())
            ->group(match);
    // Kept as one text, because the host and the port go to two separate options; Settled splits
    // it once parsing has accepted it.
    CLI::Option* join =
        app.add_option("--net-join", t.netJoin, "the same as side 2, joining the host at HOST:PORT")
            ->type_name("HOST:PORT")
            ->check(HostAndPortCheck())
            ->excludes(host)
            ->group(match);
    app.add_option("--net-forge-input", o.netForgeFrame,
                   "(tests of a desync) steps frame F here with the peer's keys\n"
                   "turned over, as if a forged packet had been taken")
        ->type_name("F")
        ->check(WholeNumberCheck(0, 1'000'000, Wanted("a frame number")))
        ->group(match);
    // The range and the refusal both follow kMaxNetDelay, but the help text spells its limits out,
    // so a change of the constant has to be made there as well.
    app.add_option("--net-delay", o.netDelay,
                   "frames between a key and the frame it acts on, 0 to 8\n"
                   "(default 2); --state-log then logs each confirmed frame")
        ->type_name("N")
        ->check(WholeNumberCheck(
            0, kMaxNetDelay,
            Wanted("a number of frames from 0 to " + std::to_string(kMaxNetDelay))))
        ->group(match);
    // One refusal shared by --net-latency and --net-jitter, so that their wording and limit cannot
    // drift apart.
    const auto milliseconds =
        Wanted("milliseconds from 0 to " + std::to_string(kMaxNetMilliseconds));
    // The value is a round trip: with 100 on both machines a packet is held 50 ms in either
    // direction, before any jitter.
    app.add_option("--net-latency", o.netLatencyMs,
                   "with --net-host/--net-join: a worse link, each packet held\n"
                   "before it is sent for half this round trip (0 to 10000;\n"
                   "give the same to both machines)")
        ->type_name("MS")
        ->check(WholeNumberCheck(0, kMaxNetMilliseconds, milliseconds))
        ->group(match);
    app.add_option("--net-jitter", o.netJitterMs,
                   "each packet held up to MS more, uniformly (0 to 10000)")
        ->type_name("MS")
        ->check(WholeNumberCheck(0, kMaxNetMilliseconds, milliseconds))
        ->group(match);
    app.add_option("--net-loss", o.netLossPercent,
                   "unreliable packets (inputs) lost, 0 to below 100 (e.g. 2\n"
                   "or 0.5); reliable ones are held a round trip per loss")
        ->type_name("PERCENT")
        ->check(LossPercentCheck())
        ->group(match);
    app.add_flag("--net-pace", o.netPace,
                 "network play at the game's frame rate (4266/256 ms a\n"
                 "frame, one AdvanceFrame each) instead of as fast as the\n"
                 "peer allows, so the link's times mean what they would")
        ->group(match);

    const std::string models = "Models and pictures (no frames run)";
    CLI::Option* loadModel =
        app.add_option("--load-model", o.loadModel, "load one model file and describe it")
            ->type_name("PATH")
            ->excludes(recordScript)
            ->group(models);
    // Excludes the options that feed, picture or record frames, since this mode runs none.
    // --render stays allowed because it chooses what the pictures are loaded through.
    CLI::Option* checkAssets =
        app.add_flag("--check-assets", o.checkAssets,
                     "load every picture and model the game names, one line each\n"
                     "(with --render gl through OpenGL)")
            ->excludes(script)
            ->excludes(bot)
            ->excludes(shot)
            ->excludes(loadModel)
            ->excludes(recordScript)
            ->group(models);
    CLI::Option* preview = app.add_option("--preview", o.preview,
                                          "draw one model file framed by the camera (OpenGL) and\n"
                                          "save it with --shot PATH.png")
                               ->type_name("MODEL")
                               ->group(models);
    // The preview runs no frames, so the options that drive or log them are refused. --shot is
    // missing from the list on purpose: the preview needs it for its output path. A new option
    // that only makes sense with frames belongs in this list.
    for (CLI::Option* runsFrames : {script, bot, frameCount, summary, soundLog, stateLog,
                                    recordScript, checkAssets, loadModel, timing}) {
        preview->excludes(runsFrames);
    }
    // With two images and a model of three objects, object 0 gets the first image and objects 1
    // and 2 the second.
    app.add_option("--texture", o.textures,
                   "the preview's texture; repeated, the n-th for object n\n"
                   "and the last for the objects after it")
        ->type_name("IMAGE")
        ->needs(preview)
        ->group(models);
    app.add_option("--view", o.previewView,
                   "the preview's camera: three-quarter view from above\n"
                   "(default), straight down, or from the front (-z)")
        ->type_name("quarter|top|front")
        ->check(WordCheck({"quarter", "top", "front"}))
        ->needs(preview)
        ->group(models);
    app.add_option("--basket-boxes", o.basketBoxes,
                   "with --preview of the basket model: the model as the game\n"
                   "sizes a basket (SIZE across, 4 or 5.5) with the game's\n"
                   "contact boxes drawn over it (back red, body white, wings\n"
                   "yellow, pocket green)")
        ->type_name("SIZE")
        ->check(BasketSizeCheck())
        ->needs(preview)
        ->group(models);

    // What a match started at once, here or over the network, does not take.
    for (CLI::Option* other :
         {bot, cpu, mixer, checkAssets, loadModel, shot, recordScript, timing, host, join}) {
        // Network play is in this list too, because it starts its own match; the two modes are
        // alternatives, not a base and an addition.
        directMatch->excludes(other);
    }
    for (CLI::Option* network : {host, join}) {
        network->excludes(practiceMode);
        // Shorter than the list for --match: --bot, --record-script and --timing are left out
        // because they have a meaning of their own in network play. --bot-pads is refused even
        // though --bot is allowed.
        for (CLI::Option* other : {botPads, cpu, mixer, checkAssets, loadModel, shot}) {
            network->excludes(other);
        }
    }

    app.footer(
        "Exit status: 0 done, 1 a model or picture failed to load, 2 bad option or script "
        "line,\n"
        "3 an until timed out (or a bot match that never ended), or a network match refused\n"
        "(different version or data) or broken off, 255 the game's exception.");
}

// The frame and path of one --shot FRAME:PATH.png.
Shot FrameShot(const std::string& text) {
    // Split at the first colon, so the path may contain more of them: "120:out:1.png" is frame 120
    // and path "out:1.png". A text with no colon, or with nothing after it, is refused.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        throw UsageError("--shot: expected FRAME:PATH.png, not \"" + text + "\"");
    }
    const std::string frame = text.substr(0, colon);
    // Twelve digits at most keep the number well within the range of strtoll below. An empty
    // frame, as in ":a.png", and a sign, as in "-5:a.png", are refused here.
    const bool digits = !frame.empty() && frame.size() <= 12 &&
                        frame.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) throw UsageError("--shot: \"" + frame + "\" is not a frame number");
    return {std::strtoll(frame.c_str(), nullptr, 10), text.substr(colon + 1)};
}

// The texts turned into the options' values, and the rules that depend on a value
// or on either of two options.
Options Settled(const CLI::App& app, Options o, const Texts& t) {
    // Counts appearances on the command line, so an option given with its default value is still
    // told apart from one left out.
    const auto given = [&](const char* name) { return app.count(name) > 0; };
    if (given("--frames")) o.frames = t.frames;
    o.glRender = t.render == "gl";
    o.usCaps = t.keyCaps == "us";
    o.seedGiven = given("--seed");
    if (given("--cpu")) o.cpuLevel = LevelNumber(t.cpuLevel);
    o.cpuSide = t.cpuSide == "2" ? 2 : 1;
    if (given("--cpu-other")) o.cpuOther = LevelNumber(t.cpuOther);
    // 1 is batting and 2 is pitching; 0, the value the rules below test for, means no practice.
    if (given("--practice")) o.practice = t.practice == "batting" ? 1 : 2;
    // "mixed" and "0" both end as 0, and "3" becomes 3. The check at --practice-speed has made
    // sure that the first character is a digit from 0 to 5.
    o.practiceSpeed = t.practiceSpeed == "mixed" ? 0 : t.practiceSpeed[0] - '0';
    if (given("--net-join")) {
        const std::size_t colon = t.netJoin.rfind(':');
        o.netJoinHost = t.netJoin.substr(0, colon);
        // The port is dereferenced without a test because HostAndPortCheck has already refused a
        // text whose port does not parse.
        o.netJoinPort = *pemrok::system::PortNumber(t.netJoin.substr(colon + 1));
    }

    // The preview is settled here and returns early, so the rules for running frames are not
    // applied to it, and its --shot text is used whole as a path instead of being split at a
    // colon.
    if (!o.preview.empty()) {
        // --render defaults to null, so this refuses null just when it was asked for; left out,
        // the preview switches to gl by itself.
        if (given("--render") && !o.glRender) throw UsageError("--preview draws with gl only");
        if (t.shots.size() != 1) throw UsageError("--preview needs one --shot PATH.png");
        o.glRender = true;
        o.previewShot = t.shots.front();
        return o;
    }
    for (const std::string& text : t.shots) o.shots.push_back(FrameShot(text));
    if (!o.shots.empty() && !o.glRender) throw UsageError("--shot needs --render gl");
    // The first test is needed because both paths are empty when neither option is given, and they
    // would then compare equal.
    if (!o.recordScript.empty() && o.recordScript == o.script) {
        throw UsageError("--record-script would overwrite the script it plays");
    }
    // The seed changes nothing unless a bot or a computer plays. A practice session counts because
    // the computer has a side in both kinds.
    if (o.seedGiven && !o.bot && o.cpuLevel < 0 && o.practice == 0) {
        throw UsageError("--seed needs --bot or --cpu (or --practice)");
    }
    if ((given("--practice-speed") || o.practiceSteered) && o.practice != 1) {
        throw UsageError("--practice-speed and --practice-steered need --practice batting");
    }
    if (o.practice == 1 && o.cpuLevel >= 0) {
        throw UsageError("--cpu with --practice: only pitching practice has a computer batter");
    }
    // A bot match ends by itself when the title returns, but a practice session has no such end,
    // so the frame count is the one thing that stops the bot.
    if (o.practice != 0 && o.bot && !o.frames) {
        throw UsageError("--practice never ends: --bot needs --frames N");
    }
    if (o.readyBatter && o.practice == 2) {
        throw UsageError("--ready-batter: only batting practice has a player batting");
    }
    if (o.readyBatter && o.practice == 0 && o.cpuLevel < 0) {
        throw UsageError("--ready-batter needs --cpu");
    }
    for (const char* name :
         {"--net-delay", "--net-latency", "--net-jitter", "--net-loss", "--net-pace"}) {
        // Tested by presence, not by value, so that an option repeating its default, such as
        // --net-delay 2, is refused outside network play as well.
        if (given(name) && !o.NetPlay()) {
            throw UsageError(std::string(name) + " needs --net-host or --net-join");
        }
    }
    // Both machines need a common place to stop: a fixed frame, or the end of the match when a bot
    // plays.
    if (o.NetPlay() && !o.frames && !o.bot) {
        throw UsageError("network play needs --frames N, the match frames to play (or --bot)");
    }
    return o;
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    // Skips the program name; with argc 0 there is none, and starting at argv + 1 would pass the
    // end of the range. The views point into argv, so nothing is copied.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    Options options;
    Texts texts;
    CLI::App app;
    AddOptions(app, options, texts);
    // Parsing fills options and texts through the references bound above, so Settled may read them
    // only after this call. The app is handed on as well, because it knows which options were
    // given.
    pemrok::system::ParseArguments(app, arguments);
    return Settled(app, std::move(options), texts);
}

std::string UsageText() {
    Options options;
    Texts texts;
    CLI::App app;
    // Building the app on throwaway values keeps the usage text in step with the options that are
    // really parsed; nothing is read from the command line.
    AddOptions(app, options, texts);
    return app.help();
}

Options WithPathsFrom(Options options, const std::string& base) {
    const auto anchor = [&](std::string& path) {
        // Empty means not given and must stay so, or the base directory itself would look like a
        // chosen file. An absolute path replaces the base, as the / operator does, and the result
        // is tidied without touching the disk: base "/work" with "logs/../a.txt" gives
        // "/work/a.txt".
        if (!path.empty()) path = (std::filesystem::path(base) / path).lexically_normal().string();
    };
    // A new option that holds a path has to be added here or to the loops below, or it would still
    // be read relative to the current directory.
    for (std::string* path :
         {&options.script, &options.soundLog, &options.stateLog, &options.recordScript,
          &options.loadModel, &options.preview, &options.previewShot}) {
        anchor(*path);
    }
    // These shots, like previewShot above, are filled in by Settled, so the paths are anchored on
    // finished options, not before parsing.
    for (Shot& shot : options.shots) anchor(shot.path);
    for (std::string& texture : options.textures) anchor(texture);
    return options;
}

}  // namespace autoplay
