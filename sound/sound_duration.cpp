/*
 * Finds how long a WAV or MP3 lasts, in 60ths of a second, from its headers alone. PlayFrames
 * reads the whole file into memory and tries it as a WAV, then as an MP3; each parser walks the
 * bytes by offset and gives nothing when it finds no length. Both hand a sample count and a rate
 * to FramesOf for the final figure.
 */
#include "sound/sound_duration.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace pemrok::sound {

namespace {

constexpr std::int64_t kFramesPerSecond = 60;

std::uint32_t Little32(const std::uint8_t* bytes) {
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not
    // run into an int's sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t Little16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Rounds up, so a last partial frame counts: at 44100 Hz, 44100 samples give 60 and 44101 give 61.
// Both callers rule out a zero rate first.
std::int64_t FramesOf(std::int64_t samples, std::int64_t rate) {
    return (samples * kFramesPerSecond + rate - 1) / rate;
}

// RIFF WAVE: the "fmt " chunk's rate and block size, the "data" chunk's length.
std::optional<std::int64_t> WavFrames(const std::vector<std::uint8_t>& file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::uint8_t* chunk = file.data() + at;
        const std::uint32_t size = Little32(chunk + 4);
        // The rate and block size lie 4 and 12 bytes into the body, after the chunk's 8-byte
        // header, so 16 body bytes must be present.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= file.size()) {
            rate = Little32(chunk + 12);
            blockAlign = Little16(chunk + 20);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (rate == 0 || blockAlign == 0) return std::nullopt;
            return FramesOf(size / blockAlign, rate);
        }
        at += 8 + size + (size & 1);  // chunks are padded to even lengths
    }
    return std::nullopt;
}

// MPEG audio layer III: the samples of every frame whose header reads, after an ID3v2 tag.
std::optional<std::int64_t> Mp3Frames(const std::vector<std::uint8_t>& file) {
    std::size_t at = 0;
    if (file.size() >= 10 && std::memcmp(file.data(), "ID3", 3) == 0) {
        // The size holds 7 bits a byte and leaves out the tag's 10-byte header: bytes 0, 0, 2, 1
        // mean 257, so the frames start at 267.
        at = 10 + (static_cast<std::size_t>(file[6] & 0x7f) << 21 |
                   static_cast<std::size_t>(file[7] & 0x7f) << 14 |
                   static_cast<std::size_t>(file[8] & 0x7f) << 7 | (file[9] & 0x7f));
    }
    // Kilobits per second by bitrate index, for MPEG-1 and for MPEG-2/2.5 layer III.
    constexpr std::array<int, 16> kBitrate1 = {0,   32,  40,  48,  56,  64,  80,  96,
                                               112, 128, 160, 192, 224, 256, 320, 0};
    constexpr std::array<int, 16> kBitrate2 = {0,  8,  16, 24,  32,  40,  48,  56,
                                               64, 80, 96, 112, 128, 144, 160, 0};
    constexpr std::array<int, 3> kRate1 = {44100, 48000, 32000};
    std::int64_t samples = 0;
    std::int64_t rate = 0;
    while (at + 4 <= file.size()) {
        const std::uint8_t* h = file.data() + at;
        // Bytes without the eleven set sync bits, such as a tag at the end, stop the walk; the
        // frames counted so far stand.
        if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) break;
        const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
        const int layer = (h[1] >> 1) & 3;    // 1: layer III
        const int bitrateIndex = h[2] >> 4;
        const int rateIndex = (h[2] >> 2) & 3;
        if (version == 1 || layer != 1 || rateIndex == 3) break;
        const bool mpeg1 = version == 3;
        const int kbps = (mpeg1 ? kBitrate1 : kBitrate2)[static_cast<std::size_t>(bitrateIndex)];
        if (kbps == 0) break;
        const int halvings = mpeg1 ? 0 : (version == 2 ? 1 : 2);  // MPEG-2 halves, 2.5 quarters
        const int frameRate = kRate1[static_cast<std::size_t>(rateIndex)] >> halvings;
        const int frameSamples = mpeg1 ? 1152 : 576;
        // 128 kbps at 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, 418 with the padding bit.
        const std::size_t length = static_cast<std::size_t>(
            frameSamples / 8 * kbps * 1000 / frameRate + ((h[2] >> 1) & 1));
        rate = frameRate;
        samples += frameSamples;
        at += length;
    }
    if (samples == 0 || rate == 0) return std::nullopt;
    return FramesOf(samples, rate);
}

}  // namespace

std::optional<std::int64_t> PlayFrames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    // Tests for a value, not for nonzero: a WAV with no samples gives 0 and is not tried as an
    // MP3.
    if (const auto wav = WavFrames(file)) return wav;
    return Mp3Frames(file);
}

}  // namespace pemrok::sound
