/*
 * Works out from the program's path whether the game runs installed, and derives the data and
 * recording paths from that. FindFilePlaces starts from the working-directory answer and replaces
 * it only once both the program's directory and the data directory match the layout. The
 * environment and the directory test come in as functions, so the rest is pure path arithmetic.
 */
#include "app/file_places.h"

#include <filesystem>

namespace pemrok::system {

namespace {

constexpr std::string_view kPitchRecordingName = "pitch_data.txt";
// The game's own directory below the user's data directory.
constexpr std::string_view kUserDirectoryName = "yorutemu";

// An empty or relative value counts as unset, so callers go on to their next choice.
std::optional<std::string> AbsoluteVariable(const EnvironmentLookup& environment,
                                            std::string_view name) {
    std::optional<std::string> value = environment(name);
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return value;
}

bool EndsWithDirectory(const std::filesystem::path& dir, const std::string& tail) {
    const std::string text = dir.lexically_normal().string();
    // The leading slash makes the match begin at a whole component: /opt/mylibexec/yorutemu does
    // not end with /libexec/yorutemu.
    const std::string suffix = "/" + std::filesystem::path(tail).lexically_normal().string();
    return text.size() > suffix.size() && text.ends_with(suffix);
}

}  // namespace

std::string UserBaseDirectory(const EnvironmentLookup& environment, std::string_view variable,
                              std::string_view homeFallback) {
    if (std::optional<std::string> value = AbsoluteVariable(environment, variable)) {
        return std::filesystem::path(*value).lexically_normal().string();
    }
    if (std::optional<std::string> home = AbsoluteVariable(environment, "HOME")) {
        return (std::filesystem::path(*home) / homeFallback).lexically_normal().string();
    }
    return {};
}

FilePlaces FindFilePlaces(const std::string& executable, const InstallLayout& layout,
                          const EnvironmentLookup& environment, const DirectoryTest& isDirectory) {
    FilePlaces places;
    places.pitchRecording = std::string(kPitchRecordingName);
    const std::filesystem::path programDir = std::filesystem::path(executable).parent_path();
    if (layout.programDir.empty() || !EndsWithDirectory(programDir, layout.programDir)) {
        return places;
    }
    // From /usr/libexec/yorutemu, "../.." normalises to /usr/ with its slash kept; the loop below
    // cuts it to /usr before /data is appended.
    std::string dataParent = (programDir / layout.dataFromProgram).lexically_normal().string();
    while (dataParent.size() > 1 && dataParent.ends_with('/')) dataParent.pop_back();
    if (!isDirectory(dataParent + "/data")) return places;

    places.installed = true;
    places.dataParent = dataParent;
    const std::string userData = UserBaseDirectory(environment, "XDG_DATA_HOME", ".local/share");
    // Joining onto an empty base would give a relative path and put the recording below the
    // working directory.
    places.pitchRecording =
        userData.empty()
            ? std::string()
            : (std::filesystem::path(userData) / kUserDirectoryName / kPitchRecordingName).string();
    return places;
}

}  // namespace pemrok::system
