/*
 * Follows an autoplay script from its text to the input a game would see, and checks the driver's
 * options beside it. Script text is parsed into directives, which a ScriptPlayer applies to a
 * ScriptInputSource one frame at a time. Each frame runs in a fixed order: BeginFrame sets the
 * input, the test reads it, a state report is filled, and EndFrame gets that report to judge a
 * pending until. Bad text surfaces as ScriptError while parsing, and a wait that runs out as
 * UntilTimeout while playing.
 */
#include "tools/autoplay/script.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/input.h"
#include "tools/autoplay/options.h"
#include "tools/autoplay/script_player.h"

namespace {

using autoplay::Directive;
namespace in = pemrok::input;

// ParseScript reads a stream, so the text is wrapped in one; a ScriptError passes through to the
// caller. Inside this function the local stream hides the namespace alias of the same name.
std::vector<Directive> Parse(const std::string& text) {
    std::istringstream in(text);
    return autoplay::ParseScript(in);
}

TEST(ScriptParser, ReadsEveryKindOfLine) {
    const auto d = Parse(
        "# a comment line\n"
        "\n"
        "0 Z   # start\n"
        "+5 q at rctrl RO YEN caret colon\n"
        "10 mouse 320 -12.5\n"
        "+0 wheel -2\n"
        "12\n"
        "until scene=match\n"
        "until outs>1 timeout 50\n"
        "+3 LMB RMB MMB F1\n");
    // Stops the test on a wrong count, because the checks below index d[0] to d[7] directly.
    ASSERT_EQ(d.size(), 8u);
    EXPECT_EQ(d[0].kind, Directive::Kind::Keys);
    EXPECT_EQ(d[0].line, 3);
    EXPECT_EQ(d[0].frame, 0);
    EXPECT_EQ(d[0].keys, (std::vector<std::uint8_t>{'Z'}));
    EXPECT_TRUE(d[1].relative);
    EXPECT_EQ(d[1].frame, 5);
    // Key names are read without regard to case, "q" and "RO" alike, and the codes keep the order
    // in which the script names them.
    EXPECT_EQ(d[1].keys,
              (std::vector<std::uint8_t>{'Q', in::kVkOem3, in::kVkRControl, in::kVkOem102,
                                         in::kVkOem5, in::kVkOem7, in::kVkOem1}));
    EXPECT_EQ(d[2].kind, Directive::Kind::Mouse);
    EXPECT_EQ(d[2].x, 320.0f);
    EXPECT_EQ(d[2].y, -12.5f);
    EXPECT_EQ(d[3].kind, Directive::Kind::Wheel);
    EXPECT_EQ(d[3].notches, -2);
    // A frame number with nothing after it is a Keys directive with an empty list. When played it
    // releases the keys held until then.
    EXPECT_EQ(d[4].kind, Directive::Kind::Keys);
    EXPECT_TRUE(d[4].keys.empty());
    EXPECT_EQ(d[5].kind, Directive::Kind::Until);
    EXPECT_EQ(d[5].condition.field, "scene");
    EXPECT_EQ(d[5].condition.op, "=");
    EXPECT_EQ(d[5].condition.value, "match");
    // An until without a timeout of its own waits up to 3600 frames; the next one sets 50.
    EXPECT_EQ(d[5].timeout, 3600);
    EXPECT_EQ(d[6].condition.op, ">");
    EXPECT_EQ(d[6].timeout, 50);
    EXPECT_EQ(d[7].keys, (std::vector<std::uint8_t>{in::kVkLButton, in::kVkRButton, in::kVkMButton,
                                                    in::kVkF1}));
    EXPECT_EQ(d[7].line, 10);
}

TEST(ScriptParser, EveryGameKeyHasItsJisName) {
    const char* names[] = {"Q",  "1",         "2",     "3",        "4",      "5",
                           "W",  "A",         "S",     "D",        "Z",      "X",
                           "C",  "0",         "MINUS", "CARET",    "YEN",    "BACKSPACE",
                           "AT", "SEMICOLON", "COLON", "RBRACKET", "PERIOD", "SLASH",
                           "RO", "LCTRL",     "RCTRL", "ENTER",    "SPACE",  "ESC"};
    // The names stand in the order of kGameKeyList and are matched index by index, so a change to
    // that list's order needs the same change in the names above.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(autoplay::KeyCodeOf(names[i]), in::kGameKeyList[i]) << names[i];
    }
    EXPECT_EQ(autoplay::KeyCodeOf("F1"), in::kVkF1);
    EXPECT_EQ(autoplay::KeyCodeOf("UP"), in::kVkUp);
    EXPECT_EQ(autoplay::KeyCodeOf("RIGHT"), in::kVkRight);
    EXPECT_EQ(autoplay::KeyNameOf(in::kVkDown), "DOWN");
    // 0 is the answer for a name that is not known, which is why "1 SHIFT" is among the refused
    // lines below.
    EXPECT_EQ(autoplay::KeyCodeOf("SHIFT"), 0);
}

TEST(ScriptParser, RejectsBadLinesNamingThem) {
    struct Case {
        const char* text;
        int line;
    };
    // Where a row has several lines, the good ones come first, so the number shows that the right
    // line is blamed. In the last row "+2" after frame 10 means frame 12, and the following 11
    // would go back in time.
    const Case cases[] = {
        {"0 Z\nfoo Z\n", 2},
        {"0 Z\n1 SHIFT\n", 2},
        {"-1 Z\n", 1},
        {"+x Z\n", 1},
        {"0 mouse 1\n", 1},
        {"0 mouse a b\n", 1},
        {"0 mouse 1 2 3\n", 1},
        {"0 wheel\n", 1},
        {"0 wheel 1.5\n", 1},
        {"0 wheel 300\n", 1},
        {"until\n", 1},
        {"until scene\n", 1},
        {"until =match\n", 1},
        {"until scene=\n", 1},
        {"until scene==match\n", 1},
        {"until Scene=match\n", 1},
        {"until scene=match timeout\n", 1},
        {"until scene=match timeout 0\n", 1},
        {"until scene=match after 5\n", 1},
        {"# ok\n10 Z\n5 X\n", 3},
        {"10 Z\n+2 X\n11 C\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const autoplay::ScriptError& error) {
            EXPECT_EQ(error.line, c.line);
            // The line number must be in the message as well as in the field: the text has to
            // begin with "line N: ".
            EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.line) + ": ", 0),
                      0u)
                << error.what();
        }
    }
    // After an until the frame it ends in is unknown, so an earlier frame is allowed.
    EXPECT_EQ(Parse("10 Z\nuntil scene=match\n5 X\n").size(), 3u);
}

// Text fields answer only = and !=, so "scene>match" is false. Numbers are compared by value,
// which makes "outs=2.0" hold for 2. A field absent from the report makes a condition false
// whatever the operator, even !=.
TEST(ScriptConditions, NumbersCompareAsNumbersTextOnlyForEquality) {
    pemrok::game::StateReport report;
    report.AddString("scene", "match");
    report.AddInt("outs", 2);
    report.AddFloat("level", 0.5f);
    report.AddNull("fade");
    struct Case {
        const char* condition;
        bool holds;
    };
    const Case cases[] = {
        {"scene=match", true},  {"scene=title", false}, {"scene!=title", true},
        {"scene>match", false}, {"outs>1", true},       {"outs>2", false},
        {"outs>=2", true},      {"outs<3", true},       {"outs<=1", false},
        {"outs=2", true},       {"outs=2.0", true},     {"outs!=2", false},
        {"level=0.5", true},    {"fade=null", true},    {"missing=0", false},
        {"missing!=0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // The condition goes through the parser as an until line, so splitting off two-character
        // operators such as >= is tested along with the comparison.
        const auto d = Parse(std::string("until ") + c.condition + "\n");
        EXPECT_EQ(autoplay::ConditionHolds(d[0].condition, report), c.holds);
    }
}

// Plays a script for `frames` frames, calling report(frame) for the state after each update.
struct Played {
    // Built by walking the codes upwards, so the keys of a frame appear in code order and not in
    // script order: "Z X" reads "XZ".
    std::vector<std::string> held;  // per frame: the codes held, as text
    std::vector<std::vector<std::int32_t>> wheels;
    std::vector<std::pair<float, float>> cursor;
};

// Runs exactly the number of frames asked for, also past the end of the script, so a test can see
// what stays held afterwards. The state callback fills a fresh report each frame; nothing carries
// over from the one before.
Played Play(const std::string& script, int frames,
            const std::function<void(std::int64_t, pemrok::game::StateReport&)>& state) {
    autoplay::ScriptPlayer player(Parse(script));
    autoplay::ScriptInputSource input;
    Played played;
    for (int f = 0; f < frames; ++f) {
        std::vector<std::int32_t> wheels;
        // Must come before the input is read, since this is the call that applies the directives
        // due in frame f.
        player.BeginFrame(f, input, wheels);
        std::string held;
        for (int code = 1; code < 256; ++code) {
            if (input.IsKeyDown(static_cast<std::uint8_t>(code))) held += static_cast<char>(code);
        }
        played.held.push_back(held);
        played.wheels.push_back(wheels);
        float x, y;
        input.CursorPosition(x, y);
        played.cursor.emplace_back(x, y);
        pemrok::game::StateReport report;
        state(f, report);
        player.EndFrame(f, report);
    }
    return played;
}

TEST(ScriptPlayer, HoldsKeysFromTheirFrameOnWithRelativeFrames) {
    // The lines fall on frames 2, 4, 5, 6 and 6: "+2" counts from 2, "+1" from 4, and "+0" stays
    // on the mouse line's frame.
    const auto p = Play("2 Z\n+2 Z X\n+1\n6 mouse 5 6\n+0 wheel 3\n", 8,
                        [](std::int64_t, pemrok::game::StateReport&) {});
    EXPECT_EQ(p.held, (std::vector<std::string>{"", "", "Z", "Z", "XZ", "", "", ""}));
    // Wheel notches belong to the one frame they are given for, whereas the cursor keeps its place
    // until it is moved again.
    EXPECT_EQ(p.wheels[6], (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(p.wheels[5].empty());
    EXPECT_TRUE(p.wheels[7].empty());
    EXPECT_EQ(p.cursor[5], std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(p.cursor[7], std::make_pair(5.0f, 6.0f));
}

TEST(ScriptPlayer, UntilKeepsTheInputAndRelativeFramesCountFromWhereItHeld) {
    // The condition first holds in the report of frame 4, so "+2 X" falls on frame 6. Z stays down
    // while waiting and also through frame 5, until the next keys line replaces it.
    autoplay::ScriptPlayer player(Parse("0 Z\nuntil frame>=4\n+2 X\n"));
    autoplay::ScriptInputSource input;
    std::vector<std::string> held;
    for (int f = 0; f < 9; ++f) {
        std::vector<std::int32_t> wheels;
        player.BeginFrame(f, input, wheels);
        held.push_back(input.IsKeyDown('X') ? "X" : input.IsKeyDown('Z') ? "Z" : "");
        pemrok::game::StateReport report;
        report.AddInt("frame", f);
        player.EndFrame(f, report);
        // Looked at in the middle of the run because LastFrame moves on: 4 once the until has
        // held, 6 after the X line has been placed.
        if (f == 4) {
            EXPECT_EQ(player.LastFrame(), 4);
        }
    }
    EXPECT_EQ(held, (std::vector<std::string>{"Z", "Z", "Z", "Z", "Z", "Z", "X", "X", "X"}));
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(player.LastFrame(), 6);
}

TEST(ScriptPlayer, AnUntilThatNeverHoldsTimesOutNamingItsLine) {
    autoplay::ScriptPlayer player(Parse("0 Z\n\nuntil scene=match timeout 5\n"));
    autoplay::ScriptInputSource input;
    int lastFrame = -1;
    try {
        // The bound only ends the loop if no timeout comes; the FAIL after it then reports that.
        for (int f = 0; f < 100; ++f) {
            std::vector<std::int32_t> wheels;
            player.BeginFrame(f, input, wheels);
            pemrok::game::StateReport report;
            report.AddString("scene", "title");
            // Noted before EndFrame, which is the call that throws, so the frame of the timeout is
            // recorded too. Waiting through frames 0 to 4 uses up the five allowed.
            lastFrame = f;
            player.EndFrame(f, report);
        }
        FAIL() << "no timeout";
    } catch (const autoplay::UntilTimeout& timeout) {
        EXPECT_EQ(timeout.line, 3);
        EXPECT_EQ(lastFrame, 4);  // five frames waited
    }
}

TEST(DriverOptions, AcceptsTheOptionsAndRejectsTheRest) {
    std::vector<std::string> good = {"yorutemu-autoplay", "--script", "s.txt",  "--frames=30",
                                     "--render",          "gl",       "--shot", "3:a.png",
                                     "--shot=7:b.png",    "--summary"};
    std::vector<char*> argv;
    for (auto& arg : good) argv.push_back(arg.data());
    const auto options = autoplay::ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(*options.frames, 30);
    EXPECT_TRUE(options.glRender);
    // The shots are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(options.shots.size(), 2u);
    EXPECT_EQ(options.shots[1].frame, 7);
    EXPECT_EQ(options.shots[1].path, "b.png");
    EXPECT_TRUE(options.summary);

    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "x"},
        {"--frames", "0"},
        {"--render", "vulkan"},
        {"--shot", "3:a.png"},
        {"--shot", "a.png", "--render", "gl"},
        {"--bogus"},
        {"--summary=1"},
        {"--script"},
    };
    for (const auto& args : bad) {
        // Rebuilt for each row with the program name in front; the pointers in v refer to these
        // strings and are valid only within this pass.
        std::vector<std::string> all = {"yorutemu-autoplay"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> v;
        for (auto& arg : all) v.push_back(arg.data());
        EXPECT_THROW(autoplay::ParseOptions(static_cast<int>(v.size()), v.data()),
                     autoplay::UsageError)
            << args[0];
    }
}

// An installed driver runs in its data's directory: every file named on the command
// line is first taken from the directory the driver was started in.
TEST(DriverOptions, FilesNamedAreTakenFromTheStartingDirectory) {
    // The fields are filled directly and not through the parser, so one object can hold names the
    // command line would refuse together, such as loadModel with recordScript.
    autoplay::Options options;
    options.script = "play.txt";
    options.soundLog = "logs/../sound.txt";
    options.stateLog = "/var/tmp/state.jsonl";
    options.recordScript = "rec.txt";
    options.loadModel = "ball.RDX";
    options.shots = {{3, "a.png"}, {7, "/tmp/b.png"}};
    options.textures = {"t.png"};
    options.preview = "m.RDX";
    options.previewShot = "p.png";
    const autoplay::Options anchored = autoplay::WithPathsFrom(options, "/home/ann/run");
    EXPECT_EQ(anchored.script, "/home/ann/run/play.txt");
    // The joined path is also tidied: "logs/.." cancels out. Absolute paths, like the state log
    // below, are kept as given.
    EXPECT_EQ(anchored.soundLog, "/home/ann/run/sound.txt");
    EXPECT_EQ(anchored.stateLog, "/var/tmp/state.jsonl");
    EXPECT_EQ(anchored.recordScript, "/home/ann/run/rec.txt");
    EXPECT_EQ(anchored.loadModel, "/home/ann/run/ball.RDX");
    EXPECT_EQ(anchored.shots[0].path, "/home/ann/run/a.png");
    EXPECT_EQ(anchored.shots[0].frame, 3);
    EXPECT_EQ(anchored.shots[1].path, "/tmp/b.png");
    EXPECT_EQ(anchored.textures[0], "/home/ann/run/t.png");
    EXPECT_EQ(anchored.preview, "/home/ann/run/m.RDX");
    EXPECT_EQ(anchored.previewShot, "/home/ann/run/p.png");
    // A file not named stays unnamed.
    const autoplay::Options none = autoplay::WithPathsFrom(autoplay::Options{}, "/home/ann/run");
    // Joining an empty name to the directory would give a non-empty path, and the option would
    // then look as if it had been set.
    EXPECT_EQ(none.script, "");
    EXPECT_EQ(none.stateLog, "");
}

}  // namespace
