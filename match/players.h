#pragma once
// The figures of a match: three runners and the pitcher, their models, textures and
// the crowd sounds. Built on the loading thread, then updated (with the runners'
// judge step) and drawn once a frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/frame_input.h"
#include "geometry/model.h"
#include "graphics/render.h"
#include "match/player_base.h"
#include "sound/owned_sound.h"
#include "sound/sound_kit.h"

namespace pemrok::baseball {

struct Ball;
struct Bat;
struct Camera;
struct FieldMap;
struct ScoreBoard;
class PitchRecorder;
class Picher;
class Runner;

constexpr const char* kRunnerModelPath = "data/model/RDX/putup.RDX";
constexpr const char* kPitcherModelPath = "data/model/RDX/pitch.RDX";

// Figure indices of the group's list.
constexpr std::size_t kFirstBaseRunner = 0;
constexpr std::size_t kSecondBaseRunner = 1;
constexpr std::size_t kThirdBaseRunner = 2;
constexpr std::size_t kPitcherFigure = 3;

// The figures SetUpPlayers makes: three runners and the pitcher.
constexpr std::int32_t kFigureCount = 4;

// The base diagram's code and fade: the group's own part of the match state.
struct PlayerGroupState {
    std::int32_t baseCode = 0;
    Color32 diagramColour = 0xBBFFFFFF;
    Flag diagramFadingOut = false;
};

struct PlayerGroup : PlayerGroupState {
    PlayerGroup() = default;
    PlayerGroup(const PlayerGroup&) = delete;
    PlayerGroup& operator=(const PlayerGroup&) = delete;
    ~PlayerGroup();

    // Runners on first, second and third base, then the pitcher.
    std::vector<std::unique_ptr<PlayerBase>> figures;
    Model3D runnerModel;
    Model3D pitcherModel;
    graphics::ImagePtr runnerTexture1;
    graphics::ImagePtr runnerTexture2;
    graphics::ImagePtr pitcherTexture;
    graphics::ImagePtr diagramImage;
    sound::ISoundKit* soundKit = nullptr;
    sound::OwnedSound cheerSound;
    sound::OwnedSound applauseSound;
};

// The runner of base 0 (first), 1 (second) or 2 (third); null before the set-up.
Runner* RunnerOnBase(PlayerGroup& group, std::size_t base);
// The fourth figure; null before the set-up.
Picher* PitcherOf(PlayerGroup& group);
// Plays a crowd sound once from its start (nothing without a kit).
void PlayCrowdSound(const PlayerGroup& group, const sound::OwnedSound& sound);

// The four textures, each replacing (and destroying) the one held before.
void LoadPlayerImages(graphics::IRender& renderer, PlayerGroup& group);
// Loads the two figure models.
void LoadPlayerModels(PlayerGroup& group, const char* runnerPath = kRunnerModelPath,
                      const char* pitcherPath = kPitcherModelPath);
// Loads the two crowd sounds (played by the group's figures) through `sounds` (none
// without a kit). The match loads them with its other sounds on the thread that plays
// them, not on its set-up thread, so that every run loads them in the same order.
void LoadPlayerSounds(PlayerGroup& group, sound::ISoundKit* sounds);
// Creates the four figures and rewinds the recording.
void SetUpPlayers(PlayerGroup& group, PitchRecorder& recorder);
// One frame: the diagram's pulse, the base code, then per figure its field contact,
// the judge step and its own update.
void UpdatePlayers(PlayerGroup& group, const input::KeyMasks& keys, FieldMap& fieldMap, Ball& ball,
                   ScoreBoard& board, std::int32_t battingSide);
// The figures, then the base diagram.
void DrawPlayers(graphics::IRender& renderer, PlayerGroup& group, Camera& camera, const Bat& bat);

}  // namespace pemrok::baseball
