// assetgen OUTDIR: writes the game's whole data tree (models, pictures, sounds).
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/assetgen/assetgen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR\n");
        return 2;
    }
    const std::string root = argv[1];
    try {
        std::filesystem::create_directories(root);
        assetgen::WriteModels(root);
        assetgen::WritePictures(root);
        assetgen::WriteSounds(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
