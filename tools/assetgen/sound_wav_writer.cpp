/*
 * Builds a complete 16-bit PCM WAV in memory and writes it to disk in one call. Both WriteWav
 * overloads hand pointers to their channels to Write, which appends a 44-byte header and then the
 * interleaved samples through the little-endian Put helpers.
 */
#include "tools/assetgen/sound_wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace assetgen::audio {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Scaling by 32767 keeps both ends in range: 1 becomes 32767, -1 becomes -32767 and 0.5 becomes
// 16384.
std::int16_t ToPcm(float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

void Write(const std::string& path, const std::vector<const Mono*>& channels) {
    const std::uint32_t count = static_cast<std::uint32_t>(channels.size());
    // The first channel sets the length, so the others must be at least as long.
    const std::size_t frames = channels[0]->size();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * count * 2);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own eight-byte chunk header, hence 36 rather than 44.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, count);
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * count * 2);
    PutU16(out, count * 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::size_t i = 0; i < frames; ++i)
        for (const Mono* channel : channels)
            PutU16(out, static_cast<std::uint16_t>(ToPcm((*channel)[i])));

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteWav(const std::string& path, const Mono& signal) {
    Write(path, {&signal});
}

void WriteWav(const std::string& path, const Stereo& signal) {
    Write(path, {&signal.left, &signal.right});
}

}  // namespace assetgen::audio
