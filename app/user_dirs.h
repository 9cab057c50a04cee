#pragma once
// Where the game keeps a user's settings, by the XDG base directory rules:
// $XDG_CONFIG_HOME/yorutemu/settings.conf (default ~/.config/yorutemu/settings.conf).

#include <string>

namespace pemrok::platform {

// The settings file's path; empty when neither XDG_CONFIG_HOME nor HOME gives an
// absolute path.
std::string SettingsFilePath();

}  // namespace pemrok::platform
