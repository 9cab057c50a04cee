// Writes every model the game reads into root/model/RDX.
#include <filesystem>
#include <utility>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/model_parts.h"

namespace assetgen {

// Creates the directory tree first, then builds and writes one model per table entry; each built
// model is a temporary that is gone before the next build starts. The name becomes the file stem,
// so {"new_map", BuildBoard} ends up in root/model/RDX/new_map.RDX.
void WriteModels(const std::string& root) {
    const std::string dir = root + "/model/RDX";
    std::filesystem::create_directories(dir);
    const std::pair<const char*, Model (*)()> models[] = {
        {"auditorium", BuildAuditorium}, {"ball", BuildBall},     {"base", BuildBase},
        {"basket", BuildBasket},         {"bat", BuildBat},       {"dome", BuildDome},
        {"floor", BuildFloor},           {"new_map", BuildBoard}, {"pitch", BuildPitcher},
        {"putup", BuildRunner},          {"range", BuildRange},   {"titlemodel", BuildTitleModel},
    };
    for (const auto& [name, build] : models) WriteRdx(dir + "/" + name + ".RDX", build());
}

}  // namespace assetgen
