#include "app/user_dirs.h"

#include <cstdlib>

#include "app/file_places.h"

namespace pemrok::platform {

namespace {

// The game's own folder below an XDG base directory of the real environment; empty
// when the environment gives no base.
std::string OwnFolderBelow(std::string_view variable, std::string_view homeFallback) {
    const std::string base = system::UserBaseDirectory(
        [](std::string_view name) -> std::optional<std::string> {
            const char* value = std::getenv(std::string(name).c_str());
            if (value == nullptr) return std::nullopt;
            return std::string(value);
        },
        variable, homeFallback);
    return base.empty() ? base : base + "/yorutemu";
}

}  // namespace

std::string SettingsFilePath() {
    const std::string folder = OwnFolderBelow("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? folder : folder + "/settings.conf";
}

std::string UserDataFolder() {
    return OwnFolderBelow("XDG_DATA_HOME", ".local/share");
}

}  // namespace pemrok::platform
