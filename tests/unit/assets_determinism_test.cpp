// The asset generator is deterministic: two runs into fresh directories write the same
// files, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the generator binary twice into sibling temporary directories, loads each tree into a map
// from relative path to file contents, and compares the maps. Relative paths make the two roots
// comparable, and binary reads keep the bytes exact.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

int RunGenerator(const fs::path& out) {
    const std::string command =
        std::string("'") + YORUTEMU_BINARY_DIR "/assetgen' '" + out.string() + "' > /dev/null";
    // A status of 0 means success; only standard output is discarded, so error messages still
    // reach the test log.
    return std::system(command.c_str());
}

TEST(AssetGenerator, TwoRunsWriteIdenticalFiles) {
    const fs::path base =
        fs::temp_directory_path() / ("yorutemu-assets-" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart, but ids are reused, so leftovers are cleared
    // first.
    fs::remove_all(base);
    ASSERT_EQ(RunGenerator(base / "a"), 0);
    ASSERT_EQ(RunGenerator(base / "b"), 0);
    const auto first = ReadTree(base / "a");
    const auto second = ReadTree(base / "b");
    // Both trees are in memory by now, so a failed comparison below leaves no files behind.
    fs::remove_all(base);

    EXPECT_TRUE(first.count("model/RDX/new_map.RDX"));
    EXPECT_GE(first.size(), 12u);
    // With equal sizes, finding each first-run name in the second also rules out extra files
    // there.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        const auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name << " missing from the second run";
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
}

}  // namespace
