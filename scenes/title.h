#pragma once
// The title: a small 3-D set (floor, title model, a spinning ball) seen from a fixed
// camera, a blinking "push Z" prompt, the title music and the menu (title_menu.h) of
// what it starts, steered by the arrows, the mouse or a pad. Z, Enter and a pad's
// Start choose the highlighted entry, on a fresh title the match of two players; X
// starts one against the computer at once, whose strength (1, 2, 3) and side (A: the
// player bats first, D: fields first) the keys also choose. Space opens the
// how-to-play page, which any key, click or button closes. N opens the network menu:
// host a match or join one found on the local network. Esc asks whether to quit.

#include <cstdint>
#include <memory>

#include "base/frame_input.h"
#include "base/match_choice.h"
#include "geometry/model.h"
#include "match/camera.h"
#include "scenes/how_to_play.h"
#include "scenes/scene.h"
#include "scenes/title_menu.h"
#include "sound/owned_sound.h"
#include "sound/sound_kit.h"

namespace pemrok::baseball {
class BaseBall;
}

namespace pemrok::scen {

// What the title's last update asks of the program beyond the scenes: network play is
// the game's to start (it owns the link), so the title only says which.
enum class TitleOutcome : std::uint8_t { None, HostNetworkMatch, JoinNetworkMatch };

class Title : public game::SceneBase {
public:
    // Loads the title's images; a missing one throws. Without a choice in the context
    // the title keeps its own.
    explicit Title(const game::SceneContext& context);
    ~Title() override;

    void Load() override;
    void Update() override;
    void Draw() override;
    void Report(game::StateReport& report) const override;

    Color32 PromptColor() const { return promptColor_; }
    Vector3 BallPosition() const { return ballPosition_; }
    bool Starting() const { return starting_ != 0; }
    const game::MatchChoice& Choice() const { return *choice_; }
    bool HowToPlayOpen() const { return howToPlay_->IsOpen(); }
    bool NetworkMenuOpen() const { return menu_.Panel() == TitlePanel::Network; }
    const TitleMenu& Menu() const { return menu_; }
    // The player answered yes to the quit question.
    bool QuitRequested() const { return quitRequested_; }
    // Of the last Update only: the next one starts again from None.
    TitleOutcome Outcome() const { return outcome_; }

private:
    void StartMatch(game::MatchMode mode);
    // 1, 2, 3, A and D on the keyboard: the computer's strength and side. A pad's
    // buttons that stand for those keys steer the menu instead.
    void ChooseOpponent();
    void Act(const TitleStep& step);
    void DrawModelObjects(Model3D& model, const Matrix4& world, std::int32_t first,
                          std::int32_t last);

    const input::FrameInput* input_;
    sound::ISoundKit* sounds_;
    graphics::ImagePtr floorTexture_;
    graphics::ImagePtr textureA_;
    graphics::ImagePtr textureB_;
    graphics::ImagePtr prompt_;
    graphics::ImagePtr ballTexture_;
    game::MatchChoice ownChoice_;
    game::MatchChoice* choice_;
    // Frames since the title came up: the computer's seed is taken from it.
    std::uint32_t framesShown_ = 0;
    graphics::ImagePtr howToPlayHint_;
    std::unique_ptr<HowToPlayPage> howToPlay_;
    std::int32_t width_;
    std::int32_t height_;
    Color32 promptColor_ = 0;
    std::uint8_t promptRising_ = 0;
    baseball::Camera camera_;
    Model3D floorModel_;
    Model3D titleModel_;
    Model3D ballModel_;
    Matrix4 titleWorld_;
    Vector3 ballPosition_;
    float ballAngle_ = 0;
    float ballSpinStep_ = 0.04f;
    Matrix4 ballScale_;
    Matrix4 ballWorld_;
    std::uint8_t starting_ = 0;
    TitleMenu menu_;
    bool quitRequested_ = false;
    TitleOutcome outcome_ = TitleOutcome::None;
    sound::OwnedSound music_;
    sound::OwnedSound siren_;
    std::uint8_t musicStarted_ = 0;
    std::uint8_t sirenPlayed_ = 0;
};

// Gives `match` the scenes that follow it, made from `context` (with the renderer the
// match passes): the result screen at its end and the title when it is left.
void SetScenesAfter(baseball::BaseBall& match, const game::SceneContext& context);

}  // namespace pemrok::scen
