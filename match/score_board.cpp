/*
 * Gives the score board its images and its sounds and plays those sounds; the count, outs and runs
 * are not touched here. Setup takes over the images first and keeps the sound kit, through which
 * PlaySound later plays what Setup loaded.
 */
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

    // The board keeps a plain pointer and PlaySound uses it later, so the kit must live as long as
    // sounds are played.
    soundKit = sounds;
    // Images and colours are already in place, so a match without a sound kit still gets its
    // board.
    if (soundKit == nullptr) {
        return;
    }
    strikeSound = sound::OwnedSound::Load(soundKit, "data/se/strike.wav", 3);
    ballSound = sound::OwnedSound::Load(soundKit, "data/se/ball.wav", 3);
    hitSound = sound::OwnedSound::Load(soundKit, "data/se/hit.wav", 3);
    outSound = sound::OwnedSound::Load(soundKit, "data/se/out.wav", 3);
    walkSound = sound::OwnedSound::Load(soundKit, "data/se/foreball.wav", 3);
    changeSound = sound::OwnedSound::Load(soundKit, "data/se/change.wav", 3);
    homeRunSound = sound::OwnedSound::Load(soundKit, "data/se/homerun.wav", 3);
}

void ScoreBoard::PlaySound(const sound::OwnedSound& sound) const {
    sound::PlayOnce(soundKit, sound.get());
}

}  // namespace pemrok::baseball
