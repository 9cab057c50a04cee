#pragma once
// A renderer that draws nothing and records what it was asked to draw, and scenes and
// effects that log their calls into one shared event list, so that tests can check
// the order of everything that happens in a frame.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/render.h"
#include "scenes/scene.h"

namespace pemrok::test {

using EventLog = std::vector<std::string>;

// One DrawTrianglesL call.
struct TriangleDraw {
    std::vector<graphics::VertexL> vertices;
    std::vector<std::uint16_t> indices;
    std::int32_t triangleCount = 0;
};

class RecordingRender : public graphics::IRender {
public:
    explicit RecordingRender(EventLog& log) : log(log) {}

    void Init(system::Window*, std::uint8_t) override {}
    void SetViewport(const RectI& rect) override { viewport = rect; }
    void GetViewport(RectI& rect) override { rect = viewport; }
    void Clear(Color32) override { log.push_back("clear"); }
    std::int32_t Present(system::Window*, const RectI&) override { return 0; }
    bool BeginScene() override {
        log.push_back("begin");
        return true;
    }
    void EndScene() override { log.push_back("end"); }
    void PlotPixel(std::int32_t, std::int32_t, Color32) override {}
    graphics::ImagePtr CreateRenderTexture(std::int32_t, std::int32_t) override { return nullptr; }
    graphics::ImagePtr LoadImage(const char*) override { return nullptr; }
    void SetTexture(graphics::IImage*) override {}
    void SetRenderTarget(graphics::IImage*) override {}
    void SetDeviceListener(graphics::IDeviceListener*) override {}
    void CopyBackBuffer(graphics::IImage*) override {}
    void ClearDepth() override {}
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
    void DrawTrianglesTL(const graphics::VertexTL*, const std::uint16_t*, std::int32_t,
                         std::int32_t) override {
        log.push_back("triangles textured");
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
    void DrawText(std::int32_t, std::int32_t, const char*, Color32) override {}
    void SetFont(const graphics::FontDesc&) override {}
    std::int32_t SetBlendMode(std::int32_t) override { return 0; }
    std::int32_t SetCullMode(std::int32_t) override { return 0; }
    std::int32_t SetDepthMode(std::int32_t) override { return 0; }
    std::int32_t SetFillMode(std::int32_t) override { return 0; }
    std::int32_t SetMinFilter(std::int32_t) override { return 0; }
    std::int32_t SetMagFilter(std::int32_t) override { return 0; }
    std::int32_t SetAddressMode(std::int32_t) override { return 0; }

    EventLog& log;
    RectI viewport{0, 0, 640, 480};
    std::vector<TriangleDraw> triangles;
};

// A scene that logs "<name>.load", ".update", ".draw" and ".destroy"; `onUpdate` lets a
// test make requests from inside the scene's own update, as real scenes do.
class LoggingScene : public game::SceneBase {
public:
    LoggingScene(graphics::IRender* renderer, EventLog& log, std::string name)
        : SceneBase(renderer), log(log), name(std::move(name)) {}
    ~LoggingScene() override { log.push_back(name + ".destroy"); }
    void Load() override { log.push_back(name + ".load"); }
    void Update() override {
        log.push_back(name + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void Draw() override { log.push_back(name + ".draw"); }

    EventLog& log;
    std::string name;
    std::function<void(LoggingScene&)> onUpdate;
};

// An effect that logs its calls and finishes after `length` updates.
class LoggingEffect : public game::ISceneEffect {
public:
    LoggingEffect(EventLog& log, std::string name, int length)
        : log(log), name(std::move(name)), length(length) {}
    ~LoggingEffect() override { log.push_back(name + ".destroy"); }
    void Start() override { log.push_back(name + ".start"); }
    void Update() override {
        ++updates;
        log.push_back(name + ".update");
    }
    void Draw() override { log.push_back(name + ".draw"); }
    bool IsFinished() override { return updates >= length; }
    float Level() const override { return static_cast<float>(updates) / length; }

    EventLog& log;
    std::string name;
    int length;
    int updates = 0;
};

// One frame of the game's loop, as far as scenes are concerned; returns its events.
inline EventLog RunFrame(game::SceneManager& manager, RecordingRender& render) {
    render.log.clear();
    game::UpdateScenes(manager);
    render.BeginScene();
    game::DrawScenes(manager);
    render.EndScene();
    return render.log;
}

}  // namespace pemrok::test
