#pragma once
// Where the game reads its data/ and writes its one output, the pitch recording.
// Started from the build tree (scripts/run) both lie in the working directory. An
// installed program lives in its own directory below the prefix (PREFIX/libexec/
// yorutemu), its data a fixed relative path away; it then reads data/ from there and
// writes the recording into the user's data directory ($XDG_DATA_HOME/yorutemu).
// The decision is made here, from the program's own path, and handed to the game.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pemrok::system {

// The installed layout, as the build configured it.
struct InstallLayout {
    std::string programDir;       // below the prefix, e.g. "libexec/yorutemu"
    std::string dataFromProgram;  // from programDir to the directory holding data/
};

struct FilePlaces {
    bool installed = false;
    std::string dataParent;  // holds data/; empty: the working directory
    // Where pitch_data.txt goes; empty when an installed game finds no user
    // directory (neither $XDG_DATA_HOME nor $HOME), and then nothing is written.
    std::string pitchRecording;
};

// A variable of the environment, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
using DirectoryTest = std::function<bool(const std::string& path)>;

// A base directory of the XDG scheme: $variable when set to an absolute path (the
// scheme says relative ones are to be ignored), otherwise $HOME/homeFallback; empty
// when neither gives an absolute path.
std::string UserBaseDirectory(const EnvironmentLookup& environment, std::string_view variable,
                              std::string_view homeFallback);

// executable: the running program's absolute path. Installed when it lies in
// layout.programDir and its data/ is where the layout puts it.
FilePlaces FindFilePlaces(const std::string& executable, const InstallLayout& layout,
                          const EnvironmentLookup& environment, const DirectoryTest& isDirectory);

// The layout this build installs, the program's own path (/proc/self/exe) and the
// real environment: the places for this process.
FilePlaces FindOwnFilePlaces();

// Makes the places the process's own: changes into dataParent (Exception when that
// fails) and points the program's pitch recorder at pitchRecording.
void SettleIn(const FilePlaces& places);

}  // namespace pemrok::system
