#include "options.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>

namespace autoplay {

const char* const kUsage =
    "usage: yorutemu-autoplay [options]\n"
    "Runs the game's frames without a window and without pacing, input from a script.\n"
    "  --script FILE          input script (FRAME KEY..., FRAME mouse X Y, FRAME wheel N,\n"
    "                         until CONDITION [timeout N]; keys by their JIS caps)\n"
    "                         pad lines drive virtual pads 1..4 through SDL's game-\n"
    "                         controller path, as a plugged-in pad would:\n"
    "                           FRAME plug N / FRAME unplug N\n"
    "                           FRAME pad N BUTTON...  buttons held from FRAME on (none:\n"
    "                             all up): a b x y back start leftshoulder\n"
    "                             rightshoulder dpup dpdown dpleft dpright leftstick\n"
    "                             rightstick guide\n"
    "                           FRAME axis N AXIS VALUE  leftx lefty rightx righty\n"
    "                             lefttrigger righttrigger, -32768..32767 (a trigger\n"
    "                             rests at -32768, 32767 is squeezed fully)\n"
    "                         with pad lines the state has \"rumbles\", the rumble\n"
    "                         requests the pads have had\n"
    "  --frames N             frames to run (default: to the script's end and 60 more);\n"
    "                         a yes to the title's quit question ends the run sooner\n"
    "  --render null|gl       null draws nothing; gl draws offscreen (default null)\n"
    "  --shot FRAME:PATH.png  with gl, the picture at the end of FRAME (repeatable)\n"
    "  --sound-log PATH       every sound call with its frame, one a line\n"
    "  --state-log PATH       the state after each frame's update, one JSON line a frame\n"
    "  --record-script PATH   the input of every frame (the bot's too) as a script that\n"
    "                         --script PATH with the same --frames plays again; in\n"
    "                         network play this side's input of each confirmed frame,\n"
    "                         at the frame it acts on (merge both sides' for --match)\n"
    "  --summary              the last frame's state line on standard output\n"
    "  --load-model PATH      load one model file and describe it\n"
    "  --check-assets         load every picture and model the game names, one line each\n"
    "                         (with --render gl through OpenGL)\n"
    "  --preview MODEL        draw one model file framed by the camera (OpenGL) and\n"
    "                         save it with --shot PATH.png\n"
    "  --texture IMAGE        the preview's texture; repeated, the n-th for object n\n"
    "                         and the last for the objects after it\n"
    "  --view quarter|top|front  the preview's camera: three-quarter view from above\n"
    "                         (default), straight down, or from the front (-z)\n"
    "  --basket-boxes SIZE    with --preview of the basket model: the model as the game\n"
    "                         sizes a basket (SIZE across, 4 or 5.5) with the game's\n"
    "                         contact boxes drawn over it (back red, body white, wings\n"
    "                         yellow, pocket green)\n"
    "  --bot                  a bot plays both sides from the title on; without --frames\n"
    "                         the run ends back on the title after the match, and\n"
    "                         --summary adds the match's totals; in network play it\n"
    "                         plays this machine's side from the first match frame\n"
    "  --bot-pads             with --bot: the bot plays through two virtual pads (pad 1\n"
    "                         side 1, pad 2 side 2) instead of the keys and the mouse\n"
    "  --seed N               the bot's own choices (0 to 4294967295, default 1); with\n"
    "                         --cpu also mixed into the computer's seed\n"
    "  --cpu LEVEL            a computer opponent (easy, normal or strong) plays one side;\n"
    "                         the match starts through the title's computer entry (X):\n"
    "                         the bot presses it itself, a script must press X\n"
    "  --cpu-side N           the computer's side: 1 fields first (default), 2 bats first;\n"
    "                         the bot, or the script, plays the other side\n"
    "  --cpu-other LEVEL      with --cpu, a computer plays the other side too\n"
    "  --ready-batter         with --cpu, the player's side is a ready batter at once:\n"
    "                         the computer pitches without waiting for a batting key\n"
    "                         (as it does for --bot; replays of a bot's recording)\n"
    "  --practice batting|pitching  a practice session started at once, without the\n"
    "                         title (the loading screen from frame 0): in batting practice\n"
    "                         the computer pitches (side 1) and the script or --bot bats\n"
    "                         (side 2); in pitching practice the computer bats (side 2,\n"
    "                         strength from --cpu, default normal) and the script or --bot\n"
    "                         pitches; the session never ends, so --bot needs --frames N;\n"
    "                         the state lines gain mode, timing (the last swing's call)\n"
    "                         and practice (the tally)\n"
    "  --practice-speed N     batting practice: the computer's pitch speed, 1 (slowest) to\n"
    "                         5, or 0 or mixed for a mix (default)\n"
    "  --practice-steered     batting practice: the computer steers its pitches in flight\n"
    "  --key-caps jis|us      the caps the key help shows (default jis)\n"
    "  --mixer                sounds through SDL2_mixer (SDL's dummy audio output unless\n"
    "                         SDL_AUDIODRIVER says otherwise), not the silent kit; each\n"
    "                         state line gains mixer_channels, the channels its loads hold\n"
    "  --timing               per-frame update, draw and present costs, start-up and\n"
    "                         peak resident memory, on standard error at the end; in\n"
    "                         network play the session's instead: rollbacks a second,\n"
    "                         frames stepped again a rollback, a rollback's cost (steady\n"
    "                         clock), frames stalled waiting for the peer (and where),\n"
    "                         turns waited at the start for the peer to begin\n"
    "  --match                a two-player match started at once, without the title; the\n"
    "                         loading screen runs with no key held, then the script's\n"
    "                         frame 0 is the first match frame and --frames N counts\n"
    "                         match frames (the single-machine run of a network match)\n"
    "  --net-host PORT        network play as side 1: waits on UDP PORT for one peer,\n"
    "                         checks versions and data files, starts the match as --match\n"
    "                         does and plays it with rollback; the script (or --bot)\n"
    "                         feeds side 1; needs --frames N, the confirmed frames both\n"
    "                         machines stop at (with --bot optional: both stop at the\n"
    "                         first confirmed frame that shows the match over, or at N),\n"
    "                         and prints \"net final frame F hash H rollbacks R\"\n"
    "  --net-join HOST:PORT   the same as side 2, joining the host at HOST:PORT\n"
    "  --net-forge-input F    (tests of a desync) steps frame F here with the peer's keys\n"
    "                         turned over, as if a forged packet had been taken\n"
    "  --net-delay N          frames between a key and the frame it acts on, 0 to 8\n"
    "                         (default 2); --state-log then logs each confirmed frame\n"
    "  --net-latency MS       with --net-host/--net-join: a worse link, each packet held\n"
    "                         before it is sent for half this round trip (0 to 10000;\n"
    "                         give the same to both machines)\n"
    "  --net-jitter MS        each packet held up to MS more, uniformly (0 to 10000)\n"
    "  --net-loss PERCENT     unreliable packets (inputs) lost, 0 to below 100 (e.g. 2\n"
    "                         or 0.5); reliable ones are held a round trip per loss\n"
    "  --net-pace             network play at the game's frame rate (4266/256 ms a\n"
    "                         frame, one AdvanceFrame each) instead of as fast as the\n"
    "                         peer allows, so the link's times mean what they would\n"
    "Exit status: 0 done, 1 a model or picture failed to load, 2 bad option or script line,\n"
    "3 an until timed out (or a bot match that never ended), or a network match refused\n"
    "(different version or data) or broken off, 255 the game's exception.\n";

namespace {

std::int64_t FrameNumber(const std::string& text, const std::string& option) {
    bool digits = !text.empty() && text.size() <= 12;
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) throw UsageError(option + ": \"" + text + "\" is not a frame number");
    return std::strtoll(text.c_str(), nullptr, 10);
}

std::int32_t LevelNumber(const std::string& text, const std::string& option) {
    if (text == "easy") return 0;
    if (text == "normal") return 1;
    if (text == "strong") return 2;
    throw UsageError(option + ": easy, normal or strong, not \"" + text + "\"");
}

std::uint32_t SeedNumber(const std::string& text) {
    bool digits = !text.empty() && text.size() <= 10;
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits || std::strtoull(text.c_str(), nullptr, 10) > 0xFFFFFFFFull) {
        throw UsageError("--seed: \"" + text + "\" is not a number from 0 to 4294967295");
    }
    return static_cast<std::uint32_t>(std::strtoull(text.c_str(), nullptr, 10));
}

// Whole milliseconds from 0 to kMaxNetMilliseconds.
std::int32_t Milliseconds(const std::string& text, const std::string& option) {
    bool digits = !text.empty() && text.size() <= 5;
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    const long value = digits ? std::strtol(text.c_str(), nullptr, 10) : -1;
    if (value < 0 || value > kMaxNetMilliseconds) {
        throw UsageError(option + ": milliseconds from 0 to " +
                         std::to_string(kMaxNetMilliseconds) + ", not \"" + text + "\"");
    }
    return static_cast<std::int32_t>(value);
}

// A percentage at least 0 and below 100, in digits with at most one point.
double LossPercent(const std::string& text) {
    int points = 0;
    bool digits = !text.empty() && text.size() <= 12 && text.front() != '.' && text.back() != '.';
    for (char c : text) {
        if (c == '.') {
            ++points;
        } else {
            digits = digits && std::isdigit(static_cast<unsigned char>(c));
        }
    }
    const double value = digits && points <= 1 ? std::strtod(text.c_str(), nullptr) : -1;
    if (!(value >= 0 && value < 100)) {
        throw UsageError("--net-loss: a percentage from 0 to below 100, not \"" + text + "\"");
    }
    return value;
}

std::uint16_t PortNumber(const std::string& text, const std::string& option) {
    bool digits = !text.empty() && text.size() <= 5;
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    const unsigned long port = digits ? std::strtoul(text.c_str(), nullptr, 10) : 0;
    if (port == 0 || port > 65535) {
        throw UsageError(option + ": \"" + text + "\" is not a port from 1 to 65535");
    }
    return static_cast<std::uint16_t>(port);
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    bool renderGiven = false;
    bool viewGiven = false;
    bool cpuSideGiven = false;
    bool netDelayGiven = false;
    bool practiceSpeedGiven = false;
    std::string netLinkGiven;  // the last of the link options given, for the error
    // --shot means FRAME:PATH.png when running frames and PATH.png with --preview,
    // so it is read once every option is known.
    std::vector<std::string> shotTexts;
    using Handler = std::function<void(const std::string&)>;
    struct OptionRule {
        std::string_view name;
        bool takesValue;
        Handler handle;
    };
    // Later options (asset checks, previews, bots, timing) join this table.
    const OptionRule rules[] = {
        {"--script", true, [&](const std::string& v) { options.script = v; }},
        {"--frames", true,
         [&](const std::string& v) {
             options.frames = FrameNumber(v, "--frames");
             if (*options.frames == 0) throw UsageError("--frames: at least 1");
         }},
        {"--render", true,
         [&](const std::string& v) {
             if (v != "null" && v != "gl")
                 throw UsageError("--render: null or gl, not \"" + v + "\"");
             options.glRender = v == "gl";
             renderGiven = true;
         }},
        {"--shot", true, [&](const std::string& v) { shotTexts.push_back(v); }},
        {"--sound-log", true, [&](const std::string& v) { options.soundLog = v; }},
        {"--state-log", true, [&](const std::string& v) { options.stateLog = v; }},
        {"--record-script", true, [&](const std::string& v) { options.recordScript = v; }},
        {"--summary", false, [&](const std::string&) { options.summary = true; }},
        {"--load-model", true, [&](const std::string& v) { options.loadModel = v; }},
        {"--check-assets", false, [&](const std::string&) { options.checkAssets = true; }},
        {"--preview", true, [&](const std::string& v) { options.preview = v; }},
        {"--texture", true, [&](const std::string& v) { options.textures.push_back(v); }},
        {"--view", true,
         [&](const std::string& v) {
             if (v != "quarter" && v != "top" && v != "front")
                 throw UsageError("--view: quarter, top or front, not \"" + v + "\"");
             options.previewView = v;
             viewGiven = true;
         }},
        {"--basket-boxes", true,
         [&](const std::string& v) {
             char* end = nullptr;
             options.basketBoxes = std::strtof(v.c_str(), &end);
             if (v.empty() || *end != '\0' || !(options.basketBoxes > 0) ||
                 options.basketBoxes > 100) {
                 throw UsageError("--basket-boxes: a size above 0, not \"" + v + "\"");
             }
         }},
        {"--bot", false, [&](const std::string&) { options.bot = true; }},
        {"--bot-pads", false, [&](const std::string&) { options.botPads = true; }},
        {"--seed", true,
         [&](const std::string& v) {
             options.seed = SeedNumber(v);
             options.seedGiven = true;
         }},
        {"--timing", false, [&](const std::string&) { options.timing = true; }},
        {"--mixer", false, [&](const std::string&) { options.mixer = true; }},
        {"--key-caps", true,
         [&](const std::string& v) {
             if (v != "jis" && v != "us")
                 throw UsageError("--key-caps: jis or us, not \"" + v + "\"");
             options.usCaps = v == "us";
         }},
        {"--cpu", true, [&](const std::string& v) { options.cpuLevel = LevelNumber(v, "--cpu"); }},
        {"--cpu-side", true,
         [&](const std::string& v) {
             if (v != "1" && v != "2") throw UsageError("--cpu-side: 1 or 2, not \"" + v + "\"");
             options.cpuSide = v == "1" ? 1 : 2;
             cpuSideGiven = true;
         }},
        {"--cpu-other", true,
         [&](const std::string& v) { options.cpuOther = LevelNumber(v, "--cpu-other"); }},
        {"--practice", true,
         [&](const std::string& v) {
             if (v != "batting" && v != "pitching")
                 throw UsageError("--practice: batting or pitching, not \"" + v + "\"");
             options.practice = v == "batting" ? 1 : 2;
         }},
        {"--practice-speed", true,
         [&](const std::string& v) {
             const bool digit = v.size() == 1 && v[0] >= '0' && v[0] <= '5';
             if (!digit && v != "mixed") {
                 throw UsageError("--practice-speed: 1 to 5, or 0 or mixed, not \"" + v + "\"");
             }
             options.practiceSpeed = digit ? v[0] - '0' : 0;
             practiceSpeedGiven = true;
         }},
        {"--practice-steered", false, [&](const std::string&) { options.practiceSteered = true; }},
        {"--ready-batter", false, [&](const std::string&) { options.readyBatter = true; }},
        {"--match", false, [&](const std::string&) { options.directMatch = true; }},
        {"--net-host", true,
         [&](const std::string& v) { options.netHostPort = PortNumber(v, "--net-host"); }},
        {"--net-join", true,
         [&](const std::string& v) {
             const std::size_t colon = v.rfind(':');
             if (colon == std::string::npos || colon == 0) {
                 throw UsageError("--net-join: expected HOST:PORT, not \"" + v + "\"");
             }
             options.netJoinHost = v.substr(0, colon);
             options.netJoinPort = PortNumber(v.substr(colon + 1), "--net-join");
         }},
        {"--net-forge-input", true,
         [&](const std::string& v) {
             char* end = nullptr;
             const long f = std::strtol(v.c_str(), &end, 10);
             if (v.empty() || *end != 0 || f < 0 || f > 1'000'000) {
                 throw UsageError("--net-forge-input: a frame number, not \"" + v + "\"");
             }
             options.netForgeFrame = static_cast<std::int32_t>(f);
         }},
        {"--net-delay", true,
         [&](const std::string& v) {
             const bool digit = v.size() == 1 && v[0] >= '0' && v[0] - '0' <= kMaxNetDelay;
             if (!digit) {
                 throw UsageError("--net-delay: a number of frames from 0 to " +
                                  std::to_string(kMaxNetDelay) + ", not \"" + v + "\"");
             }
             options.netDelay = v[0] - '0';
             netDelayGiven = true;
         }},
        {"--net-latency", true,
         [&](const std::string& v) {
             options.netLatencyMs = Milliseconds(v, "--net-latency");
             netLinkGiven = "--net-latency";
         }},
        {"--net-jitter", true,
         [&](const std::string& v) {
             options.netJitterMs = Milliseconds(v, "--net-jitter");
             netLinkGiven = "--net-jitter";
         }},
        {"--net-loss", true,
         [&](const std::string& v) {
             options.netLossPercent = LossPercent(v);
             netLinkGiven = "--net-loss";
         }},
        {"--net-pace", false,
         [&](const std::string&) {
             options.netPace = true;
             netLinkGiven = "--net-pace";
         }},
        {"--help", false, [&](const std::string&) { options.help = true; }},
    };

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        const std::size_t equals = arg.find('=');
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.erase(equals);
            hasValue = true;
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& candidate : rules) {
            if (candidate.name == arg) rule = &candidate;
        }
        if (rule == nullptr) throw UsageError("unknown option \"" + std::string(argv[i]) + "\"");
        if (rule->takesValue && !hasValue) {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            value = argv[++i];
        } else if (!rule->takesValue && hasValue) {
            throw UsageError(arg + " takes no value");
        }
        rule->handle(value);
    }
    if (!options.preview.empty()) {
        if (renderGiven && !options.glRender) throw UsageError("--preview draws with gl only");
        if (shotTexts.size() != 1) throw UsageError("--preview needs one --shot PATH.png");
        if (!options.script.empty() || options.bot || options.frames || options.summary ||
            !options.soundLog.empty() || !options.stateLog.empty() ||
            !options.recordScript.empty() || options.checkAssets || !options.loadModel.empty() ||
            options.timing) {
            throw UsageError("--preview takes only --texture, --view, --basket-boxes and --shot");
        }
        options.glRender = true;
        options.previewShot = shotTexts.front();
        return options;
    }
    if (!options.textures.empty()) throw UsageError("--texture needs --preview");
    if (viewGiven) throw UsageError("--view needs --preview");
    if (options.basketBoxes > 0) throw UsageError("--basket-boxes needs --preview");
    for (const std::string& v : shotTexts) {
        const std::size_t colon = v.find(':');
        if (colon == std::string::npos || colon + 1 == v.size()) {
            throw UsageError("--shot: expected FRAME:PATH.png, not \"" + v + "\"");
        }
        options.shots.push_back({FrameNumber(v.substr(0, colon), "--shot"), v.substr(colon + 1)});
    }
    if (options.checkAssets && (!options.script.empty() || options.bot || !shotTexts.empty() ||
                                !options.loadModel.empty() || !options.recordScript.empty())) {
        throw UsageError(
            "--check-assets takes no --script, --bot, --shot, --load-model or --record-script");
    }
    if (!options.recordScript.empty() && !options.loadModel.empty()) {
        throw UsageError("--load-model runs no frames to record");
    }
    if (!options.recordScript.empty() && options.recordScript == options.script) {
        throw UsageError("--record-script would overwrite the script it plays");
    }
    if (options.bot && !options.script.empty()) {
        throw UsageError("--bot and --script cannot be used together");
    }
    if (options.botPads && !options.bot) throw UsageError("--bot-pads needs --bot");
    if (options.seedGiven && !options.bot && options.cpuLevel < 0 && options.practice == 0) {
        throw UsageError("--seed needs --bot or --cpu (or --practice)");
    }
    if ((practiceSpeedGiven || options.practiceSteered) && options.practice != 1) {
        throw UsageError("--practice-speed and --practice-steered need --practice batting");
    }
    if (options.practice != 0) {
        if (options.practice == 1 && options.cpuLevel >= 0) {
            throw UsageError("--cpu with --practice: only pitching practice has a computer batter");
        }
        if (cpuSideGiven || options.cpuOther >= 0 || options.directMatch || options.NetPlay()) {
            throw UsageError(
                "--practice takes no --cpu-side, --cpu-other, --match, --net-host or --net-join");
        }
        if (options.bot && !options.frames) {
            throw UsageError("--practice never ends: --bot needs --frames N");
        }
        if (options.readyBatter && options.practice != 1) {
            throw UsageError("--ready-batter: only batting practice has a player batting");
        }
    } else {
        if ((cpuSideGiven || options.cpuOther >= 0) && options.cpuLevel < 0) {
            throw UsageError("--cpu-side and --cpu-other need --cpu");
        }
        if (options.readyBatter && options.cpuLevel < 0)
            throw UsageError("--ready-batter needs --cpu");
    }
    if (!options.shots.empty() && !options.glRender) {
        throw UsageError("--shot needs --render gl");
    }
    if (options.netHostPort != 0 && options.netJoinPort != 0) {
        throw UsageError("--net-host and --net-join cannot be used together");
    }
    if (netDelayGiven && !options.NetPlay())
        throw UsageError("--net-delay needs --net-host or --net-join");
    if (!netLinkGiven.empty() && !options.NetPlay())
        throw UsageError(netLinkGiven + " needs --net-host or --net-join");
    if (options.NetPlay()) {
        if (options.directMatch) {
            throw UsageError("--net-host and --net-join start the match themselves: no --match");
        }
        if (!options.frames && !options.bot) {
            throw UsageError("network play needs --frames N, the match frames to play (or --bot)");
        }
        if (options.botPads || options.cpuLevel >= 0 || options.mixer || options.checkAssets ||
            !options.loadModel.empty() || !options.shots.empty()) {
            throw UsageError(
                "network play takes no --bot-pads, --cpu, --mixer, --check-assets, --load-model "
                "or --shot");
        }
    } else if (options.directMatch) {
        if (!options.frames) throw UsageError("--match needs --frames N, the match frames to play");
        if (options.bot || options.cpuLevel >= 0 || options.mixer || options.checkAssets ||
            !options.loadModel.empty() || !options.shots.empty() || !options.recordScript.empty() ||
            options.timing) {
            throw UsageError(
                "--match takes no --bot, --cpu, --mixer, --check-assets, --load-model, "
                "--shot, --record-script or --timing");
        }
    }
    return options;
}

Options WithPathsFrom(Options options, const std::string& base) {
    const auto anchor = [&](std::string& path) {
        if (!path.empty()) path = (std::filesystem::path(base) / path).lexically_normal().string();
    };
    for (std::string* path :
         {&options.script, &options.soundLog, &options.stateLog, &options.recordScript,
          &options.loadModel, &options.preview, &options.previewShot}) {
        anchor(*path);
    }
    for (Shot& shot : options.shots) anchor(shot.path);
    for (std::string& texture : options.textures) anchor(texture);
    return options;
}

}  // namespace autoplay
