#include "sound/silent_sound_kit.h"

#include <filesystem>

namespace pemrok::sound {

namespace {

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
    files_.clear();
    Record(MakeCall("end", -1));
}

SoundHandle SilentSoundKit::Load(const char* path, std::int32_t voices) {
    std::lock_guard lock(mutex_);
    const std::string file = path == nullptr ? std::string() : std::string(path);
    std::error_code error;
    SoundHandle handle = -1;
    if (!file.empty() && std::filesystem::is_regular_file(file, error)) {
        handle = static_cast<SoundHandle>(files_.size());
        files_.push_back(file);
        ++loads_;
    }
    Call call = MakeCall("load", handle);
    call.file = file;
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
}

void SilentSoundKit::Stop(SoundHandle sound) {
    std::lock_guard lock(mutex_);
    Record(MakeCall("stop", sound));
}

void SilentSoundKit::SetVolume(std::int32_t volume, SoundHandle sound) {
    std::lock_guard lock(mutex_);
    Call call = MakeCall("volume", sound);
    call.volume = volume;
    Record(std::move(call));
}

void SilentSoundKit::Release(SoundHandle sound) {
    if (sound < 0) return;
    std::lock_guard lock(mutex_);
    ++releases_;
}

std::int32_t SilentSoundKit::LiveSounds() const {
    std::lock_guard lock(mutex_);
    return loads_ - releases_;
}

void SilentSoundKit::PauseAll(bool paused) {
    std::lock_guard lock(mutex_);
    Record(MakeCall(paused ? "pause" : "resume", -1));
}

void SilentSoundKit::SetFrame(std::int64_t frame) {
    std::lock_guard lock(mutex_);
    frame_ = frame;
}

std::vector<SilentSoundKit::Call> SilentSoundKit::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

bool SilentSoundKit::OpenLog(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (log_ != nullptr) std::fclose(log_);
    log_ = std::fopen(path.c_str(), "w");
    return log_ != nullptr;
}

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
    if (call.op != "load" && call.handle >= 0 &&
        static_cast<std::size_t>(call.handle) < files_.size())
        call.file = files_[static_cast<std::size_t>(call.handle)];
    if (log_ != nullptr) {
        std::fprintf(log_, "%s\n", Format(call).c_str());
        std::fflush(log_);
    }
    if (keepCalls_) calls_.push_back(std::move(call));
}

void SilentSoundKit::KeepCalls(bool keep) {
    std::lock_guard lock(mutex_);
    keepCalls_ = keep;
    if (!keep) calls_.clear();
}

}  // namespace pemrok::sound
