#pragma once
// The renderer of the logic tests: it draws nothing and records what it was asked,
// both as a list of events a test can compare whole (shared with the scenes and
// effects of scene_test_support.h, so the order of a frame shows) and as the draws
// themselves, with their vertices, for tests that check geometry.

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/render.h"

namespace pemrok::test {

using EventLog = std::vector<std::string>;

// An image of 1 x 1 that counts how many of its kind were destroyed.
class CountedImage : public graphics::IImage {
public:
    explicit CountedImage(int* destroyed) : destroyed_(destroyed) {}
    ~CountedImage() override { ++*destroyed_; }
    std::int32_t GetWidth() const override { return 1; }
    std::int32_t GetHeight() const override { return 1; }
    std::int32_t GetTypeId() const override { return graphics::kLoadedImageTypeId; }

private:
    int* destroyed_;
};

class RecordingRender : public graphics::IRender {
public:
    // A texture change or a textured, lit triangle list (DrawTrianglesTL), in order.
    struct Event {
        bool isDraw = false;
        graphics::IImage* texture = nullptr;  // for SetTexture
        std::int32_t vertexCount = 0;
        std::int32_t triangleCount = 0;
        std::vector<Color32> colours;  // diffuse colour of each vertex drawn
        std::vector<graphics::VertexTL> vertices;
        std::vector<std::uint16_t> indices;
    };
    // One DrawTrianglesL call (untextured fills: fades, boxes).
    struct TriangleDraw {
        std::vector<graphics::VertexL> vertices;
        std::vector<std::uint16_t> indices;
        std::int32_t triangleCount = 0;
    };

    // Events go to a list of the renderer's own, or to one the test shares.
    RecordingRender() : log(ownLog_) {}
    explicit RecordingRender(EventLog& shared) : log(shared) {}

    // The DrawTrianglesTL events, in order.
    std::vector<const Event*> Draws() const {
        std::vector<const Event*> out;
        for (const Event& e : events) {
            if (e.isDraw) out.push_back(&e);
        }
        return out;
    }

    void Init(system::Window*, std::uint8_t) override {}
    void SetViewport(const RectI& rect) override { viewport = rect; }
    void GetViewport(RectI& rect) override { rect = viewport; }
    void Clear(Color32 colour) override { log.push_back("clear " + std::to_string(colour)); }
    std::int32_t Present(system::Window*, const RectI&) override { return 0; }
    bool BeginScene() override {
        log.push_back("begin");
        return beginSucceeds;
    }
    void EndScene() override { log.push_back("end"); }
    void PlotPixel(std::int32_t, std::int32_t, Color32) override {}
    graphics::ImagePtr CreateRenderTexture(std::int32_t, std::int32_t) override {
        return std::make_unique<CountedImage>(&destroyedImages);
    }
    graphics::ImagePtr LoadImage(const char* path) override {
        loadedPaths.push_back(path);
        return std::make_unique<CountedImage>(&destroyedImages);
    }
    void SetTexture(graphics::IImage* image) override {
        Event e;
        e.texture = image;
        events.push_back(e);
    }
    void SetRenderTarget(graphics::IImage*) override {}
    void SetDeviceListener(graphics::IDeviceListener*) override {}
    void CopyBackBuffer(graphics::IImage*) override {}
    void ClearDepth() override { log.push_back("clear depth"); }
    void DrawLinesTL(const graphics::VertexTL*, const std::uint16_t*, std::int32_t,
                     std::int32_t) override {
        log.push_back("lines");
    }
    void DrawLinesT(const graphics::VertexT*, const std::uint16_t*, std::int32_t,
                    std::int32_t) override {
        log.push_back("lines");
    }
    void DrawLinesL(const graphics::VertexL*, const std::uint16_t*, std::int32_t,
                    std::int32_t) override {
        log.push_back("lines");
    }
    void DrawTrianglesTL(const graphics::VertexTL* vertices, const std::uint16_t* indices,
                         std::int32_t vertexCount, std::int32_t triangleCount) override {
        log.push_back("triangles textured");
        Event e;
        e.isDraw = true;
        e.vertexCount = vertexCount;
        e.triangleCount = triangleCount;
        e.vertices.assign(vertices, vertices + vertexCount);
        for (const graphics::VertexTL& v : e.vertices) e.colours.push_back(v.colour);
        e.indices.assign(indices, indices + triangleCount * 3);
        events.push_back(std::move(e));
    }
    void DrawTrianglesT(const graphics::VertexT*, const std::uint16_t*, std::int32_t,
                        std::int32_t) override {
        log.push_back("triangles textured");
    }
    // Logged as "fill AARRGGBB" with the first vertex's colour.
    void DrawTrianglesL(const graphics::VertexL* vertices, const std::uint16_t* indices,
                        std::int32_t vertexCount, std::int32_t triangleCount) override {
        TriangleDraw draw;
        draw.vertices.assign(vertices, vertices + vertexCount);
        draw.indices.assign(indices, indices + triangleCount * 3);
        draw.triangleCount = triangleCount;
        char text[32];
        std::snprintf(text, sizeof text, "fill %08X",
                      vertexCount > 0 ? static_cast<unsigned>(vertices[0].colour) : 0u);
        log.push_back(text);
        triangles.push_back(std::move(draw));
    }
    void DrawNumber(std::int32_t, std::int32_t, const char*, float, Color32) override {}
    // Logged as "text X,Y TEXT COLOUR".
    void DrawText(std::int32_t x, std::int32_t y, const char* text, Color32 colour) override {
        log.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text + " " +
                      std::to_string(colour));
    }
    void SetFont(const graphics::FontDesc&) override {}
    std::int32_t SetBlendMode(std::int32_t) override { return 0; }
    std::int32_t SetCullMode(std::int32_t) override { return 0; }
    std::int32_t SetDepthMode(std::int32_t) override { return 0; }
    std::int32_t SetFillMode(std::int32_t) override { return 0; }
    std::int32_t SetMinFilter(std::int32_t) override { return 0; }
    std::int32_t SetMagFilter(std::int32_t) override { return 0; }
    std::int32_t SetAddressMode(std::int32_t) override { return 0; }

private:
    EventLog ownLog_;  // declared before log, which may refer to it

public:
    EventLog& log;
    std::vector<Event> events;
    std::vector<TriangleDraw> triangles;
    std::vector<std::string> loadedPaths;
    int destroyedImages = 0;
    RectI viewport{0, 0, 640, 480};
    bool beginSucceeds = true;  // false: BeginScene fails, as on a lost device
};

}  // namespace pemrok::test
