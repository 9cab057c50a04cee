#include "app/user_dirs.h"

#include <cstdlib>

#include "app/file_places.h"

namespace pemrok::platform {

std::string SettingsFilePath() {
    const std::string base = system::UserBaseDirectory(
        [](std::string_view name) -> std::optional<std::string> {
            const char* value = std::getenv(std::string(name).c_str());
            if (value == nullptr) return std::nullopt;
            return std::string(value);
        },
        "XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base + "/yorutemu/settings.conf";
}

}  // namespace pemrok::platform
