#include "app/user_dirs.h"

#include <cstdlib>

namespace pemrok::platform {
namespace {

// $variable when it is an absolute path, else $HOME/fallback; empty without either.
std::string BaseDir(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return std::string(home) + "/" + fallback;
}

}  // namespace

std::string SettingsFilePath() {
    const std::string base = BaseDir("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base + "/yorutemu/settings.conf";
}

std::string UserDataDir() {
    const std::string base = BaseDir("XDG_DATA_HOME", ".local/share");
    return base.empty() ? base : base + "/yorutemu";
}

}  // namespace pemrok::platform
