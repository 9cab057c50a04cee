// The file places of this very process: its own path, its environment, and the
// layout the build installs (generated into app/install_layout_config.h).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/file_places.h"
#include "app/install_layout_config.h"
#include "base/exception.h"
#include "match/pitch_recorder.h"

namespace pemrok::system {

FilePlaces FindOwnFilePlaces() {
    std::error_code error;
    // Without its own path (an empty one) the program cannot be an installed one.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const InstallLayout layout{kInstalledProgramDir, kInstalledDataFromProgram};
    return FindFilePlaces(
        executable.string(), layout,
        [](std::string_view name) -> std::optional<std::string> {
            const char* value = std::getenv(std::string(name).c_str());
            if (value == nullptr) return std::nullopt;
            return std::string(value);
        },
        [](const std::string& path) {
            std::error_code ignored;
            return std::filesystem::is_directory(path, ignored);
        });
}

void SettleIn(const FilePlaces& places) {
    if (!places.dataParent.empty() && ::chdir(places.dataParent.c_str()) != 0) {
        Throw("データのフォルダに移れません\n" + places.dataParent);
    }
    baseball::programPitchRecorder.SetPath(places.pitchRecording);
}

}  // namespace pemrok::system
