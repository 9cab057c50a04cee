#include "options.h"

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace autoplay {

const char* const kUsage =
    "usage: yorutemu-autoplay [options]\n"
    "Runs the game's frames without a window and without pacing, input from a script.\n"
    "  --script FILE          input script (FRAME KEY..., FRAME mouse X Y, FRAME wheel N,\n"
    "                         until CONDITION [timeout N]; keys by their JIS caps)\n"
    "  --frames N             frames to run (default: to the script's end and 60 more)\n"
    "  --render null|gl       null draws nothing; gl draws offscreen (default null)\n"
    "  --shot FRAME:PATH.png  with gl, the picture at the end of FRAME (repeatable)\n"
    "  --sound-log PATH       every sound call with its frame, one a line\n"
    "  --state-log PATH       the state after each frame's update, one JSON line a frame\n"
    "  --summary              the last frame's state line on standard output\n"
    "  --load-model PATH      load one model file and describe it\n"
    "Exit status: 0 done, 1 a model failed to load, 2 bad option or script line,\n"
    "3 an until timed out, 255 the game's exception.\n";

namespace {

std::int64_t FrameNumber(const std::string& text, const std::string& option) {
    bool digits = !text.empty() && text.size() <= 12;
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) throw UsageError(option + ": \"" + text + "\" is not a frame number");
    return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    using Handler = std::function<void(const std::string&)>;
    struct Spec {
        std::string_view name;
        bool takesValue;
        Handler handle;
    };
    // Later options (asset checks, previews, bots, timing) join this table.
    const Spec specs[] = {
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
         }},
        {"--shot", true,
         [&](const std::string& v) {
             const std::size_t colon = v.find(':');
             if (colon == std::string::npos || colon + 1 == v.size()) {
                 throw UsageError("--shot: expected FRAME:PATH.png, not \"" + v + "\"");
             }
             options.shots.push_back(
                 {FrameNumber(v.substr(0, colon), "--shot"), v.substr(colon + 1)});
         }},
        {"--sound-log", true, [&](const std::string& v) { options.soundLog = v; }},
        {"--state-log", true, [&](const std::string& v) { options.stateLog = v; }},
        {"--summary", false, [&](const std::string&) { options.summary = true; }},
        {"--load-model", true, [&](const std::string& v) { options.loadModel = v; }},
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
        const Spec* spec = nullptr;
        for (const Spec& candidate : specs) {
            if (candidate.name == arg) spec = &candidate;
        }
        if (spec == nullptr) throw UsageError("unknown option \"" + std::string(argv[i]) + "\"");
        if (spec->takesValue && !hasValue) {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            value = argv[++i];
        } else if (!spec->takesValue && hasValue) {
            throw UsageError(arg + " takes no value");
        }
        spec->handle(value);
    }
    if (!options.shots.empty() && !options.glRender) {
        throw UsageError("--shot needs --render gl");
    }
    return options;
}

}  // namespace autoplay
