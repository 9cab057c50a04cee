#pragma once
// Sound files made by the sound tests themselves, and a bounded wait on the mixer.

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace pemrok::sound {

inline constexpr int kRate = 44100;

// Interleaved stereo: left a sine of `amplitude`, right the same at half amplitude,
// so that the two channels can be told apart in the output.
inline std::vector<std::int16_t> SineStereo(double seconds, double hz, double amplitude) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double s = std::sin(2.0 * M_PI * hz * (i + 0.5) / kRate);
        samples.push_back(static_cast<std::int16_t>(std::lround(s * amplitude)));
        samples.push_back(static_cast<std::int16_t>(std::lround(s * amplitude * 0.5)));
    }
    return samples;
}

template <typename T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// 16-bit PCM stereo WAV at 44.1 kHz.
inline void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    Put<std::uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put<std::uint32_t>(out, 16);
    Put<std::uint16_t>(out, 1);
    Put<std::uint16_t>(out, 2);
    Put<std::uint32_t>(out, kRate);
    Put<std::uint32_t>(out, kRate * 4);
    Put<std::uint16_t>(out, 4);
    Put<std::uint16_t>(out, 16);
    out.write("data", 4);
    Put<std::uint32_t>(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// MP3 at 128 kbit/s (the tests link LAME to make their own).
inline void WriteMp3(const std::filesystem::path& path, std::vector<std::int16_t> samples) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, 128);
    ASSERT_EQ(lame_init_params(lame), 0);
    const int frames = static_cast<int>(samples.size() / 2);
    std::vector<unsigned char> mp3(static_cast<std::size_t>(frames) * 5 / 4 + 7200 * 2);
    int bytes = lame_encode_buffer_interleaved(lame, samples.data(), frames, mp3.data(),
                                               static_cast<int>(mp3.size()));
    ASSERT_GE(bytes, 0);
    const int tail =
        lame_encode_flush(lame, mp3.data() + bytes, static_cast<int>(mp3.size()) - bytes);
    ASSERT_GE(tail, 0);
    lame_close(lame);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mp3.data()), bytes + tail);
}

// Polls until the condition holds; false after a generous limit. Only a hang guard:
// no assertion here is about how long anything took.
template <typename Condition>
bool WaitFor(Condition condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace pemrok::sound
