/*
 * Gives renderer tests their input pictures, pixel comparisons and a check of the state setters,
 * and runs the life of the shared OpenGL context. The context is created once before a suite's
 * tests, the renderer is initialised again on its window before each test, and the context is
 * released after the suite. A failed test has its back buffer saved while the context still
 * exists.
 */
#include "render_test_support.h"

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "base/exception.h"
#include "graphics/screenshot.h"

namespace pemrok::graphics::testing {

// Stays null when creation throws, which is why SetUp and TearDown both test it.
std::unique_ptr<OffscreenGL> OffscreenRenderTest::offscreen_;

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    // The casts make the channels print as numbers; a std::uint8_t would go to the stream as a
    // character.
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

Rgba PixelAt(const Picture& picture, std::int32_t x, std::int32_t y) {
    const std::uint8_t* p = picture.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The channels are promoted to int before subtracting, so 10 - 250 is -240 and does not wrap. A
// difference equal to the tolerance still passes.
bool Near(const Rgba& a, const Rgba& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::filesystem::path ScratchDir() {
    // Never destroyed, so the removal at exit can still read it.
    static const std::filesystem::path* dir = [] {
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        auto* path =
            new std::filesystem::path(std::filesystem::temp_directory_path() /
                                      ("yorutemu-render-test-" + std::to_string(getpid())));
        std::filesystem::create_directories(*path);
        std::atexit([] {
            // With an error code remove_all reports a failed removal instead of throwing, and an
            // exception leaving an exit handler would terminate the program.
            std::error_code ignored;
            std::filesystem::remove_all(*dir, ignored);
        });
        return path;
    }();
    return *dir;
}

std::string WriteTestPng(const std::string& name, std::int32_t width, std::int32_t height,
                         const std::function<Rgba(std::int32_t, std::int32_t)>& texel) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const Rgba c = texel(x, y);
            // Rows are packed from the top without padding, four bytes a texel: with width 4,
            // texel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    const std::string path = (ScratchDir() / name).string();
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        // This failure is not fatal, so the path is returned even when no file was written.
        ADD_FAILURE() << "cannot write " << path;
    }
    return path;
}

// A setter's first row gives its default as the previous value, and its last row passes that
// default again. Some rows pass values that must not stick: cull 7 answers -1, and the next call
// still answers -1.
void ExpectSetterResultsFromDefaults(IRender& render) {
    enum Setter { kBlend, kCull, kDepth, kFill, kMin, kMag, kAddress };
    struct Call {
        Setter setter;
        std::int32_t argument, previous;
    };
    // Each answer depends on the calls before it.
    const Call calls[] = {
        {kCull, 5, 1},    {kCull, 0, 1},    {kCull, -1, 0},   {kCull, 7, -1},   {kCull, 1, -1},
        {kDepth, 2, 3},   {kDepth, 0, 2},   {kDepth, 3, 0},   {kDepth, 1, 3},   {kDepth, 3, 1},
        {kBlend, 2, 1},   {kBlend, 0, 2},   {kBlend, 7, 0},   {kBlend, 1, 0},   {kBlend, 1, 1},
        {kFill, 1, 2},    {kFill, 0, 1},    {kFill, 9, 0},    {kFill, 2, 0},    {kFill, 2, 2},
        {kMin, 2, 1},     {kMin, 3, 2},     {kMin, 0, 0},     {kMin, 1, 0},     {kMag, 2, 1},
        {kMag, 1, 2},     {kAddress, 2, 1}, {kAddress, 3, 2}, {kAddress, 4, 3}, {kAddress, 5, 3},
        {kAddress, 1, 3}, {kAddress, 1, 1},
    };
    for (const Call& call : calls) {
        std::int32_t previous = 0;
        switch (call.setter) {
            case kBlend:
                previous = render.SetBlendMode(call.argument);
                break;
            case kCull:
                previous = render.SetCullMode(call.argument);
                break;
            case kDepth:
                previous = render.SetDepthMode(call.argument);
                break;
            case kFill:
                previous = render.SetFillMode(call.argument);
                break;
            case kMin:
                previous = render.SetMinFilter(call.argument);
                break;
            case kMag:
                previous = render.SetMagFilter(call.argument);
                break;
            case kAddress:
                previous = render.SetAddressMode(call.argument);
                break;
        }
        EXPECT_EQ(previous, call.previous) << "setter " << call.setter << " with " << call.argument
                                           << " (call " << (&call - calls) << ")";
    }
}

void OffscreenRenderTest::SetUpTestSuite() {
    try {
        offscreen_ = CreateOffscreenGL();
    } catch (const system::Exception& e) {
        // Fails the suite's set-up without ending the program; the null pointer then stops each
        // test in SetUp.
        FAIL() << "no offscreen OpenGL context: " << e.Message();
    }
}

void OffscreenRenderTest::TearDownTestSuite() {
    offscreen_.reset();
}

void OffscreenRenderTest::SetUp() {
    ASSERT_NE(offscreen_, nullptr);
    render().Init(&offscreen_->window(), 0);
}

void OffscreenRenderTest::TearDown() {
    // TearDown also runs after SetUp has failed, so the context may be missing here.
    if (!HasFailure() || offscreen_ == nullptr) return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        // Names of parameterised tests contain slashes, which would be taken for directories:
        // "A/B" and "C/0" become "A_B-C_0".
        if (c == '/') c = '_';
    }
    const std::string path = std::string(YORUTEMU_BINARY_DIR) + "/render-failure-" + name + ".png";
    if (WritePng(path, Shot())) {
        std::cerr << "The picture this test got: " << path << "\n";
    }
}

}  // namespace pemrok::graphics::testing
