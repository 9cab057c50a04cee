/*
 * Turns the settings into commented "name = value" text and back. One table, kFields, drives both
 * directions: Parse looks up each name and its range there, and Format writes the rows in order.
 * Load and Save add the file handling around these two and append what went wrong to the caller's
 * list.
 */
#include "base/settings.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace pemrok::settings {
namespace {

// One row per setting: its name in the file, the int member it fills, its inclusive limits and the
// text Format puts above it. A new setting needs a row as well as a member; without the row it is
// neither read nor saved.
struct IntField {
    std::string_view name;
    int Settings::*member;
    int min, max;
    std::string_view comment;
};

constexpr IntField kFields[] = {
    {"window_width", &Settings::windowWidth, 320, 16384, "window width in pixels"},
    {"window_height", &Settings::windowHeight, 240, 16384, "window height in pixels"},
    {"fullscreen", &Settings::fullscreen, 0, 1, "1: desktop fullscreen, 0: a window"},
    {"cpu_level", &Settings::cpuLevel, 0, 2, "the computer's strength: 0 easy, 1 normal, 2 strong"},
    {"cpu_side", &Settings::cpuSide, 1, 2, "the computer's side: 1 fields first, 2 bats first"},
    {"key_layout", &Settings::keyLayout, 0, 2,
     "key caps and bindings: 0 as the keyboard says, 1 Japanese (JIS), 2 US"},
    {"music_volume", &Settings::musicVolume, 0, 100, "music volume in percent"},
    {"effects_volume", &Settings::effectsVolume, 0, 100, "sound effects volume in percent"},
    {"muted", &Settings::muted, 0, 1, "1: no sound at all (M switches it in the game)"},
    {"net_input_delay", &Settings::netInputDelay, 0, 8,
     "network play: frames between a key and its effect (more: fewer corrections)"},
    {"timing_cue_two_players", &Settings::timingCueTwoPlayers, 0, 1,
     "1: the swing's timing shown after each pitch in matches of two players too"},
};

// Carriage returns count as blanks, so files with \r\n line ends parse alike although Load reads
// in binary mode. The result points into the argument's characters.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

// Starts from the defaults and overwrites a member only after its line has passed every check.
// When a name occurs twice, the last valid value wins.
Settings Parse(std::string_view text, std::vector<std::string>& problems) {
    Settings settings;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a newline, end is npos and end + 1 would wrap to 0, handing back the same text
        // for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so the number in a problem matches the file.
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back(where + "not \"name = value\"");
            continue;
        }
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        const IntField* field = nullptr;
        for (const IntField& f : kFields) {
            if (f.name == name) field = &f;
        }
        if (field == nullptr) {
            problems.push_back(where + "unknown setting \"" + std::string(name) + "\"");
            continue;
        }
        int number = 0;
        const auto [rest, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        // An empty value or one too big for int sets error; "12px" and "1.5" leave rest short of
        // the end.
        if (error != std::errc{} || rest != value.data() + value.size()) {
            problems.push_back(where + std::string(name) + " is not a whole number");
            continue;
        }
        if (number < field->min || number > field->max) {
            problems.push_back(where + std::string(name) + " = " + std::to_string(number) +
                               " is out of range (" + std::to_string(field->min) + " to " +
                               std::to_string(field->max) + ")");
            continue;
        }
        settings.*(field->member) = number;
    }
    return settings;
}

// The description lines start with '#', so Parse drops them and reads back the same settings, as
// long as each value is within its range.
std::string Format(const Settings& settings) {
    std::string text = "# ヨルテム。 settings (rewritten when the game ends)\n";
    for (const IntField& f : kFields) {
        text += "# " + std::string(f.comment) + ", " + std::to_string(f.min) + " to " +
                std::to_string(f.max) + "\n";
        text += std::string(f.name) + " = " + std::to_string(settings.*(f.member)) + "\n";
    }
    return text;
}

Settings Load(const std::string& path, std::vector<std::string>& problems) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        problems.push_back(path + ": no settings file yet; the defaults are used");
        return Settings{};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problems.push_back(path + ": cannot be read; the defaults are used");
        return Settings{};
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<std::string> lines;
    // Parse knows only line numbers, so its problems go into a separate list and get the path put
    // in front.
    const Settings settings = Parse(text.str(), lines);
    for (const std::string& line : lines) problems.push_back(path + ": " + line);
    return settings;
}

bool Save(const std::string& path, const Settings& settings, std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target(path);
    // A bare file name has no parent to create. A failure here is not reported by itself; it shows
    // when the temporary file cannot be opened.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << Format(settings);
        // Closing flushes the buffer, so a full disk shows in the stream's state before the old
        // file is replaced.
        file.close();
        if (!file) {
            problems.push_back(path + ": cannot be written");
            fs::remove(temporary, error);
            return false;
        }
    }
    // Replaces an existing target; up to here the previous settings file is untouched.
    fs::rename(temporary, target, error);
    if (error) {
        problems.push_back(path + ": cannot be written (" + error.message() + ")");
        // This call overwrites error, so its message has to be taken first.
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace pemrok::settings
