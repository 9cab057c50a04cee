// The driver's command lines, as a table: each line accepted with what it sets, or
// refused with a message that names what is wrong.

#include "tools/autoplay/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds an argv as main would receive it: the program name goes in at index 0, so a row in the
// tables lists only what follows it. The strings are taken by value because ParseOptions is handed
// writable char pointers, and they live until it has returned.
autoplay::Options Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "yorutemu-autoplay");
    std::vector<char*> argv;
    // The pointers are collected only after the insert, which may move the strings. Changing args
    // after this loop would leave argv dangling.
    for (auto& arg : args) argv.push_back(arg.data());
    return autoplay::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Brackets keep the argument borders visible in a failure trace: {"--frames", "0"} becomes "
// [--frames] [0]", and an empty argument would still show as "[]". A row without arguments gives
// an empty text.
std::string Shown(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) line += " [" + a + "]";
    return line;
}

// Each row is parsed afresh and judged by its own predicate, which looks only at the fields the
// row is about. A row that is refused throws out of the loop, so the rows after it are not tried.
TEST(DriverOptionLines, AcceptedLinesSetWhatTheySay) {
    using Options = autoplay::Options;
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const Options&)> sets;
    };
    // The rows cover both ways of giving a value, "--frames 7" and "--frames=9", and a repeated
    // option, where the last one wins. A value may itself look like an option: --script takes
    // "--odd-name" as its file.
    const std::vector<Case> cases = {
        {{}, [](const Options& o) { return !o.frames && !o.bot && o.script.empty(); }},
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"--frames", "7", "--frames=9"}, [](const Options& o) { return *o.frames == 9; }},
        {{"--script", "--odd-name"}, [](const Options& o) { return o.script == "--odd-name"; }},
        {{"--bot", "--bot-pads", "--seed", "4294967295"},
         [](const Options& o) { return o.bot && o.botPads && o.seed == 4294967295u; }},
        {{"--cpu", "strong", "--cpu-side", "2", "--cpu-other=easy", "--seed", "0"},
         [](const Options& o) {
             // The levels are stored as numbers: easy 0, normal 1, strong 2. Seed 0 is a valid
             // seed, so seedGiven is what tells it from a line without --seed. The next row leaves
             // out --cpu-side and expects side 1.
             return o.cpuLevel == 2 && o.cpuSide == 2 && o.cpuOther == 0 && o.seedGiven;
         }},
        {{"--cpu", "normal", "--ready-batter"},
         [](const Options& o) { return o.cpuLevel == 1 && o.cpuSide == 1 && o.readyBatter; }},
        {{"--practice", "batting", "--practice-speed", "5", "--practice-steered", "--ready-batter"},
         [](const Options& o) {
             // Batting is stored as 1 and pitching as 2. This line has --ready-batter without
             // --cpu, which is refused outside batting practice. For the speed, 0 stands for
             // mixed, as the next row shows.
             return o.practice == 1 && o.practiceSpeed == 5 && o.practiceSteered;
         }},
        {{"--practice", "batting", "--practice-speed=mixed"},
         [](const Options& o) { return o.practiceSpeed == 0; }},
        {{"--practice", "pitching", "--cpu", "easy", "--bot", "--frames", "100"},
         [](const Options& o) { return o.practice == 2 && o.cpuLevel == 0 && o.bot; }},
        {{"--render", "gl", "--shot", "0:a.png", "--shot", "12:b.png"},
         [](const Options& o) {
             // Each --shot adds an entry, in the order given, split into frame and path:
             // "12:b.png" ends with path "b.png". Frame 0 is allowed here, while --frames starts
             // from 1.
             return o.glRender && o.shots.size() == 2 && o.shots[0].frame == 0 &&
                    o.shots[1].path == "b.png";
         }},
        {{"--preview", "m.RDX", "--shot", "p.png", "--texture", "a.png", "--texture", "b.png",
          "--view", "top", "--basket-boxes", "5.5"},
         [](const Options& o) {
             // With --preview the value of --shot is a plain path and lands in previewShot, and gl
             // drawing is on without --render gl. 5.5 is exact in a float, so comparing with ==
             // holds.
             return o.glRender && o.previewShot == "p.png" && o.textures.size() == 2 &&
                    o.previewView == "top" && o.basketBoxes == 5.5f;
         }},
        {{"--check-assets", "--render", "gl"},
         [](const Options& o) { return o.checkAssets && o.glRender; }},
        {{"--key-caps", "us", "--mixer", "--timing", "--summary"},
         [](const Options& o) { return o.usCaps && o.mixer && o.timing && o.summary; }},
        {{"--net-host", "5", "--frames", "9", "--net-forge-input", "0", "--net-delay", "8"},
         [](const Options& o) { return o.netForgeFrame == 0 && o.netDelay == 8; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.args));
        // The Options returned by Parse is a temporary that lives until the predicate has run, so
        // the reference the lambda takes stays valid.
        EXPECT_TRUE(c.sets(Parse(c.args)));
    }
}

// The counterpart of the table above: each line must throw UsageError, and the complete message is
// compared, so rewording one in the parser means changing its row here.
TEST(DriverOptionLines, RefusedLinesSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the whole message
    };
    // Where an option depends on another, a row testing its value brings the partner along, so
    // that only one rule is broken. "--seed 4294967296" comes with --bot, and the range is then
    // the only complaint; that number is one above the largest seed accepted in the first table.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"script.txt"}, "unexpected argument \"script.txt\""},
        {{"--summary=1"}, "--summary takes no value"},
        {{"--script"}, "--script needs a value"},
        {{"--frames", "0"}, "--frames: \"0\" is not a frame number from 1 on"},
        {{"--frames", "-3"}, "--frames: \"-3\" is not a frame number from 1 on"},
        {{"--frames", "1e3"}, "--frames: \"1e3\" is not a frame number from 1 on"},
        {{"--render", "vulkan"}, "--render: null or gl, not \"vulkan\""},
        {{"--seed", "4294967296", "--bot"},
         "--seed: \"4294967296\" is not a number from 0 to 4294967295"},
        {{"--seed", "3"}, "--seed needs --bot or --cpu (or --practice)"},
        {{"--cpu", "hard"}, "--cpu: easy, normal or strong, not \"hard\""},
        {{"--cpu", "easy", "--cpu-side", "3"}, "--cpu-side: 1 or 2, not \"3\""},
        {{"--cpu-side", "2"}, "--cpu-side requires --cpu"},
        {{"--cpu-other", "easy"}, "--cpu-other requires --cpu"},
        {{"--ready-batter"}, "--ready-batter needs --cpu"},
        {{"--bot", "--script", "s"}, "--script excludes --bot"},
        {{"--bot-pads"}, "--bot-pads requires --bot"},
        {{"--practice", "fielding"}, "--practice: batting or pitching, not \"fielding\""},
        {{"--practice-speed", "6", "--practice", "batting"},
         "--practice-speed: 1 to 5, or 0 or mixed, not \"6\""},
        {{"--practice-steered"}, "--practice-steered requires --practice"},
        {{"--practice-speed", "3"}, "--practice-speed requires --practice"},
        {{"--practice", "pitching", "--practice-steered"},
         "--practice-speed and --practice-steered need --practice batting"},
        {{"--practice", "batting", "--cpu", "easy"},
         "--cpu with --practice: only pitching practice has a computer batter"},
        {{"--practice", "batting", "--bot"}, "--practice never ends: --bot needs --frames N"},
        {{"--practice", "pitching", "--ready-batter"},
         "--ready-batter: only batting practice has a player batting"},
        {{"--shot", "3:a.png"}, "--shot needs --render gl"},
        {{"--shot", "a.png", "--render", "gl"}, "--shot: expected FRAME:PATH.png, not \"a.png\""},
        {{"--shot", "x:a.png", "--render", "gl"}, "--shot: \"x\" is not a frame number"},
        {{"--script", "s", "--record-script", "s"},
         "--record-script would overwrite the script it plays"},
        {{"--texture", "t.png"}, "--texture requires --preview"},
        {{"--view", "top"}, "--view requires --preview"},
        {{"--preview", "m", "--shot", "p.png", "--view", "side"},
         "--view: quarter, top or front, not \"side\""},
        {{"--preview", "m", "--shot", "p.png", "--basket-boxes", "0"},
         "--basket-boxes: a size above 0, not \"0\""},
        {{"--preview", "m"}, "--preview needs one --shot PATH.png"},
        {{"--preview", "m", "--shot", "p.png", "--render", "null"}, "--preview draws with gl only"},
        {{"--key-caps", "de"}, "--key-caps: jis or us, not \"de\""},
        {{"--net-forge-input", "x", "--net-host", "1", "--frames", "9"},
         "--net-forge-input: a frame number, not \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.args));
        try {
            Parse(c.args);
            // Reached only when Parse did not throw. ADD_FAILURE marks the test as failed without
            // leaving it, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const autoplay::UsageError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// CLI11 states "A excludes B" from the side it checks first; either names both.
TEST(DriverOptionLines, OptionsThatCannotGoTogetherAreNamedBoth) {
    // The --shot beside --preview is there because a preview needs one. Batting practice with just
    // --cpu easy gets a message of its own in the table above; with --cpu-side added, the line is
    // refused as an exclusion instead.
    const std::vector<std::vector<std::string>> cases = {
        {"--preview", "m", "--shot", "p.png", "--script", "s"},
        {"--preview", "m", "--shot", "p.png", "--timing"},
        {"--check-assets", "--bot"},
        {"--check-assets", "--load-model", "m"},
        {"--load-model", "m", "--record-script", "r"},
        {"--practice", "batting", "--cpu", "easy", "--cpu-side", "2"},
        {"--practice", "batting", "--match", "--frames", "9"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(Shown(args));
        try {
            Parse(args);
            ADD_FAILURE() << "accepted";
        } catch (const autoplay::UsageError& error) {
            const std::string message = error.what();
            // The joining word, with its spaces, marks the kind of refusal whichever option is
            // named first. The message is printed when the word is not found.
            EXPECT_NE(message.find(" excludes "), std::string::npos) << message;
        }
    }
}

// The option names are written out by hand, so an option added to the parser is checked here only
// once its name is added to this list too.
TEST(DriverOptionLines, TheUsageListsEveryOptionOnce) {
    const std::string text = autoplay::UsageText();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the usage line.
    EXPECT_EQ(text.rfind("usage: yorutemu-autoplay", 0), 0u);
    for (const char* option : {"--script",
                               "--frames",
                               "--render",
                               "--shot",
                               "--sound-log",
                               "--state-log",
                               "--record-script",
                               "--summary",
                               "--load-model",
                               "--check-assets",
                               "--preview",
                               "--texture",
                               "--view",
                               "--basket-boxes",
                               "--bot",
                               "--bot-pads",
                               "--seed",
                               "--cpu",
                               "--cpu-side",
                               "--cpu-other",
                               "--ready-batter",
                               "--practice",
                               "--practice-speed",
                               "--practice-steered",
                               "--key-caps",
                               "--mixer",
                               "--timing",
                               "--match",
                               "--net-host",
                               "--net-join",
                               "--net-forge-input",
                               "--net-delay",
                               "--net-latency",
                               "--net-jitter",
                               "--net-loss",
                               "--net-pace",
                               "--help"}) {
        // The line that introduces the option starts with two spaces and its name.
        const std::string line = std::string("\n  ") + option + " ";
        // An option may stand alone on its line. Requiring a space or a line end after the name
        // keeps a longer option from standing in for a shorter one: "--cpu-side" does not count as
        // "--cpu".
        const std::string flagLine = std::string("\n  ") + option + "\n";
        EXPECT_TRUE(text.find(line) != std::string::npos ||
                    text.find(flagLine) != std::string::npos)
            << option;
    }
    // Looks for the beginning of the exit status section only; the other codes can be reworded
    // without touching this test.
    EXPECT_NE(text.find("Exit status: 0 done"), std::string::npos);
}

}  // namespace
