#include "check_assets.h"

#include <memory>
#include <string>

#include "base/exception.h"
#include "geometry/model.h"
#include "geometry/rdx_reader.h"
#include "match/baskets.h"
#include "match/bat.h"
#include "match/field_map.h"

namespace autoplay {
namespace {

// Every picture the game loads. A script test compares this list with the path
// literals in the game's sources, so a new file cannot be left out.
constexpr const char* kImages[] = {
    "data/graphic/Helpkey.png",   "data/graphic/Helppad.png",    "data/graphic/Helpkey_us.png",
    "data/graphic/attacker.png",  "data/graphic/auditorium.png", "data/graphic/ball.png",
    "data/graphic/base.png",      "data/graphic/basket.png",     "data/graphic/bat.png",
    "data/graphic/bg.png",        "data/graphic/change.png",     "data/graphic/cntside.png",
    "data/graphic/count.png",     "data/graphic/ground.png",     "data/graphic/icon.png",
    "data/graphic/img_mouse.png", "data/graphic/loadingbg.png",  "data/graphic/minirun.png",
    "data/graphic/mud01.jpg",     "data/graphic/nowload.png",    "data/graphic/pitch.png",
    "data/graphic/pushz.png",     "data/graphic/putup01.png",    "data/graphic/putup02.png",
    "data/graphic/range.png",     "data/graphic/result.png",     "data/graphic/score.png",
    "data/graphic/sky2.png",      "data/graphic/sky3.png",       "data/graphic/te.png",
    "data/graphic/title.png",     "data/graphic/wait.png",       "data/graphic/wall.png",
    "data/graphic/winner.png",    "data/graphic/winnerbg.png",   "data/graphic/vscpu.png",
    "data/graphic/howto.png",     "data/graphic/howto_key.png",  "data/graphic/img_pad.png",
    "data/graphic/wait_pad.png",  "data/graphic/wait_us.png",
};

// Loads a model the way its user does and returns the loaded model; throws the
// user's Exception when the file lacks what the game reads.
using ModelLoader = void (*)(const char* path, pemrok::Model3D& out);

void PlainModel(const char* path, pemrok::Model3D& out) {
    pemrok::LoadModel(out, path);
}

void BoardModel(const char* path, pemrok::Model3D& out) {
    pemrok::baseball::FieldMap map;
    map.Load(nullptr, nullptr, nullptr, path);
    out = std::move(map.model);
}

void BatModel(const char* path, pemrok::Model3D& out) {
    pemrok::baseball::Bat bat;
    bat.Load(nullptr, nullptr, path);
    out = std::move(bat.model);
}

void BasketModel(const char* path, pemrok::Model3D& out) {
    pemrok::LoadModel(out, path);
    pemrok::baseball::CheckBasketModel(out, path);
}

// The title draws objects 0 and 1 with one texture and the rest with another; it
// checks nothing itself, so the set's three parts are required here.
void TitleModel(const char* path, pemrok::Model3D& out) {
    constexpr std::int32_t kTitleObjects = 3;
    pemrok::LoadModel(out, path);
    if (out.ObjectCount() < kTitleObjects) {
        pemrok::system::Throw("タイトルのモデルにオブジェクトが" + std::to_string(kTitleObjects) +
                              "個必要です(" + std::to_string(out.ObjectCount()) + "個)");
    }
}

struct ModelEntry {
    const char* path;
    ModelLoader load;
};

constexpr ModelEntry kModels[] = {
    {"data/model/RDX/auditorium.RDX", PlainModel}, {"data/model/RDX/ball.RDX", PlainModel},
    {"data/model/RDX/base.RDX", PlainModel},       {"data/model/RDX/basket.RDX", BasketModel},
    {"data/model/RDX/bat.RDX", BatModel},          {"data/model/RDX/dome.RDX", PlainModel},
    {"data/model/RDX/floor.RDX", PlainModel},      {"data/model/RDX/new_map.RDX", BoardModel},
    {"data/model/RDX/pitch.RDX", PlainModel},      {"data/model/RDX/putup.RDX", PlainModel},
    {"data/model/RDX/range.RDX", PlainModel},      {"data/model/RDX/titlemodel.RDX", TitleModel},
};

// Some messages name the file on a second line; the report keeps one line a file.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

}  // namespace

int CheckAssets(pemrok::graphics::IRender& render, std::FILE* out) {
    int failures = 0;
    for (const char* path : kImages) {
        try {
            const pemrok::graphics::ImagePtr image = render.LoadImage(path);
            std::fprintf(out, "%s: size %dx%d\n", path, image->GetWidth(), image->GetHeight());
        } catch (const pemrok::system::Exception& exception) {
            std::fprintf(out, "%s: %s\n", path, OneLine(exception.Message()).c_str());
            ++failures;
        }
    }
    for (const ModelEntry& entry : kModels) {
        try {
            pemrok::Model3D model;
            entry.load(entry.path, model);
            std::fprintf(out, "%s: %s\n", entry.path, pemrok::DescribeModel(model).c_str());
        } catch (const pemrok::system::Exception& exception) {
            std::fprintf(out, "%s: %s\n", entry.path, OneLine(exception.Message()).c_str());
            ++failures;
        }
    }
    return failures;
}

}  // namespace autoplay
