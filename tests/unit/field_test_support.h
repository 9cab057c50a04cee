#pragma once
// Fakes and builders for the tests of the ball, the bat, the field map and the
// stadium: the recording renderer and counted images (recording_render.h), a sound
// kit that records plays, and RDX text written from a few vertices.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/vector_math.h"
#include "graphics/render.h"
#include "recording_render.h"
#include "sound/sound_kit.h"

namespace field_test {

using pemrok::Color32;
using pemrok::Vector3;

using pemrok::test::CountedImage;
using pemrok::test::RecordingRender;

// Hands out a handle per load and records every play by the file it was loaded from.
class RecordingSoundKit : public pemrok::sound::ISoundKit {
public:
    std::vector<std::string> loaded;  // index = handle
    std::vector<std::string> played;

    std::int32_t Init() override { return 0; }
    void End() override {}
    pemrok::sound::SoundHandle Load(const char* path, std::int32_t) override {
        loaded.push_back(path);
        return static_cast<pemrok::sound::SoundHandle>(loaded.size() - 1);
    }
    void Play(pemrok::sound::SoundHandle sound, std::int32_t, std::int32_t) override {
        played.push_back(sound >= 0 && sound < static_cast<int>(loaded.size()) ? loaded[sound]
                                                                               : "?");
    }
    void Stop(pemrok::sound::SoundHandle) override {}
    void SetVolume(std::int32_t, pemrok::sound::SoundHandle) override {}
    void PauseAll(bool) override {}
    void Release(pemrok::sound::SoundHandle) override {}
    int Plays(const std::string& file) const {
        int n = 0;
        for (const std::string& p : played) n += p == file ? 1 : 0;
        return n;
    }
};

// One mesh for an RDX file: positions and triangles; normals point up, colours white.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<std::array<int, 3>> faces;
};

// A quad a, b, c, d as the triangles (a, b, c) and (a, c, d).
inline MeshData Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    return {{a, b, c, d}, {{0, 1, 2}, {0, 2, 3}}};
}

inline std::string RdxText(const std::vector<MeshData>& objects,
                           const std::vector<Vector3>& bones) {
    std::ostringstream out;
    out.precision(9);
    out << "<MODEL3D count=\"" << objects.size() << "\">\n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const MeshData& o = objects[i];
        const std::size_t n = o.positions.size();
        out << "<OBJECT vertex=\"" << n << "\" face=\"" << o.faces.size() << "\" name=\"obj" << i
            << "\">\n<POSITION>";
        for (const Vector3& p : o.positions) out << "(" << p.x << "," << p.y << "," << p.z << ")";
        out << "</POSITION>\n<WEIGHT>";
        for (std::size_t k = 0; k < n; ++k) out << "(1)";
        out << "</WEIGHT>\n<BLEND_INDEX>";
        for (std::size_t k = 0; k < n; ++k) out << "(0,0)";
        out << "</BLEND_INDEX>\n<NORMAL>";
        for (std::size_t k = 0; k < n; ++k) out << "(0,1,0)";
        out << "</NORMAL>\n<COLOR>";
        for (std::size_t k = 0; k < n; ++k) out << "(0xFF808080)";
        out << "</COLOR>\n<UV>";
        for (std::size_t k = 0; k < n; ++k) out << "(0,0)";
        out << "</UV>\n<FACE>";
        for (const auto& f : o.faces) out << "(" << f[0] << "," << f[1] << "," << f[2] << ")";
        out << "</FACE>\n</OBJECT>\n";
    }
    out << "</MODEL3D>\n";
    if (!bones.empty()) {
        out << "<BONE_LIST count=\"" << bones.size() << "\">\n";
        for (std::size_t i = 0; i < bones.size(); ++i) {
            out << "<BONE3D name=\"b" << i << "\" x=\"" << bones[i].x << "\" y=\"" << bones[i].y
                << "\" z=\"" << bones[i].z << "\" parent=\"-1\"/>\n";
        }
        out << "</BONE_LIST>\n";
    }
    return out.str();
}

// Writes text to a file of the running test's own directory and returns its path.
inline std::string WriteTempFile(const std::string& name, const std::string& text) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string test = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : test) {
        if (ch == '/') ch = '_';
    }
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / "field_tests" / test;
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// A small board in model space; the map scales it by (30, 30, 40) and moves it 4 along z.
//  0: ground y = 0 over world x -120..120, z -156..164
//  1: outer wall x = -90 (normal +x), y 0..30
//  2: wall z = 84 (normal -z) over x -60..60
//  3: foul planes x = -30 (face 0, normal +x) and x = 30 (face 3, normal -x)
//  4: wall x = 60 (normal -x) over z -36..44
// Bones 1 and 2 put areas 1 and 2 at z = 100, bone k (3..10) area k at z = 100 k.
inline std::vector<MeshData> BoardObjects() {
    MeshData foul{{{-1, 0, -4}, {-1, 1, -4}, {-1, 1, 4}, {1, 0, -4}, {1, 1, 4}, {1, 1, -4}},
                  {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {3, 4, 5}}};
    return {Quad({-4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {4, 0, -4}),
            Quad({-3, 0, -4}, {-3, 1, -4}, {-3, 1, 4}, {-3, 0, 4}),
            Quad({-2, 0, 2}, {-2, 1, 2}, {2, 1, 2}, {2, 0, 2}), foul,
            Quad({2, 0, -1}, {2, 0, 1}, {2, 1, 1}, {2, 1, -1})};
}

inline std::vector<Vector3> BoardBones() {
    std::vector<Vector3> bones{{0, 0, 0}, {0, 0, 2.5f}, {0, 0, 2.5f}};
    for (int k = 3; k <= 10; ++k) bones.push_back({0, 0, 2.5f * k});
    return bones;
}

}  // namespace field_test
