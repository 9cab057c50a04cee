// The hash of the data folder: the same for the same files however they were written,
// different for one byte, one name or one file more, and none for a missing folder.

#include "net/data_hash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace pemrok {
namespace {

namespace fs = std::filesystem;

class DataHashTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("yorutemu_data_hash_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A folder `name` holding these files (relative path, contents), written in order.
    std::string Folder(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path folder = root_ / name;
        for (const auto& [path, bytes] : files) {
            fs::create_directories((folder / path).parent_path());
            std::ofstream(folder / path, std::ios::binary) << bytes;
        }
        fs::create_directories(folder);
        return folder.string();
    }

    fs::path root_;
};

TEST_F(DataHashTest, SameFilesSameHashAnyDifferenceAnother) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"se/a.wav", "RIFF-a"},
        {"model/RDX/b.RDX", "model b"},
        {"c.png", std::string("\0\1\2", 3)}};
    const auto base = net::HashDataFolder(Folder("base", files));
    ASSERT_TRUE(base);
    // Written in another order: the directory order must not matter.
    EXPECT_EQ(net::HashDataFolder(Folder("reversed", {files.rbegin(), files.rend()})), base);

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
    };
    const std::vector<Case> differences = {
        {"one byte", {files[0], files[1], {"c.png", std::string("\0\1\3", 3)}}},
        {"one name", {files[0], files[1], {"d.png", std::string("\0\1\2", 3)}}},
        {"one file more", {files[0], files[1], files[2], {"e.txt", ""}}},
        {"one file less", {files[0], files[1]}},
        {"bytes moved between files",
         {{"se/a.wav", "RIFF-"}, {"model/RDX/b.RDX", "amodel b"}, files[2]}},
    };
    for (std::size_t i = 0; i < differences.size(); ++i) {
        const auto other =
            net::HashDataFolder(Folder("other" + std::to_string(i), differences[i].files));
        ASSERT_TRUE(other) << differences[i].what;
        EXPECT_NE(*other, *base) << differences[i].what;
    }
}

TEST_F(DataHashTest, NoFolderNoHash) {
    EXPECT_FALSE(net::HashDataFolder((root_ / "missing").string()));
}

}  // namespace
}  // namespace pemrok
