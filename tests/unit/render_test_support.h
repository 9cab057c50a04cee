#pragma once
// Shared by the renderer tests: one offscreen OpenGL context per test suite,
// picture files written into a scratch directory, and the picture a failed test
// saw written next to the build for a person to look at.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "graphics/offscreen_gl.h"
#include "graphics/picture.h"
#include "graphics/render.h"

namespace pemrok::graphics::testing {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c);

Rgba PixelAt(const Picture& picture, std::int32_t x, std::int32_t y);
// True when each channel is within tolerance.
bool Near(const Rgba& a, const Rgba& b, int tolerance);

// A scratch directory unique to this process, removed at exit.
std::filesystem::path ScratchDir();
// Writes a width x height PNG whose texel (x, y) is texel(x, y); returns its path.
std::string WriteTestPng(const std::string& name, std::int32_t width, std::int32_t height,
                         const std::function<Rgba(std::int32_t, std::int32_t)>& texel);

// Runs the state setters through a table of calls and checks every answer
// against Direct3D's; the renderer must be freshly initialised.
void ExpectSetterResultsFromDefaults(IRender& render);

// Each suite shares one offscreen context; every test starts from a freshly
// initialised renderer (default state, cleared to black, far depth).
class OffscreenRenderTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    GLRender& render() { return offscreen_->render(); }
    Picture Shot() { return render().CaptureBackBuffer(); }

    static std::unique_ptr<OffscreenGL> offscreen_;
};

}  // namespace pemrok::graphics::testing
