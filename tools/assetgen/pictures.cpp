/*
 * Creates the graphic folder under root, then passes its path and one shared Fonts object to a
 * series of picture writers, so the folder exists before the first of them saves.
 */
#include <filesystem>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/picture_kit.h"

namespace assetgen {

void WritePictures(const std::string& root) {
    const std::string dir = root + "/graphic";
    std::filesystem::create_directories(dir);
    const Fonts fonts;
    WriteScoreSheets(dir, fonts);
    WriteKeyHelp(dir, fonts);
    WriteScreens(dir, fonts);
    WritePlacementPanels(dir, fonts);
    WriteModelTextures(dir, fonts);
    WriteFigureTextures(dir, fonts);
    WriteTitleSet(dir, fonts);
    WriteGround(dir, fonts);
    WriteComputerSheet(dir, fonts);
    WriteHowToPlay(dir, fonts);
}

}  // namespace assetgen
