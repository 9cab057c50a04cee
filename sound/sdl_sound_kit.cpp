#include "sound/sdl_sound_kit.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

namespace pemrok::sound {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;

// 0..255 onto the mixer's 0..128; out-of-range volumes saturate.
int MixerVolume(std::int32_t volume) {
    return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255;
}

}  // namespace

SdlSoundKit::~SdlSoundKit() {
    std::lock_guard lock(mutex_);
    EndLocked();
    if (log_ != nullptr) std::fclose(log_);
}

std::int32_t SdlSoundKit::Init() {
    std::lock_guard lock(mutex_);
    if (open_) return 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        std::fprintf(stderr, "sound: no audio output (%s); the game runs without sound\n",
                     SDL_GetError());
        return -1;
    }
    // Without an MP3 decoder only the MP3 loads fail, so the result is not checked.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) < 0) {
        std::fprintf(stderr, "sound: no audio output (%s); the game runs without sound\n",
                     Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return -1;
    }
    // Channels are handed out to sounds as they load, none shared.
    Mix_AllocateChannels(0);
    channelsUsed_ = 0;
    openedAt_ = SDL_GetTicks();
    open_ = true;
    return 0;
}

void SdlSoundKit::End() {
    std::lock_guard lock(mutex_);
    EndLocked();
}

void SdlSoundKit::EndLocked() {
    if (!open_) return;
    // Released one-shots still sounding are cut here: the samples they play go next.
    Mix_HaltChannel(-1);
    for (const auto& [first, voices] : drainingBlocks_) Log("freed", first, voices, " by=end");
    drainingBlocks_.clear();
    looping_.clear();
    sounds_.clear();
    freeBlocks_.clear();
    for (auto& [path, chunk] : decoded_) Mix_FreeChunk(chunk);
    decoded_.clear();
    Mix_AllocateChannels(0);
    channelsUsed_ = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

SoundHandle SdlSoundKit::Load(const char* path, std::int32_t voices) {
    std::lock_guard lock(mutex_);
    if (!open_ || path == nullptr) return -1;
    Mix_Chunk* chunk = Decoded(path);
    if (chunk == nullptr) return -1;

    // Each load gets voices of its own, even for a file already loaded: its plays
    // and stops must not cut into those of the earlier handle. A block of as many
    // voices given back by an earlier Release is taken first.
    const std::int32_t count = std::max(voices, 1);
    ReclaimDrained();
    std::int32_t first = -1;
    if (const auto block = freeBlocks_.find(count); block != freeBlocks_.end()) {
        first = block->second;
        freeBlocks_.erase(block);
    } else {
        if (Mix_AllocateChannels(channelsUsed_ + count) != channelsUsed_ + count) return -1;
        first = channelsUsed_;
        channelsUsed_ += count;
        looping_.resize(static_cast<std::size_t>(channelsUsed_), false);
    }
    const Sound sound{chunk, first, count, 0};
    for (std::int32_t v = 0; v < count; ++v) {
        Mix_Volume(sound.firstChannel + v, MIX_MAX_VOLUME);
        looping_[static_cast<std::size_t>(sound.firstChannel + v)] = false;
    }
    sounds_.push_back(sound);
    return static_cast<SoundHandle>(sounds_.size() - 1);
}

Mix_Chunk* SdlSoundKit::Decoded(const char* path) {
    const auto found = decoded_.find(path);
    if (found != decoded_.end()) return found->second;
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) return nullptr;
    // Decodes WAV and MP3 alike into the device's format.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (chunk != nullptr) decoded_.emplace(path, chunk);
    return chunk;
}

void SdlSoundKit::Play(SoundHandle handle, std::int32_t type, std::int32_t fromStart) {
    std::lock_guard lock(mutex_);
    Sound* sound = Find(handle);
    if (sound == nullptr) return;
    const int channel = sound->firstChannel + sound->nextVoice;
    sound->nextVoice = (sound->nextVoice + 1) % sound->voices;
    // Without the from-start flag a voice still sounding is left to go on.
    if (fromStart == 0 && Mix_Playing(channel)) return;
    // Playing on a busy channel halts it first, which is the restart.
    const bool loop = type == kPlayLoop;
    if (Mix_PlayChannel(channel, sound->chunk, loop ? -1 : 0) == channel)
        looping_[static_cast<std::size_t>(channel)] = loop;
}

void SdlSoundKit::Stop(SoundHandle handle) {
    std::lock_guard lock(mutex_);
    const Sound* sound = Find(handle);
    if (sound == nullptr) return;
    for (std::int32_t v = 0; v < sound->voices; ++v) Mix_HaltChannel(sound->firstChannel + v);
}

void SdlSoundKit::PauseAll(bool paused) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlSoundKit::SetVolume(std::int32_t volume, SoundHandle handle) {
    std::lock_guard lock(mutex_);
    const Sound* sound = Find(handle);
    if (sound == nullptr) return;
    for (std::int32_t v = 0; v < sound->voices; ++v)
        Mix_Volume(sound->firstChannel + v, MixerVolume(volume));
}

void SdlSoundKit::Release(SoundHandle handle) {
    std::lock_guard lock(mutex_);
    Sound* sound = Find(handle);
    if (sound == nullptr) return;
    // A loop would never end by itself; a one-shot plays on (paused ones too, once the
    // pause ends) and holds its channel until it ends.
    bool sounding = false;
    for (std::int32_t v = 0; v < sound->voices; ++v) {
        const int channel = sound->firstChannel + v;
        if (looping_[static_cast<std::size_t>(channel)]) Mix_HaltChannel(channel);
        sounding = sounding || Mix_Playing(channel) != 0;
    }
    Log("release", sound->firstChannel, sound->voices, sounding ? " draining=1" : " draining=0");
    if (sounding) {
        drainingBlocks_.emplace(sound->firstChannel, sound->voices);
    } else {
        freeBlocks_.emplace(sound->voices, sound->firstChannel);
        Log("freed", sound->firstChannel, sound->voices, "");
    }
    // The handle stays in the table, empty, so that it is never given out again.
    sound->chunk = nullptr;
    sound->voices = 0;
}

std::int32_t SdlSoundKit::ChannelsAllocated() const {
    std::lock_guard lock(mutex_);
    return channelsUsed_;
}

std::size_t SdlSoundKit::DrainingBlocks() const {
    std::lock_guard lock(mutex_);
    return drainingBlocks_.size();
}

void SdlSoundKit::ReclaimDrained() {
    for (auto block = drainingBlocks_.begin(); block != drainingBlocks_.end();) {
        const auto [first, voices] = *block;
        bool sounding = false;
        // A paused channel counts as playing: it goes on when the pause ends.
        for (std::int32_t v = 0; v < voices && !sounding; ++v)
            sounding = Mix_Playing(first + v) != 0;
        if (sounding) {
            ++block;
            continue;
        }
        freeBlocks_.emplace(voices, first);
        Log("freed", first, voices, "");
        block = drainingBlocks_.erase(block);
    }
}

bool SdlSoundKit::OpenLog(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (log_ != nullptr) std::fclose(log_);
    log_ = std::fopen(path.c_str(), "w");
    return log_ != nullptr;
}

void SdlSoundKit::Log(const char* op, std::int32_t firstChannel, std::int32_t voices,
                      const char* extra) {
    if (log_ == nullptr) return;
    std::fprintf(log_, "ms=%u op=%s first=%d voices=%d%s\n",
                 static_cast<unsigned>(SDL_GetTicks() - openedAt_), op, firstChannel, voices,
                 extra);
    std::fflush(log_);
}

std::int32_t SdlSoundKit::FirstChannel(SoundHandle handle) const {
    std::lock_guard lock(mutex_);
    const Sound* sound = Find(handle);
    return sound == nullptr ? -1 : sound->firstChannel;
}

std::size_t SdlSoundKit::DecodedFiles() const {
    std::lock_guard lock(mutex_);
    return decoded_.size();
}

SdlSoundKit::Sound* SdlSoundKit::Find(SoundHandle handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= sounds_.size()) return nullptr;
    Sound& sound = sounds_[static_cast<std::size_t>(handle)];
    // A released handle is no sound any more.
    return sound.chunk != nullptr ? &sound : nullptr;
}

const SdlSoundKit::Sound* SdlSoundKit::Find(SoundHandle handle) const {
    return const_cast<SdlSoundKit*>(this)->Find(handle);
}

}  // namespace pemrok::sound
