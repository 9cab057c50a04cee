/*
 * Folds a folder's regular files into one 64-bit value. A walk collects the relative paths,
 * sorting fixes their order, and each file is then read whole and chained into the running hash. A
 * failed walk or read gives nullopt rather than a hash of part of the files.
 */
#include "net/data_hash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "net/state_hash.h"

namespace pemrok::net {

std::optional<std::uint64_t> HashDataFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return std::nullopt;
    // Directory order is the file system's; the relative paths sorted are not.
    std::vector<std::string> paths;
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::follow_directory_symlink, error),
         end;
         it != end; it.increment(error)) {
        if (error) return std::nullopt;
        if (it->is_regular_file(error)) {
            paths.push_back(fs::relative(it->path(), folder, error).generic_string());
        }
    }
    // A failed open or increment turns the iterator into the end one, so the loop stops without
    // reaching its own check.
    if (error) return std::nullopt;
    std::sort(paths.begin(), paths.end());

    std::uint64_t hash = kHashSeed;
    std::vector<std::uint8_t> bytes;
    for (const std::string& path : paths) {
        std::ifstream file(fs::path(folder) / path, std::ios::binary);
        if (!file) return std::nullopt;
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) return std::nullopt;
        // The path's terminating zero and the length keep "ab"+"c" apart from "a"+"bc".
        hash = HashText(path, hash);
        hash = HashBytes(std::vector<std::uint8_t>{0}, hash);
        hash = HashText(std::to_string(bytes.size()), hash);
        hash = HashBytes(bytes, hash);
    }
    // A folder with no regular files gives kHashSeed, not nullopt.
    return hash;
}

}  // namespace pemrok::net
