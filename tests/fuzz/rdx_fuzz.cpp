// libFuzzer target for the RDX reader: any text either loads into a model the renderer
// can draw safely or is rejected with an Exception; nothing else may happen.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/exception.h"
#include "base/vector_math.h"
#include "geometry/model.h"
#include "geometry/rdx_reader.h"

namespace {

// Feeds the input to the model loader and, when it loads, checks the model's size and indices
// before running the transform and the description over it. A rejection ends the run normally as
// long as its exception carries a message. Broken expectations go through Fail, which aborts so
// that the fuzzer records the input; an exception of another type is not caught here and ends the
// process too.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "rdx_fuzz: %s\n", what);
    std::abort();
}

// Adds up capacities rather than sizes for names and arrays, so memory reserved but never filled
// counts as well.
std::size_t Footprint(const pemrok::Model3D& model) {
    std::size_t bytes = sizeof model;
    for (const pemrok::Object3D& object : model.objects) {
        bytes += sizeof object + object.name.capacity() +
                 object.vertices.capacity() * sizeof(pemrok::ModelVertex) +
                 object.screenVertices.capacity() * sizeof(pemrok::ScreenVertex) +
                 object.faces.capacity() * sizeof(std::uint16_t);
    }
    for (const pemrok::Bone3D& bone : model.bones) {
        bytes += sizeof bone + bone.name.capacity();
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pemrok::Model3D model;
    try {
        pemrok::LoadModelFromText(model, text, "fuzz input");
    } catch (const pemrok::system::Exception& e) {
        if (e.Message().empty()) {
            Fail("an Exception without a message");
        }
        return 0;
    }
    // A model is at most a small multiple of its text.
    if (Footprint(model) > 32 * size + 4096) {
        Fail("the model takes more than 32 bytes per byte of text");
    }
    const pemrok::Matrix4 identity = pemrok::MatrixIdentity();
    for (pemrok::Object3D& object : model.objects) {
        // Checked before TransformObject runs, so that a bad model is reported by name and not as
        // a stray memory access. Faces are index triples.
        if (object.screenVertices.size() != object.vertices.size() ||
            object.faces.size() % 3 != 0) {
            Fail("arrays of different sizes");
        }
        for (const std::uint16_t index : object.faces) {
            if (index >= object.vertices.size()) {
                Fail("a face index beyond the vertices");
            }
        }
        pemrok::TransformObject(identity, identity, object);
    }
    (void)pemrok::DescribeModel(model);
    return 0;
}
