/*
 * Keeps two records of loops, volumes and pause: what the frames want, and what the kit was told.
 * A call updates the first and, unless quiet, also the second and the kit. After a rollback,
 * RestoreLasting puts back the wanted record, the frames stepped again change it quietly, and
 * Settle sends the kit the differences. Save and Load turn such a record into bytes and back.
 */
#include "net/replay_quiet_sounds.h"

#include <algorithm>
#include <stdexcept>

namespace pemrok::net {

namespace {

// Lowest byte first: 258 becomes 2, 1, 0, 0.
void PutI32(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Needs `at` no greater than the size, or the unsigned subtraction wraps; it moves on only after
// the check, which keeps that true for the next read.
std::int32_t GetI32(std::span<const std::uint8_t> bytes, std::size_t& at) {
    if (bytes.size() - at < 4) throw std::invalid_argument("lasting sounds: truncated");
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{bytes[at + i]} << (8 * i);
    at += 4;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

std::vector<std::uint8_t> LastingSounds::Save() const {
    // paused, count, then handle, looping, volume for each sound.
    std::vector<std::uint8_t> bytes;
    PutI32(bytes, paused ? 1 : 0);
    PutI32(bytes, static_cast<std::int32_t>(sounds.size()));
    for (const auto& [handle, sound] : sounds) {
        PutI32(bytes, handle);
        PutI32(bytes, sound.looping ? 1 : 0);
        PutI32(bytes, sound.volume);
    }
    return bytes;
}

LastingSounds LastingSounds::Load(std::span<const std::uint8_t> bytes) {
    LastingSounds lasting;
    std::size_t at = 0;
    lasting.paused = GetI32(bytes, at) != 0;
    const std::int32_t count = GetI32(bytes, at);
    // Each sound takes three integers of 4 bytes. Dividing the bytes left avoids an overflow in
    // count times 12: with 30 left, a count of 3 is refused here, while 2 passes and fails on the
    // 6 left over.
    if (count < 0 || static_cast<std::size_t>(count) > (bytes.size() - at) / 12) {
        throw std::invalid_argument("lasting sounds: bad count");
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const sound::SoundHandle handle = GetI32(bytes, at);
        Sound& sound = lasting.sounds[handle];
        sound.looping = GetI32(bytes, at) != 0;
        sound.volume = GetI32(bytes, at);
    }
    if (at != bytes.size()) throw std::invalid_argument("lasting sounds: bytes after the end");
    return lasting;
}

void ReplayQuietSounds::Play(sound::SoundHandle sound, std::int32_t type, std::int32_t fromStart) {
    // Held through the kit call as well, so that the records and the kit see calls from different
    // threads in the same order.
    std::lock_guard lock(mutex_);
    // Noted before the quiet check, since Settle must learn of loops started quietly. One-shots
    // leave no entry.
    if (type == sound::kPlayLoop) wanted_.sounds[sound].looping = true;
    if (quiet_) {
        ++swallowed_;
        return;
    }
    ++passed_;
    if (type == sound::kPlayLoop) told_.sounds[sound].looping = true;
    kit_->Play(sound, type, fromStart);
}

void ReplayQuietSounds::Stop(sound::SoundHandle sound) {
    std::lock_guard lock(mutex_);
    wanted_.sounds[sound].looping = false;
    if (quiet_) return;
    told_.sounds[sound].looping = false;
    kit_->Stop(sound);
}

void ReplayQuietSounds::SetVolume(std::int32_t volume, sound::SoundHandle sound) {
    std::lock_guard lock(mutex_);
    // Clamped for the records because -1 there means never set: a volume of -5 is kept as 0,
    // though the kit is passed the raw value.
    const std::int32_t kept = std::clamp(volume, 0, 255);
    wanted_.sounds[sound].volume = kept;
    if (quiet_) return;
    told_.sounds[sound].volume = kept;
    kit_->SetVolume(volume, sound);
}

void ReplayQuietSounds::PauseAll(bool paused) {
    std::lock_guard lock(mutex_);
    wanted_.paused = paused;
    if (quiet_) return;
    told_.paused = paused;
    kit_->PauseAll(paused);
}

void ReplayQuietSounds::Release(sound::SoundHandle sound) {
    std::lock_guard lock(mutex_);
    // The handle means nothing afterwards, in any snapshot too: a later load may reuse
    // it, and Settle must not start the old loop under it.
    wanted_.sounds.erase(sound);
    told_.sounds.erase(sound);
    kit_->Release(sound);
}

LastingSounds ReplayQuietSounds::Lasting() const {
    std::lock_guard lock(mutex_);
    return wanted_;
}

void ReplayQuietSounds::RestoreLasting(LastingSounds lasting) {
    std::lock_guard lock(mutex_);
    wanted_ = std::move(lasting);
}

// Calls the kit whether quiet or not. A loop stopped quietly is wanted off but told on, so it gets
// a Stop; a second Settle straight after finds no difference and sends nothing.
void ReplayQuietSounds::Settle() {
    std::lock_guard lock(mutex_);
    for (const auto& [handle, wanted] : wanted_.sounds) {
        // A sound the kit was never told about gets a fresh entry, not looping and with volume -1,
        // so any wanted volume or loop counts as a difference.
        LastingSounds::Sound& told = told_.sounds[handle];
        // Sent before the loop is started, so that it begins at the right volume.
        if (wanted.volume >= 0 && wanted.volume != told.volume) {
            kit_->SetVolume(wanted.volume, handle);
            told.volume = wanted.volume;
        }
        if (wanted.looping && !told.looping) kit_->Play(handle, sound::kPlayLoop, 1);
        if (!wanted.looping && told.looping) kit_->Stop(handle);
        told.looping = wanted.looping;
    }
    // A loop the kit was told to play that the frames now never mention (started only
    // on a guess before any snapshot knew the sound).
    for (auto& [handle, told] : told_.sounds) {
        if (told.looping && !wanted_.sounds.contains(handle)) {
            kit_->Stop(handle);
            told.looping = false;
        }
    }
    if (wanted_.paused != told_.paused) {
        kit_->PauseAll(wanted_.paused);
        told_.paused = wanted_.paused;
    }
}

}  // namespace pemrok::net
