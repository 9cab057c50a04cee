#pragma once
// Where the game keeps a user's files, by the XDG base directory rules: the settings
// in $XDG_CONFIG_HOME/yorutemu/settings.conf (default ~/.config/yorutemu/), reports
// in $XDG_DATA_HOME/yorutemu/ (default ~/.local/share/yorutemu/).

#include <string>

namespace pemrok::platform {

// The settings file's path; empty when neither XDG_CONFIG_HOME nor HOME gives an
// absolute path.
std::string SettingsFilePath();
// The game's data folder ($XDG_DATA_HOME/yorutemu); empty as above.
std::string UserDataFolder();

}  // namespace pemrok::platform
