#include "scenes/title.h"

#include <algorithm>

#include "base/actions.h"
#include "geometry/rdx_reader.h"
#include "graphics/draw2d.h"
#include "match/baseball_scene.h"
#include "scenes/fade.h"
#include "scenes/winner.h"

namespace pemrok::scen {
namespace {

constexpr std::uint32_t kStartKeys = input::kStartKeyBit | input::KeyBit(input::kVkReturn);
constexpr Vector3 kEye{0, 615, -1950};

}  // namespace

Title::Title(const input::FrameInput* input, std::int32_t width, graphics::IRender* renderer,
             std::int32_t height, sound::ISoundKit* sounds)
    : SceneBase(renderer), input_(input), sounds_(sounds), width_(width), height_(height) {
    floorTexture_ = renderer->LoadImage("data/graphic/title.png");
    textureA_ = renderer->LoadImage("data/graphic/pitch.png");
    textureB_ = renderer->LoadImage("data/graphic/mud01.jpg");
    prompt_ = renderer->LoadImage("data/graphic/pushz.png");
    ballTexture_ = renderer->LoadImage("data/graphic/ball.png");
    ballScale_ = MatrixScaling(15, 15, 15);
}

Title::~Title() {
    delete ballTexture_;
    delete prompt_;
    delete textureB_;
    delete textureA_;
    delete floorTexture_;
}

void Title::Load() {
    promptColor_ = 0xAAFFFFFF;

    camera_.width = 640;
    camera_.height = 480;
    camera_.viewport = MatrixViewport(0, 0, 640, 480);
    camera_.near = 30;
    camera_.far = 10000;
    camera_.projection = MatrixPerspective(2.6666f, 2, 30, 10000);
    camera_.target = {0, 0, 0};
    camera_.eye = kEye;
    camera_.dirty = true;

    LoadModel(floorModel_, "data/model/RDX/floor.RDX");
    LoadModel(titleModel_, "data/model/RDX/titlemodel.RDX");
    LoadModel(ballModel_, "data/model/RDX/ball.RDX");

    // The floor never moves: bake its world placement into the model once.
    const Matrix4 floorWorld = MatrixScaling(20, 20, 36);
    const Matrix4 identity = MatrixIdentity();
    for (Object3D& object : floorModel_.objects) {
        TransformObject(floorWorld, identity, object);
        NormalizeObjectNormals(object);
        BakeObject(object);
    }

    // Translation first, so the offset is scaled too: the model sits at z = -75.
    titleWorld_ = MatrixTranslation({0, 0, -5}) * ballScale_;

    ballPosition_ = {0, 20, 0};
    ballWorld_ = ballScale_ * MatrixTranslation(ballPosition_) * MatrixRotationY(0);

    siren_ = sounds_->Load("data/se/silen.wav", 3);
    music_ = sounds_->Load("data/bgm/title.mp3", 3);
    musicStarted_ = 0;
    sirenPlayed_ = 0;
}

void Title::Update() {
    if (!musicStarted_) {
        sounds_->Play(music_, sound::kPlayLoop, 1);
        musicStarted_ = 1;
    }

    if (input_->keys.pressed & kStartKeys) {
        if (!sirenPlayed_) {
            sounds_->Play(siren_, sound::kPlayOnce, 1);
            sirenPlayed_ = 1;
        }
        starting_ = 1;
        sounds_->Stop(music_);
        const Color32 white = ColorToArgb(ArgbToColor(0xFFFFFF));
        auto* fadeIn = new game::FadeIn(renderer, white, 0.03f);
        auto* fadeOut = new game::FadeOut(renderer, white, 0.015f);
        auto* match = new baseball::BaseBall(input_, renderer, width_, height_, sounds_);
        match->SetResultScene([input = input_, sounds = sounds_](
                                  graphics::IRender* render, const baseball::ScoreBoard& board,
                                  baseball::MatchResult result) -> game::SceneBase* {
            return new Winner(input, render, board, result, sounds);
        });
        game::ChangeScene(*manager, match, fadeOut, fadeIn);
    }

    if (starting_) {
        Vector3 towardsEye = kEye - ballPosition_;
        Vec3Normalize(towardsEye);
        ballPosition_ = ballPosition_ + towardsEye * 28.0f;
    }

    ColorF prompt = ArgbToColor(promptColor_);
    if (promptRising_ == 0) {
        prompt.a += 0.005f;
        if (prompt.a >= 1.0f) promptRising_ = 1;
    } else {
        prompt.a -= 0.005f;
        if (prompt.a <= 0.0f) promptRising_ = 0;
    }
    promptColor_ = ColorToArgb(prompt);

    if (starting_) {
        ballAngle_ = static_cast<float>(ballAngle_ + 9.54929631978034);
        ballWorld_ = MatrixRotationX(ballAngle_) * ballScale_ * MatrixTranslation(ballPosition_);
    } else {
        ballAngle_ += ballSpinStep_;
        ballWorld_ = ballScale_ * MatrixTranslation(ballPosition_) * MatrixRotationY(ballAngle_);
    }
}

void Title::DrawModelObjects(Model3D& model, const Matrix4& world, std::int32_t first,
                             std::int32_t last) {
    last = std::min(last, model.ObjectCount());
    for (std::int32_t i = first; i < last; ++i) {
        camera_.Refresh();
        TransformObject(world, camera_.screen, model.objects[i]);
        DrawObject(*renderer, model.objects[i]);
    }
}

void Title::Draw() {
    // Drawn first, the prompt writes depth 0 over its rectangle, which keeps the set out of it.
    if (!starting_) {
        graphics::DrawImageTinted(renderer, prompt_, {10, 420, 266, 484}, {0, 0, 256, 64},
                                  promptColor_);
    }

    const Matrix4 identity = MatrixIdentity();
    renderer->SetTexture(floorTexture_);
    DrawModelObjects(floorModel_, identity, 0, 1);

    renderer->SetTexture(nullptr);
    renderer->SetTexture(textureA_);
    DrawModelObjects(titleModel_, titleWorld_, 0, 2);

    renderer->SetTexture(textureB_);
    DrawModelObjects(titleModel_, titleWorld_, 2, titleModel_.ObjectCount());

    renderer->SetTexture(ballTexture_);
    DrawModelObjects(ballModel_, ballWorld_, 0, ballModel_.ObjectCount());
    renderer->SetTexture(nullptr);
}

void Title::Report(game::StateReport& report) const {
    report.AddString("scene", "title");
    report.AddInt("prompt_alpha", promptColor_ >> 24);
    report.AddBool("starting", starting_ != 0);
    report.AddFloats("title_ball", {ballPosition_.x, ballPosition_.y, ballPosition_.z});
}

}  // namespace pemrok::scen
