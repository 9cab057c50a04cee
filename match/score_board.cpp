#include "match/score_board.h"

namespace pemrok::baseball {

ScoreBoard::~ScoreBoard() = default;

void ScoreBoard::Setup(graphics::ImagePtr count, graphics::ImagePtr result,
                       graphics::ImagePtr score, graphics::ImagePtr side, graphics::ImagePtr change,
                       sound::ISoundKit* sounds) {
    countImage = std::move(count);
    resultImage = std::move(result);
    scoreImage = std::move(score);
    sideImage = std::move(side);
    changeImage = std::move(change);
    changeColour = 0xAFFFFFFF;
    resultColour = 0xFFFFFFFF;

    soundKit = sounds;
    if (soundKit == nullptr) {
        return;
    }
    strikeSound = soundKit->Load("data/se/strike.wav", 3);
    ballSound = soundKit->Load("data/se/ball.wav", 3);
    hitSound = soundKit->Load("data/se/hit.wav", 3);
    outSound = soundKit->Load("data/se/out.wav", 3);
    walkSound = soundKit->Load("data/se/foreball.wav", 3);
    changeSound = soundKit->Load("data/se/change.wav", 3);
    homeRunSound = soundKit->Load("data/se/homerun.wav", 3);
}

void ScoreBoard::PlaySound(sound::SoundHandle sound) const {
    if (soundKit != nullptr) {
        soundKit->Play(sound, sound::kPlayOnce, 1);
    }
}

}  // namespace pemrok::baseball
