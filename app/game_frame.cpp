#include "app/game_frame.h"

#include "app/first_scene.h"

namespace pemrok {

GameFrame::GameFrame(platform::IClock* clock) : clock_(clock) {
    timer.secondStart = clock_->Milliseconds();
}

GameFrame::~GameFrame() = default;

void GameFrame::SetUpRenderer(std::int32_t viewWidth, std::int32_t viewHeight) {
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
    renderer->SetViewport(RectI{0, 0, viewWidth, viewHeight});
    graphics::FontDesc font;
    font.face = "ＭＳ ゴシック";
    font.height = 18;
    font.width = 0;
    font.weight = 400;
    font.italic = false;
    font.charSet = 128;
    font.quality = 2;
    font.pitchAndFamily = 0x31;
    renderer->SetFont(font);
}

void GameFrame::InstallKeys() {
    input::SetKeys(keys, input::kGameKeyList.data());
}

void GameFrame::Start() {
    // Nothing draws it, but the game does not start without it.
    background = renderer->LoadImage("data/graphic/bg.png");
    game::ChangeScene(scenes,
                      MakeFirstScene(renderer, &input, sound, viewWidth_, viewHeight_, &choice),
                      nullptr, nullptr);
}

void GameFrame::Poll() {
    input::FrameInput next = input::PollFrameInput(keys, *inputSource, input, wheel);
    // Without pads (the driver's scripts that plug none) the merge still marks each
    // side's key presses of the frame.
    input::MergePads(next, input, pads != nullptr ? pads->Sample() : input::PadSamples{});
    input = next;
    wheel = {};
}

void GameFrame::Update() {
    game::UpdateScenes(scenes);
}

bool GameFrame::Draw() {
    if (!renderer->BeginScene()) return false;
    renderer->Clear(0x00000000);
    renderer->ClearDepth();
    game::DrawScenes(scenes);
    if (overlay) overlay(*renderer);
    // Counted and formatted every frame, shown only while F1 is down.
    const std::string text = system::CountFrame(timer, clock_->Milliseconds());
    if (input.f1) renderer->DrawText(10, 435, text.c_str(), 0xFFFFFFF0);
    renderer->EndScene();
    return true;
}

void GameFrame::Report(std::int64_t frameNumber, game::StateReport& report) const {
    report.AddInt("frame", frameNumber);
    game::StateReport sceneReport;
    if (scenes.current != nullptr) scenes.current->Report(sceneReport);
    if (const std::string* name = sceneReport.Find("scene")) report.AddJson("scene", *name);
    // The effect that advances this frame: the fade-out before the fade-in.
    const game::ISceneEffect* effect =
        scenes.fadeOut != nullptr ? scenes.fadeOut.get() : scenes.fadeIn.get();
    if (effect != nullptr) {
        report.AddFloat("fade", effect->Level());
    } else {
        report.AddNull("fade");
    }
    for (const auto& field : sceneReport.Fields()) report.AddJson(field.first, field.second);
}

}  // namespace pemrok
