// Speed of the model pipeline: the per-frame transform and the load-time reader.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/vector_math.h"
#include "geometry/model.h"
#include "geometry/rdx_reader.h"

namespace {

using namespace pemrok;

// Gives screenVertices the same length as vertices, so every vertex has its place for the result.
// The positions come from the shared random sequence, so the caller resets it first to get the
// same object each time.
Object3D MakeObject(int vertexCount) {
    Object3D object;
    object.vertices.resize(vertexCount);
    object.screenVertices.resize(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        ModelVertex& v = object.vertices[i];
        v.position = {RandomUnit() * 20 - 10, RandomUnit() * 5, RandomUnit() * 20 - 10};
        v.normal = {0, 1, 0};
        v.colour = 0xFFFFFFFFu;
    }
    return object;
}

// Combines view, perspective and a 640 by 480 viewport, in that order. The viewing direction is
// (0, -20, 60) scaled to length 1, so the camera at (0, 20, -60) looks at the origin.
Matrix4 CameraMatrix() {
    return MatrixLookTo({0, 1, 0}, {0, 20, -60}, {0, -0.316228f, 0.948683f}) *
           MatrixPerspective(2.0f * 640 / 480, 2, 1.5f, 1000) * MatrixViewport(0, 0, 640, 480);
}

void BM_TransformObject(benchmark::State& state) {
    ResetRandom();
    const int vertexCount = static_cast<int>(state.range(0));
    Object3D object = MakeObject(vertexCount);
    const Matrix4 world = MatrixRotationY(0.3f) * MatrixTranslation({1, 0, 2});
    const Matrix4 screen = CameraMatrix();
    for (auto _ : state) {
        TransformObject(world, screen, object);
        // The results are never read, so these two calls keep the compiler from dropping the
        // transform's writes as useless.
        benchmark::DoNotOptimize(object.screenVertices.data());
        benchmark::ClobberMemory();
    }
    // Printed as seconds per vertex with an SI prefix ("8.2n" is 8.2 ns).
    state.counters["per_vertex"] = benchmark::Counter(
        static_cast<double>(vertexCount),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransformObject)->Arg(10000);

// About 1 MB of model text: objects of 2,000 vertices with every channel filled.
std::string ModelText(int objects, int vertices) {
    std::string text = "<MODEL3D count=\"" + std::to_string(objects) + "\">\n";
    // One buffer shared by the writers below: each fills it with a single line, which is appended
    // before the next call overwrites it.
    char tuple[128];
    ResetRandom();
    for (int o = 0; o < objects; ++o) {
        // Each face joins three neighbouring vertices, f to f + 2, so 2000 vertices give 1998
        // faces, the last being (1997,1998,1999). This needs at least 3 vertices.
        const int faces = vertices - 2;
        text += "<OBJECT vertex=\"" + std::to_string(vertices) + "\" face=\"" +
                std::to_string(faces) + "\" name=\"part" + std::to_string(o) + "\">\n";
        // Wraps one channel in its opening and closing tags and calls write once per vertex, which
        // must leave the line for that vertex in tuple.
        const auto channel = [&](const char* name, auto&& write) {
            text += std::string("<") + name + ">\n";
            for (int i = 0; i < vertices; ++i) {
                write(i);
                text += tuple;
            }
            text += std::string("</") + name + ">\n";
        };
        channel("POSITION", [&](int) {
            std::snprintf(tuple, sizeof tuple, "(%f,%f,%f)\n", RandomUnit() * 20 - 10,
                          RandomUnit() * 5, RandomUnit() * 20 - 10);
        });
        channel("WEIGHT", [&](int) { std::snprintf(tuple, sizeof tuple, "(1.000000)\n"); });
        channel("BLEND_INDEX", [&](int) { std::snprintf(tuple, sizeof tuple, "(0,0)\n"); });
        channel("NORMAL", [&](int) {
            std::snprintf(tuple, sizeof tuple, "(%f,%f,%f)\n", RandomUnit(), RandomUnit(),
                          RandomUnit());
        });
        channel("COLOR", [&](int) { std::snprintf(tuple, sizeof tuple, "(0xFFC0A080)\n"); });
        channel("UV", [&](int) {
            std::snprintf(tuple, sizeof tuple, "(%f,%f)\n", RandomUnit(), RandomUnit());
        });
        text += "<FACE>\n";
        for (int f = 0; f < faces; ++f) {
            std::snprintf(tuple, sizeof tuple, "(%d,%d,%d)\n", f, f + 1, f + 2);
            text += tuple;
        }
        text += "</FACE>\n</OBJECT>\n";
    }
    text +=
        "</MODEL3D>\n<BONE_LIST count=\"1\"><BONE3D name=\"tip\" y=\"1\" parent=\"-1\"/>"
        "</BONE_LIST>\n";
    return text;
}

// LoadModel takes a path, so the text is first written to a temporary file, and the time measured
// includes reading that file.
void BM_LoadModel(benchmark::State& state) {
    const std::string text = ModelText(4, 2000);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "yorutemu_bench_model.RDX";
    // The unnamed stream is closed at the end of this statement, so the whole text is written out
    // before the first load.
    std::ofstream(path, std::ios::binary) << text;
    Model3D model;
    for (auto _ : state) {
        LoadModel(model, path.string());
        benchmark::DoNotOptimize(model.objects.data());
    }
    std::filesystem::remove(path);
    // Wants the total over all iterations, from which the library works out the bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
