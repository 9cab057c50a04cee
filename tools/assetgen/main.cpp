// assetgen OUTDIR: writes the game's whole data tree (models, pictures, sounds).
// assetgen --desktop-icons OUTDIR: writes the icon files a desktop installs.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "tools/assetgen/assetgen.h"

int main(int argc, char** argv) {
    const bool desktopIcons = argc == 3 && std::strcmp(argv[1], "--desktop-icons") == 0;
    if (argc != 2 && !desktopIcons) {
        std::fprintf(stderr, "usage: assetgen OUTDIR\n       assetgen --desktop-icons OUTDIR\n");
        return 2;
    }
    try {
        if (desktopIcons) {
            assetgen::WriteDesktopIcons(argv[2]);
            return 0;
        }
        const std::string root = argv[1];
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
