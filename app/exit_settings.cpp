/*
 * Holds the latest settings under one mutex and saves them at most once.
 */
#include "app/exit_settings.h"

namespace pemrok {

void ExitSettings::Keep(const settings::Settings& settings) {
    const std::lock_guard<std::mutex> lock(mutex_);
    settings_ = settings;
}

bool ExitSettings::WriteOnce(std::vector<std::string>& problems) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (written_) return false;
    // Set before the path check, so an empty path also uses up the one write.
    written_ = true;
    if (path_.empty()) return false;
    return settings::Save(path_, settings_, problems);
}

}  // namespace pemrok
