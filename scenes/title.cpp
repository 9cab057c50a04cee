#include "scenes/title.h"

#include <algorithm>

#include "base/actions.h"
#include "geometry/rdx_reader.h"
#include "graphics/draw2d.h"
#include "match/baseball_scene.h"
#include "scenes/fade.h"
#include "scenes/how_to_play_layout.h"
#include "scenes/title_start.h"
#include "scenes/winner.h"

namespace pemrok::scen {
namespace {

constexpr std::uint32_t kStartKeys = input::kStartKeyBit | input::KeyBit(input::kVkReturn);
constexpr std::uint32_t kHowToPlayKey = input::KeyBit(input::kVkSpace);
constexpr Vector3 kEye{0, 615, -1950};

// The computer menu at the bottom right: a panel, the three strengths, the two sides.
constexpr RectI kMenuPanel{374, 346, 630, 474};
constexpr Color32 kChosen = 0xFFFFFFFF;
constexpr Color32 kNotChosen = 0x58FFFFFF;

}  // namespace

Title::Title(const game::SceneContext& context)
    : SceneBase(context.renderer),
      input_(context.input),
      sounds_(context.sounds),
      choice_(context.choice != nullptr ? context.choice : &ownChoice_),
      width_(context.width),
      height_(context.height) {
    floorTexture_ = renderer->LoadImage("data/graphic/title.png");
    textureA_ = renderer->LoadImage("data/graphic/pitch.png");
    textureB_ = renderer->LoadImage("data/graphic/mud01.jpg");
    prompt_ = renderer->LoadImage("data/graphic/pushz.png");
    ballTexture_ = renderer->LoadImage("data/graphic/ball.png");
    computerMenu_ = renderer->LoadImage("data/graphic/vscpu.png");
    howToPlayHint_ = renderer->LoadImage(kHowToPlayHintPath);
    howToPlay_ = std::make_unique<HowToPlayPage>(
        renderer, std::string(input::KeySheetPath(choice_->keyCaps)).c_str());
    ballScale_ = MatrixScaling(15, 15, 15);
}

Title::~Title() {
    howToPlay_.reset();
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

    siren_ = sound::OwnedSound::Load(sounds_, "data/se/silen.wav", 3);
    music_ = sound::OwnedSound::Load(sounds_, "data/bgm/title.mp3", 3);
    musicStarted_ = 0;
    sirenPlayed_ = 0;
}

void Title::Update() {
    if (!musicStarted_) {
        sounds_->Play(music_.get(), sound::kPlayLoop, 1);
        musicStarted_ = 1;
    }

    if (howToPlay_->Update(*input_)) {
        // The page is open, or was closed by this frame's key: that key does no more.
    } else if (networkMenu_) {
        UpdateNetworkMenu();
    } else if (!starting_ && (input_->keys.pressed & input::kNetworkMenuBit)) {
        networkMenu_ = true;
    } else if (!starting_ && (input_->keys.pressed & kHowToPlayKey)) {
        howToPlay_->Open();
    } else if ((input_->keys.pressed & kStartKeys) || input_->padConfirmPressed) {
        StartMatch(game::MatchMode::TwoPlayers);
    } else if (input_->keys.pressed & input::kStartVsComputerBit) {
        StartMatch(game::MatchMode::VsComputer);
    } else if (!starting_) {
        ChooseOpponent();
    }
    ++framesShown_;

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

void Title::StartMatch(game::MatchMode mode) {
    choice_->mode = mode;
    if (!sirenPlayed_) {
        sounds_->Play(siren_.get(), sound::kPlayOnce, 1);
        sirenPlayed_ = 1;
    }
    starting_ = 1;
    sounds_->Stop(music_.get());
    const Color32 white = ColorToArgb(ArgbToColor(0xFFFFFF));
    auto fadeIn = std::make_unique<game::FadeIn>(renderer, white, 0.03f);
    auto fadeOut = std::make_unique<game::FadeOut>(renderer, white, 0.015f);
    // A title without a shared choice keeps its own, which goes with the title: the
    // scenes after it get none (and the defaults) rather than a pointer into it.
    game::SceneContext next{renderer, sounds_, input_, choice_ == &ownChoice_ ? nullptr : choice_,
                            width_,   height_};
    auto match = std::make_unique<baseball::BaseBall>(next);
    SetScenesAfter(*match, next);
    // Taken from when the player pressed the key, so a recorded input replays it.
    AddComputers(*match, *choice_, MixSeed(framesShown_ ^ MixSeed(choice_->seedSalt)));
    game::ChangeScene(*manager, std::move(match), std::move(fadeOut), std::move(fadeIn));
}

void SetScenesAfter(baseball::BaseBall& match, const game::SceneContext& context) {
    match.SetResultScene([context](graphics::IRender* render, const baseball::ScoreBoard& board,
                                   baseball::MatchResult result,
                                   std::int32_t computerSide) -> std::unique_ptr<game::SceneBase> {
        game::SceneContext next = context;
        next.renderer = render;
        return std::make_unique<Winner>(next, board, result, computerSide);
    });
    match.SetTitleScene([context](graphics::IRender* render) -> std::unique_ptr<game::SceneBase> {
        game::SceneContext next = context;
        next.renderer = render;
        return std::make_unique<Title>(next);
    });
}

void Title::ChooseOpponent() {
    const std::uint32_t pressed = input_->keys.pressed;
    for (std::int32_t level = 0; level < 3; ++level) {
        if (pressed & input::kCpuLevelBits[level]) choice_->cpuLevel = level;
    }
    // Side 2 bats first: the player who bats first leaves side 1 to the computer.
    if (pressed & input::kBatFirstBit) choice_->cpuSide = 1;
    if (pressed & input::kFieldFirstBit) choice_->cpuSide = 2;
}

void Title::UpdateNetworkMenu() {
    const std::uint32_t pressed = input_->keys.pressed;
    if (pressed & (input::kNetworkMenuBit | input::kPauseKeyBit)) {
        networkMenu_ = false;
    } else if (pressed & input::kStartKeyBit) {
        choice_->netRequest = game::NetRequest::Host;
        networkMenu_ = false;
    } else if (pressed & input::kStartVsComputerBit) {
        choice_->netRequest = game::NetRequest::Join;
        networkMenu_ = false;
    }
}

void Title::DrawNetworkMenu() {
    constexpr RectI kPanel{120, 170, 520, 310};
    graphics::FillRect(renderer, 0xC0000000, kPanel);
    renderer->DrawText(140, 185, "ネット対戦", 0xFFFFFFFF);
    renderer->DrawText(140, 220, "Z：ホストになって相手を待つ（1P）", 0xFFFFFFFF);
    renderer->DrawText(140, 245, "X：LANで待っているホストに参加（2P）", 0xFFFFFFFF);
    renderer->DrawText(140, 280, "N / Esc：もどる", 0xB0FFFFFF);
}

void Title::DrawComputerMenu() {
    graphics::DrawImage(renderer, computerMenu_.get(), kMenuPanel, {0, 0, 256, 128});
    for (std::int32_t level = 0; level < 3; ++level) {
        graphics::DrawCellTinted(256 + 80 * level, 0, 28, renderer, 382 + 80 * level, 392, 80,
                                 computerMenu_.get(),
                                 level == choice_->cpuLevel ? kChosen : kNotChosen);
    }
    for (std::int32_t i = 0; i < 2; ++i) {
        const bool chosen = (i == 0) == (choice_->cpuSide != 2);
        graphics::DrawCellTinted(256 + 120 * i, 32, 28, renderer, 382 + 120 * i, 432, 120,
                                 computerMenu_.get(), chosen ? kChosen : kNotChosen);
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
        graphics::DrawImageTinted(renderer, prompt_.get(), {10, 420, 266, 484}, {0, 0, 256, 64},
                                  promptColor_);
        DrawComputerMenu();
    }

    const Matrix4 identity = MatrixIdentity();
    renderer->SetTexture(floorTexture_.get());
    DrawModelObjects(floorModel_, identity, 0, 1);

    renderer->SetTexture(nullptr);
    renderer->SetTexture(textureA_.get());
    DrawModelObjects(titleModel_, titleWorld_, 0, 2);

    renderer->SetTexture(textureB_.get());
    DrawModelObjects(titleModel_, titleWorld_, 2, titleModel_.ObjectCount());

    renderer->SetTexture(ballTexture_.get());
    DrawModelObjects(ballModel_, ballWorld_, 0, ballModel_.ObjectCount());
    renderer->SetTexture(nullptr);

    // Over the set, at the top right: the key of the how-to-play page.
    if (!starting_) {
        graphics::DrawImage(renderer, howToPlayHint_.get(), {374, 10, 630, 74}, {0, 0, 256, 64});
        renderer->DrawText(500, 78, "N：ネット対戦", 0xE0FFFFFF);
    }
    if (networkMenu_) DrawNetworkMenu();
    howToPlay_->Draw(*renderer);
}

void Title::Report(game::StateReport& report) const {
    report.AddString("scene", "title");
    report.AddInt("prompt_alpha", promptColor_ >> 24);
    report.AddBool("starting", starting_ != 0);
    howToPlay_->Report(report);
    // Only while open, so that the lines of runs that never open it stay as they were.
    if (networkMenu_) report.AddBool("network_menu", true);
    report.AddFloats("title_ball", {ballPosition_.x, ballPosition_.y, ballPosition_.z});
}

}  // namespace pemrok::scen
