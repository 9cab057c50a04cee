#include "scenes/title.h"

#include <algorithm>

#include "base/actions.h"
#include "base/pad_mapping.h"
#include "geometry/rdx_reader.h"
#include "graphics/draw2d.h"
#include "match/baseball_scene.h"
#include "scenes/fade.h"
#include "scenes/how_to_play_layout.h"
#include "scenes/title_layout.h"
#include "scenes/title_start.h"
#include "scenes/winner.h"

namespace pemrok::scen {
namespace {

constexpr std::uint32_t kStartKeys = input::kStartKeyBit | input::KeyBit(input::kVkReturn);
constexpr std::uint32_t kHowToPlayKey = input::KeyBit(input::kVkSpace);
constexpr Vector3 kEye{0, 615, -1950};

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

    outcome_ = TitleOutcome::None;
    // Read every frame, so that a direction held while a page is open does not step
    // the menu when it closes.
    const MenuInput steer = menu_.Read(*input_);
    if (quitRequested_) {
        // The game ends after this frame.
    } else if (howToPlay_->Update(*input_)) {
        // The page is open, or was closed by this frame's key: that key does no more.
    } else if (menu_.Panel() != TitlePanel::None) {
        Act(menu_.StepPanel(steer, *choice_));
    } else if (!starting_ && (input_->keys.pressed & input::kNetworkMenuBit)) {
        menu_.OpenPanel(TitlePanel::Network);
    } else if (!starting_ && (input_->keys.pressed & kHowToPlayKey)) {
        howToPlay_->Open();
    } else if ((input_->keys.pressed & kStartKeys) || input_->padConfirmPressed) {
        // Pressed again while the match starts, the start is asked again (and refused).
        if (starting_) {
            StartMatch(choice_->mode);
        } else {
            Act(menu_.ChooseHighlighted());
        }
    } else if (input_->keys.pressed & input::kStartVsComputerBit) {
        StartMatch(starting_ ? choice_->mode : game::MatchMode::VsComputer);
    } else if (!starting_) {
        ChooseOpponent();
        Act(menu_.StepList(steer));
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
    // A pad's A and B stand for 1 and 3, its D-pad's sides for A and D: on the title
    // they choose and move in the menu, so only the keyboard's own presses count here.
    const std::uint32_t padHeld = input::PadActionBits(1, input_->sides[0].pad) |
                                  input::PadActionBits(2, input_->sides[1].pad);
    const std::uint32_t pressed = input_->keys.pressed & ~padHeld;
    for (std::int32_t level = 0; level < 3; ++level) {
        if (pressed & input::kCpuLevelBits[level]) choice_->cpuLevel = level;
    }
    // Side 2 bats first: the player who bats first leaves side 1 to the computer.
    if (pressed & input::kBatFirstBit) choice_->cpuSide = 1;
    if (pressed & input::kFieldFirstBit) choice_->cpuSide = 2;
}

void Title::Act(const TitleStep& step) {
    switch (step.action) {
        case TitleAction::None:
            break;
        case TitleAction::Start:
            StartMatch(step.mode);
            break;
        case TitleAction::OpenHowToPlay:
            howToPlay_->Open();
            break;
        case TitleAction::Host:
            outcome_ = TitleOutcome::HostNetworkMatch;
            break;
        case TitleAction::Join:
            outcome_ = TitleOutcome::JoinNetworkMatch;
            break;
        case TitleAction::Quit:
            quitRequested_ = true;
            choice_->quitRequested = true;
            break;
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
        graphics::DrawImageTinted(renderer, prompt_.get(), kTitlePromptDrawn, {0, 0, 256, 64},
                                  promptColor_);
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

    // Over the set: the key of the how-to-play page at the top right, the menu.
    if (!starting_) {
        graphics::DrawImage(renderer, howToPlayHint_.get(), kTitleHowToPlayHint, {0, 0, 256, 64});
        menu_.Draw(*renderer, *choice_);
    }
    howToPlay_->Draw(*renderer);
}

void Title::Report(game::StateReport& report) const {
    report.AddString("scene", "title");
    report.AddInt("prompt_alpha", promptColor_ >> 24);
    report.AddBool("starting", starting_ != 0);
    howToPlay_->Report(report);
    // Only while open, so that the lines of runs that never open it stay as they were.
    if (NetworkMenuOpen()) report.AddBool("network_menu", true);
    menu_.Report(report);
    if (quitRequested_) report.AddBool("quit", true);
    report.AddFloats("title_ball", {ballPosition_.x, ballPosition_.y, ballPosition_.z});
}

}  // namespace pemrok::scen
