#pragma once
// Where the game keeps a user's own files, by the XDG base directory rules: settings
// under $XDG_CONFIG_HOME/yorutemu (default ~/.config/yorutemu), data it writes under
// $XDG_DATA_HOME/yorutemu (default ~/.local/share/yorutemu). A relative XDG value is
// ignored, as the rules ask.

#include <string>

namespace pemrok::platform {

// The settings file's path; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string SettingsFilePath();
// The folder for files the game writes; empty when neither XDG_DATA_HOME nor HOME is set.
std::string UserDataDir();

}  // namespace pemrok::platform
