#pragma once
// The asset generator's parts: each writes its share of the data tree under root.

#include <string>

namespace assetgen {

void WriteModels(const std::string& root);
void WritePictures(const std::string& root);
void WriteSounds(const std::string& root);

}  // namespace assetgen
