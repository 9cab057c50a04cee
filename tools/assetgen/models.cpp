#include "tools/assetgen/assetgen.h"

namespace assetgen {
void WriteModels(const std::string&) {}
}  // namespace assetgen
