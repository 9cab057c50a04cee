#pragma once
// The asset generator's parts: each writes its share of the data tree under root.

#include <string>

namespace assetgen {

void WriteModels(const std::string& root);
void WritePictures(const std::string& root);
void WriteSounds(const std::string& root);
// The icon for the desktop, outside the data tree: yorutemu-SIZE.png for sizes
// 48, 64, 128 and 256, and yorutemu.svg.
void WriteDesktopIcons(const std::string& dir);

}  // namespace assetgen
