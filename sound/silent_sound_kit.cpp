/*
 * Stands in for an audio device by recording the calls made to it and working out, in frames, how
 * long each play would sound. Time moves only through SetFrame, which also frees released sounds
 * whose plays have ended. A handle is an index into sounds_, so entries stay there after a release
 * until End clears the table. The helpers that touch shared state take no lock and rely on their
 * caller holding mutex_.
 */
#include "sound/silent_sound_kit.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "sound/sound_duration.h"

namespace pemrok::sound {

namespace {

// Arguments that do not belong to the operation stay unset, and Format leaves them out; Record
// adds the frame and the file.
SilentSoundKit::Call MakeCall(const char* op, SoundHandle handle) {
    SilentSoundKit::Call call;
    call.op = op;
    call.handle = handle;
    return call;
}

}  // namespace

SilentSoundKit::~SilentSoundKit() {
    if (log_ != nullptr) std::fclose(log_);
}

std::int32_t SilentSoundKit::Init() {
    std::lock_guard lock(mutex_);
    Record(MakeCall("init", -1));
    return 0;
}

void SilentSoundKit::End() {
    std::lock_guard lock(mutex_);
    // End stops every sound: what was still sounding is freed now.
    for (const SoundHandle sound : draining_) RecordFreed(sound);
    // Cleared only after the loop above, since RecordFreed looks up each handle in sounds_.
    draining_.clear();
    sounds_.clear();
    paused_ = false;
    Record(MakeCall("end", -1));
}

SoundHandle SilentSoundKit::Load(const char* path, std::int32_t voices) {
    std::lock_guard lock(mutex_);
    const std::string file = path == nullptr ? std::string() : std::string(path);
    std::error_code error;
    SoundHandle handle = -1;
    // A null or empty path, or one that is no regular file, yields -1, but the attempt is still
    // recorded below with its path.
    if (!file.empty() && std::filesystem::is_regular_file(file, error)) {
        handle = static_cast<SoundHandle>(sounds_.size());
        auto length = lengths_.find(file);
        // The length is worked out once per path and kept, so loading the file again does not
        // measure it again.
        if (length == lengths_.end()) length = lengths_.emplace(file, PlayFrames(file)).first;
        Loaded sound;
        sound.file = file;
        sound.length = length->second;
        sound.voices.resize(static_cast<std::size_t>(std::max(voices, 1)));
        sounds_.push_back(std::move(sound));
        ++loads_;
    }
    Call call = MakeCall("load", handle);
    call.file = file;
    // Records the count asked for, even where the sound was given one voice for a count below 1.
    call.voices = voices;
    Record(std::move(call));
    return handle;
}

void SilentSoundKit::Play(SoundHandle sound, std::int32_t type, std::int32_t fromStart) {
    std::lock_guard lock(mutex_);
    Call call = MakeCall("play", sound);
    call.type = type;
    call.fromStart = fromStart;
    Record(std::move(call));
    if (sound < 0 || static_cast<std::size_t>(sound) >= sounds_.size()) return;
    Loaded& loaded = sounds_[static_cast<std::size_t>(sound)];
    // Must come before the voice is picked: freeing a released sound empties its voices, leaving
    // nothing to index and a zero divisor for the turn.
    if (loaded.released) return;
    // The voices take turns as in the real kit; without fromStart a sounding one goes on.
    Voice& voice = loaded.voices[loaded.nextVoice];
    // The turn passes on even when the play is then skipped because the voice still sounds.
    loaded.nextVoice = (loaded.nextVoice + 1) % loaded.voices.size();
    if (fromStart == 0 && Sounding(voice)) return;
    voice.loop = type == kPlayLoop;
    // A play of unknown length counts as over at once.
    voice.end = frame_ + loaded.length.value_or(0);
    voice.held = false;
}

void SilentSoundKit::Stop(SoundHandle sound) {
    std::lock_guard lock(mutex_);
    Record(MakeCall("stop", sound));
    if (sound < 0 || static_cast<std::size_t>(sound) >= sounds_.size()) return;
    for (Voice& voice : sounds_[static_cast<std::size_t>(sound)].voices) voice = Voice{};
}

void SilentSoundKit::SetVolume(std::int32_t volume, SoundHandle sound) {
    std::lock_guard lock(mutex_);
    Call call = MakeCall("volume", sound);
    call.volume = volume;
    // Volume has no bearing on how long a voice sounds, so the call is only recorded.
    Record(std::move(call));
}

void SilentSoundKit::Release(SoundHandle sound) {
    std::lock_guard lock(mutex_);
    Record(MakeCall("release", sound));
    // A failed load's or an unknown handle holds nothing to free.
    if (sound < 0 || static_cast<std::size_t>(sound) >= sounds_.size()) return;
    Loaded& loaded = sounds_[static_cast<std::size_t>(sound)];
    // A second release is recorded but neither counted nor freed again.
    if (loaded.released) return;
    loaded.released = true;
    ++releases_;
    // Loops stop at once; one-shots sound on.
    for (Voice& voice : loaded.voices) {
        if (voice.loop) voice = Voice{};
    }
    if (FreedAt(loaded) <= frame_) {
        RecordFreed(sound);
    } else {
        draining_.push_back(sound);
    }
}

// The end frame itself is silent: a play of 50 frames begun at frame 100 sounds up to frame 149.
bool SilentSoundKit::Sounding(const Voice& voice) const {
    return voice.held || voice.loop || voice.end > frame_;
}

// Gives the latest end among the one-shots, but never a frame already past: at frame 200, ends of
// 180 and 230 give 230, while 180 and 190 give 200. A held voice has no known end, so the largest
// value keeps its sound draining.
std::int64_t SilentSoundKit::FreedAt(const Loaded& sound) const {
    std::int64_t freedAt = frame_;
    for (const Voice& voice : sound.voices) {
        if (voice.held) return std::numeric_limits<std::int64_t>::max();  // paused
        if (!voice.loop) freedAt = std::max(freedAt, voice.end);
    }
    return freedAt;
}

void SilentSoundKit::RecordFreed(SoundHandle sound) {
    Record(MakeCall("freed", sound));
    // Only the voices go; the entry keeps its file name for later records and the other handles
    // keep their places.
    sounds_[static_cast<std::size_t>(sound)].voices.clear();
}

void SilentSoundKit::FreeDue() {
    // The test also records the freeing, stamped with the current frame: a sound due at 230 is
    // recorded at 300 if SetFrame jumps there.
    std::erase_if(draining_, [this](SoundHandle sound) {
        if (FreedAt(sounds_[static_cast<std::size_t>(sound)]) > frame_) return false;
        RecordFreed(sound);
        return true;
    });
}

std::int32_t SilentSoundKit::LiveSounds() const {
    std::lock_guard lock(mutex_);
    // Failed loads and repeated releases are not counted; a released sound still draining no
    // longer counts as live.
    return loads_ - releases_;
}

void SilentSoundKit::PauseAll(bool paused) {
    std::lock_guard lock(mutex_);
    Record(MakeCall(paused ? "pause" : "resume", -1));
    // A repeated pause must not move pausedAt_: paused at 100 and again at 120, a resume at 160
    // would add 40 frames instead of 60.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // The one-shots sounding now are held where they are until the pause ends.
        pausedAt_ = frame_;
        for (Loaded& sound : sounds_) {
            for (Voice& voice : sound.voices) voice.held = !voice.loop && voice.end > frame_;
        }
        return;
    }
    // Each held voice ends as much later as the pause lasted.
    for (Loaded& sound : sounds_) {
        for (Voice& voice : sound.voices) {
            if (!voice.held) continue;
            // Paused at 100 with its end at 130 and resumed at 160, a voice now ends at 190, with
            // the same 30 frames left.
            voice.end += frame_ - pausedAt_;
            voice.held = false;
        }
    }
    FreeDue();
}

void SilentSoundKit::SetFrame(std::int64_t frame) {
    std::lock_guard lock(mutex_);
    frame_ = frame;
    FreeDue();
}

std::vector<SilentSoundKit::Call> SilentSoundKit::Calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can read it while further calls are
    // recorded.
    return calls_;
}

bool SilentSoundKit::OpenLog(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (log_ != nullptr) std::fclose(log_);
    // If opening fails, log_ is null and Record simply writes no lines.
    log_ = std::fopen(path.c_str(), "w");
    return log_ != nullptr;
}

// The fields keep a fixed order, as in "frame=12 op=load handle=0 file=a.wav voices=3"; an empty
// file name is written as "-".
std::string SilentSoundKit::Format(const Call& call) {
    std::string line = "frame=" + std::to_string(call.frame) + " op=" + call.op;
    if (call.op == "init" || call.op == "end") return line;
    line += " handle=" + std::to_string(call.handle);
    line += " file=" + (call.file.empty() ? std::string("-") : call.file);
    if (call.voices) line += " voices=" + std::to_string(*call.voices);
    if (call.type) line += " type=" + std::to_string(*call.type);
    if (call.fromStart) line += " from_start=" + std::to_string(*call.fromStart);
    if (call.volume) line += " volume=" + std::to_string(*call.volume);
    return line;
}

void SilentSoundKit::Record(Call call) {
    call.frame = frame_;
    // A load brings its own path, which a failed one could not look up; other operations take the
    // name from the table.
    if (call.op != "load" && call.handle >= 0 &&
        static_cast<std::size_t>(call.handle) < sounds_.size())
        call.file = sounds_[static_cast<std::size_t>(call.handle)].file;
    if (log_ != nullptr) {
        std::fprintf(log_, "%s\n", Format(call).c_str());
        std::fflush(log_);
    }
    // Comes last because the move empties the call that Format reads.
    if (keepCalls_) calls_.push_back(std::move(call));
}

void SilentSoundKit::KeepCalls(bool keep) {
    std::lock_guard lock(mutex_);
    keepCalls_ = keep;
    // Turning this off also drops the calls kept so far; the log file goes on.
    if (!keep) calls_.clear();
}

}  // namespace pemrok::sound
