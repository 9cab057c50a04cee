/*
 * Builds the match's four figures and runs them each frame. The textures have to be loaded before
 * SetUpPlayers, because each figure is handed the raw pointer its ImagePtr holds at that moment;
 * the models are passed as addresses of the group's own members. UpdatePlayers and DrawPlayers
 * then walk the list in its fixed order, runners first and pitcher last, and the two lookup
 * functions rely on that same order.
 */
#include "match/players.h"

#include "geometry/rdx_reader.h"
#include "match/base_diagram.h"
#include "match/camera.h"
#include "match/field_map.h"
#include "match/pitcher.h"
#include "match/runner.h"
#include "match/runners.h"

namespace pemrok::baseball {

// The list is declared ahead of the models and textures, so left to member order it would be
// destroyed after them. Clearing it here lets the figures go while what they point to still
// exists.
PlayerGroup::~PlayerGroup() {
    figures.clear();
}

// The cast is unchecked and holds because SetUpPlayers puts Runners at 0 to 2. Index 3 is turned
// away even when the list is full, since the figure there is a Picher.
Runner* RunnerOnBase(PlayerGroup& group, std::size_t base) {
    if (base > kThirdBaseRunner || base >= group.figures.size()) {
        return nullptr;
    }
    return static_cast<Runner*>(group.figures[base].get());
}

Picher* PitcherOf(PlayerGroup& group) {
    if (kPitcherFigure >= group.figures.size()) {
        return nullptr;
    }
    return static_cast<Picher*>(group.figures[kPitcherFigure].get());
}

void PlayCrowdSound(const PlayerGroup& group, const sound::OwnedSound& sound) {
    sound::PlayOnce(group.soundKit, sound.get());
}

void LoadPlayerImages(graphics::IRender& renderer, PlayerGroup& group) {
    group.runnerTexture1 = renderer.LoadImage("data/graphic/putup01.png");
    group.runnerTexture2 = renderer.LoadImage("data/graphic/putup02.png");
    group.pitcherTexture = renderer.LoadImage("data/graphic/te.png");
    group.diagramImage = renderer.LoadImage("data/graphic/minirun.png");
}

void LoadPlayerModels(PlayerGroup& group, const char* runnerPath, const char* pitcherPath) {
    LoadModel(group.runnerModel, runnerPath);
    LoadModel(group.pitcherModel, pitcherPath);
}

void LoadPlayerSounds(PlayerGroup& group, sound::ISoundKit* sounds) {
    group.soundKit = sounds;
    group.cheerSound = sound::OwnedSound::Load(sounds, "data/se/gaya.mp3", 3);
    group.applauseSound = sound::OwnedSound::Load(sounds, "data/se/hakusyu.mp3", 3);
}

// Appends without clearing, so it expects an empty list. The runners' turns are 45, -15 and -115
// degrees in radians.
void SetUpPlayers(PlayerGroup& group, PitchRecorder& recorder) {
    const Vector3 runnerScale{2.5f, 2.5f, 2.5f};
    group.figures.push_back(std::make_unique<Runner>(Vector3{39, 1, -40}, runnerScale, 0.7853982f,
                                                     0.0f, &group.runnerModel,
                                                     group.runnerTexture1.get(), kFigureFallSpeed));
    group.figures.push_back(std::make_unique<Runner>(Vector3{-11, 1, -10}, runnerScale, -0.2617994f,
                                                     0.0f, &group.runnerModel,
                                                     group.runnerTexture2.get(), kFigureFallSpeed));
    group.figures.push_back(std::make_unique<Runner>(Vector3{-44, 1, -48}, runnerScale, -2.0071287f,
                                                     0.0f, &group.runnerModel,
                                                     group.runnerTexture1.get(), kFigureFallSpeed));
    group.figures.push_back(std::make_unique<Picher>(
        Vector3{0, 0, -40}, Vector3{1, 1, 1}, 0.0f, 0.0f, &group.pitcherModel,
        group.pitcherTexture.get(), kFigureFallSpeed, &recorder));

    recorder.Rewind();
    for (auto& figure : group.figures) {
        figure->UpdateTransform();
    }
}

void UpdatePlayers(PlayerGroup& group, const input::KeyMasks& keys, FieldMap& fieldMap, Ball& ball,
                   ScoreBoard& board, std::int32_t battingSide) {
    PulseBaseDiagram(group);
    ComputeBaseCode(group);
    // The judge step sits inside the loop, so it runs once per figure, four times a frame after
    // the set-up.
    for (auto& figure : group.figures) {
        fieldMap.ResolveContacts(figure.get(), nullptr, nullptr, nullptr);
        JudgeStep(group, board, ball);
        figure->Update(keys, ball, board, battingSide);
    }
}

void DrawPlayers(graphics::IRender& renderer, PlayerGroup& group, Camera& camera, const Bat& bat) {
    for (auto& figure : group.figures) {
        camera.Refresh();
        figure->Draw(renderer, camera.screen);
    }
    DrawBaseDiagram(group, renderer, bat);
}

}  // namespace pemrok::baseball
