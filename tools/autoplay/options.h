#pragma once
// The driver's command line. A bad option ends the driver with status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/option_parsing.h"

namespace autoplay {

// The game's: a bad command line, script line or file named.
using UsageError = pemrok::system::UsageError;

struct Shot {
    std::int64_t frame = 0;
    std::string path;
};

struct Options {
    std::string script;                  // empty: no key is ever held
    std::optional<std::int64_t> frames;  // empty: the script's end and 60 frames more
    bool glRender = false;
    std::vector<Shot> shots;
    std::string soundLog;
    std::string stateLog;
    std::string recordScript;  // the input of every frame, as a script
    bool summary = false;
    std::string loadModel;
    bool help = false;
    bool bot = false;        // both sides played by the bot instead of a script
    std::uint32_t seed = 1;  // the bot's own choices
    bool seedGiven = false;
    bool usCaps = false;         // the key help and how-to-play page with a US keyboard's caps
    bool botPads = false;        // the bot plays through two virtual pads, not the keys
    bool mixer = false;          // sounds through SDL2_mixer (its dummy output), channels reported
    bool timing = false;         // per-frame costs and peak memory at the end
    std::int32_t cpuLevel = -1;  // the computer's strength (0 easy .. 2 strong); -1 none
    std::int32_t cpuSide = 1;    // the computer's side
    std::int32_t cpuOther = -1;  // a computer on the player's side too, at this level
    // The player's side counts as a ready batter at once: the computer pitches without
    // waiting for a batting key (as for the bot; a replay of a bot's recording needs it).
    bool readyBatter = false;
    // A practice session started at once (no title): 1 batting, 2 pitching; 0 none.
    std::int32_t practice = 0;
    std::int32_t practiceSpeed = 0;  // batting practice: 1..5, 0 mixed
    bool practiceSteered = false;    // batting practice: pitches steered in flight
    bool checkAssets = false;
    std::string preview;                // a model file to draw instead of running frames
    std::vector<std::string> textures;  // the preview's, the n-th for object n
    std::string previewShot;
    std::string previewView = "quarter";  // quarter, top or front
    float basketBoxes = 0;  // > 0: the model placed as a basket of this size, boxes drawn
    // A two-player match started at once (no title), played from its first match frame.
    bool directMatch = false;
    // Network play: host on this port as side 1, or join HOST:PORT as side 2.
    std::uint16_t netHostPort = 0;
    std::string netJoinHost;
    std::uint16_t netJoinPort = 0;
    std::int32_t netDelay = 2;  // frames between a local input and the frame it acts on
    // For the tests of a desync: this machine steps this frame with the peer's keys
    // turned over, as if it had taken a forged packet (-1: never).
    std::int32_t netForgeFrame = -1;
    // A worse link than the real one (net/conditioned_transport.h): round trip and
    // jitter in milliseconds, unreliable packets lost in percent.
    std::int32_t netLatencyMs = 0;
    std::int32_t netJitterMs = 0;
    double netLossPercent = 0;
    bool netPace = false;  // network play stepped at the game's frame rate

    bool NetPlay() const { return netHostPort != 0 || netJoinPort != 0; }
    bool NetConditioned() const {
        return netLatencyMs != 0 || netJitterMs != 0 || netLossPercent != 0;
    }
};

// The most --net-delay takes: the session stalls after 10 frames on guesses.
constexpr std::int32_t kMaxNetDelay = 8;
// The most --net-latency and --net-jitter take, in milliseconds.
constexpr std::int32_t kMaxNetMilliseconds = 10000;

// Accepts "--name value" and "--name=value". Throws UsageError.
Options ParseOptions(int argc, char** argv);

// The --help text, made from the same options ParseOptions reads.
std::string UsageText();

// Every file the options name, relative ones taken from base: an installed driver
// changes into its data's directory, and the files the user named stay the ones
// meant.
Options WithPathsFrom(Options options, const std::string& base);

}  // namespace autoplay
