#include "match/score_board.h"

namespace pemrok::baseball {

namespace {

void Replace(graphics::IImage*& member, graphics::IImage* image) {
    if (member != image) {
        delete member;
    }
    member = image;
}

}  // namespace

ScoreBoard::~ScoreBoard() {
    delete changeImage;
    delete sideImage;
    delete scoreImage;
    delete resultImage;
    delete countImage;
}

void ScoreBoard::Setup(graphics::IImage* count, graphics::IImage* result, graphics::IImage* score,
                       graphics::IImage* side, graphics::IImage* change, sound::ISoundKit* sounds) {
    Replace(countImage, count);
    Replace(resultImage, result);
    Replace(scoreImage, score);
    Replace(sideImage, side);
    Replace(changeImage, change);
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
