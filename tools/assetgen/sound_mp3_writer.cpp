#include "tools/assetgen/sound_mp3_writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace assetgen::audio {

namespace {

using Bytes = std::vector<unsigned char>;

// Context copied around a loop before encoding; the tag's 12-bit delay field must still hold
// lame's own delay (1105) plus this.
constexpr std::size_t kLoopContext = 2048;
constexpr int kEncodeBlock = 8192;
constexpr int kPeakAttempts = 4;
// Where the LAME extension keeps the encoder delay and padding, and its own CRC.
constexpr std::size_t kTagTrim = 21;
constexpr std::size_t kTagCrc = 34;
// Samples a layer III decoder's synthesis adds in front, skipped by gapless decoders.
constexpr std::size_t kDecoderDelay = 529;
constexpr float kPeakToleranceDb = 0.1f;

// libmp3lame and its decoder fill shared tables when they start; runs on several threads
// gave different bytes, so one coder runs at a time.
std::mutex& CoderMutex() {
    static std::mutex mutex;
    return mutex;
}

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
struct HipDeleter {
    void operator()(hip_global_flags* flags) const { hip_decode_exit(flags); }
};

// Input channels with the loop context in place.
struct Planar {
    Mono left;
    Mono right;
    int channels = 1;
};

// Band-limits below the coder's own low-pass, which would otherwise lower the peaks.
Mono BandLimited(const Mono& in, bool loop) {
    Biquad first = Biquad::LowPass(15500.0f, 0.5412f);
    Biquad second = Biquad::LowPass(15500.0f, 1.3066f);
    if (loop)
        for (std::size_t i = in.size() - std::min(in.size(), FramesOf(0.1)); i < in.size(); ++i)
            second.Process(first.Process(in[i]));
    Mono out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = second.Process(first.Process(in[i]));
    return out;
}

Planar WithContext(const Mono& original, const Mono* right, Mp3Ending ending) {
    Planar out;
    out.channels = right != nullptr ? 2 : 1;
    auto build = [&](const Mono& raw) {
        const Mono in = BandLimited(raw, ending == Mp3Ending::kLoop);
        if (ending == Mp3Ending::kOneShot) return in;
        if (in.size() < kLoopContext) throw std::runtime_error("loop shorter than its context");
        Mono extended;
        extended.reserve(in.size() + 2 * kLoopContext);
        extended.insert(extended.end(), in.end() - kLoopContext, in.end());
        extended.insert(extended.end(), in.begin(), in.end());
        extended.insert(extended.end(), in.begin(), in.begin() + kLoopContext);
        return extended;
    };
    out.left = build(original);
    out.right = right != nullptr ? build(*right) : out.left;
    return out;
}

Bytes Encode(const Planar& input, int kbps, float gain) {
    std::unique_ptr<lame_global_flags, LameDeleter> flags(lame_init());
    if (!flags) throw std::runtime_error("lame_init failed");
    lame_global_flags* gf = flags.get();
    lame_set_num_channels(gf, input.channels);
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_mode(gf, input.channels == 2 ? JOINT_STEREO : MONO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    lame_set_findReplayGain(gf, 0);
    if (lame_init_params(gf) < 0) throw std::runtime_error("lame_init_params failed");

    Bytes out;
    Bytes block(static_cast<std::size_t>(kEncodeBlock * 5 / 4 + 7200));
    Mono left(kEncodeBlock), right(kEncodeBlock);
    const std::size_t frames = input.left.size();
    for (std::size_t start = 0; start < frames; start += kEncodeBlock) {
        const std::size_t n = std::min<std::size_t>(kEncodeBlock, frames - start);
        for (std::size_t i = 0; i < n; ++i) {
            left[i] = input.left[start + i] * gain;
            right[i] = input.right[start + i] * gain;
        }
        const int written =
            lame_encode_buffer_ieee_float(gf, left.data(), right.data(), static_cast<int>(n),
                                          block.data(), static_cast<int>(block.size()));
        if (written < 0) throw std::runtime_error("lame_encode_buffer_ieee_float failed");
        out.insert(out.end(), block.begin(), block.begin() + written);
    }
    const int flushed = lame_encode_flush(gf, block.data(), static_cast<int>(block.size()));
    if (flushed < 0) throw std::runtime_error("lame_encode_flush failed");
    out.insert(out.end(), block.begin(), block.begin() + flushed);

    // lame left an empty frame at the start for the tag; the real one replaces it.
    std::array<unsigned char, 2880> tag{};
    const std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (tagSize == 0 || tagSize > tag.size() || tagSize > out.size())
        throw std::runtime_error("lame wrote no Info tag");
    std::memcpy(out.data(), tag.data(), tagSize);
    return out;
}

// CRC-16 as the LAME tag uses it (reflected polynomial 0xA001, initial value 0).
std::uint16_t TagCrc(const unsigned char* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// Offset of the LAME extension in the tag frame at the start of the file, its CRC checked.
std::size_t LameTag(const Bytes& mp3) {
    std::size_t info = 0;
    for (std::size_t i = 4; i + 4 <= std::min<std::size_t>(mp3.size(), 64); ++i) {
        if (std::memcmp(&mp3[i], "Info", 4) == 0 || std::memcmp(&mp3[i], "Xing", 4) == 0) {
            info = i;
            break;
        }
    }
    const std::size_t lame = info + 120;
    const std::size_t crcAt = lame + kTagCrc;
    if (info == 0 || mp3.size() < crcAt + 2 || std::memcmp(&mp3[lame], "LAME", 4) != 0)
        throw std::runtime_error("no LAME tag where expected");
    const std::uint16_t stored = static_cast<std::uint16_t>((mp3[crcAt] << 8) | mp3[crcAt + 1]);
    if (TagCrc(mp3.data(), crcAt) != stored)
        throw std::runtime_error("LAME tag layout not understood (CRC mismatch)");
    return lame;
}

// The encoder delay the tag tells a gapless decoder to skip.
std::size_t EncoderDelay(const Bytes& mp3) {
    const unsigned char* field = &mp3[LameTag(mp3) + kTagTrim];
    return (static_cast<std::size_t>(field[0]) << 4) | (field[1] >> 4);
}

// Widens the encoder delay and padding of the LAME tag by `extra` samples each.
void WidenGaplessTrim(Bytes& mp3, std::size_t extra) {
    const std::size_t lame = LameTag(mp3);
    unsigned char* field = &mp3[lame + kTagTrim];
    std::size_t delay = (static_cast<std::size_t>(field[0]) << 4) | (field[1] >> 4);
    std::size_t padding = (static_cast<std::size_t>(field[1] & 0x0F) << 8) | field[2];
    delay += extra;
    padding += extra;
    if (delay > 0xFFF || padding > 0xFFF) throw std::runtime_error("gapless trim out of range");
    field[0] = static_cast<unsigned char>(delay >> 4);
    field[1] = static_cast<unsigned char>(((delay & 0x0F) << 4) | (padding >> 8));
    field[2] = static_cast<unsigned char>(padding & 0xFF);

    const std::uint16_t crc = TagCrc(mp3.data(), lame + kTagCrc);
    mp3[lame + kTagCrc] = static_cast<unsigned char>(crc >> 8);
    mp3[lame + kTagCrc + 1] = static_cast<unsigned char>(crc & 0xFF);
}

// Largest decoded sample over the `count` frames from `first` on, as a fraction of full
// scale (hip does no gapless trimming of its own).
float DecodedPeak(const Bytes& mp3, std::size_t first, std::size_t count) {
    std::unique_ptr<hip_global_flags, HipDeleter> hip(hip_decode_init());
    if (!hip) throw std::runtime_error("hip_decode_init failed");
    std::vector<short> left(1152 * 4), right(1152 * 4);
    int peak = 0;
    std::size_t frame = 0;
    auto scan = [&](int n) {
        for (int i = 0; i < n; ++i, ++frame) {
            if (frame < first || frame >= first + count) continue;
            peak = std::max({peak, std::abs(static_cast<int>(left[static_cast<std::size_t>(i)])),
                             std::abs(static_cast<int>(right[static_cast<std::size_t>(i)]))});
        }
    };
    // hip takes input in pieces and hands back at most a frame per call; a call without new
    // input drains what it holds.
    constexpr std::size_t kPiece = 4096;
    auto* data = const_cast<unsigned char*>(mp3.data());
    for (std::size_t at = 0; at < mp3.size(); at += kPiece) {
        const std::size_t size = std::min(kPiece, mp3.size() - at);
        int n = hip_decode1(hip.get(), data + at, size, left.data(), right.data());
        while (n > 0) {
            scan(n);
            n = hip_decode1(hip.get(), data + at, 0, left.data(), right.data());
        }
        if (n < 0) throw std::runtime_error("cannot decode the MP3 just encoded");
    }
    return static_cast<float>(peak) / 32768.0f;
}

void Store(const std::string& path, const Bytes& mp3) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

void Write(const std::string& path, const Planar& input, int kbps, Mp3Ending ending, float peakDb) {
    float inputPeak = std::max(PeakOf(input.left), PeakOf(input.right));
    if (inputPeak <= 0.0f) throw std::runtime_error("silent signal for " + path);
    const float target = DbToGain(peakDb);
    const std::size_t context = ending == Mp3Ending::kLoop ? kLoopContext : 0;
    // Each try moves the peak by the coder's noise again: retry with the gain corrected by what
    // the last one decoded to, and keep the nearest.
    float gain = target / inputPeak;
    Bytes mp3;
    float bestError = 0.0f;
    const std::lock_guard lock(CoderMutex());
    for (int attempt = 0; attempt < kPeakAttempts; ++attempt) {
        Bytes encoded = Encode(input, kbps, gain);
        const float decoded = DecodedPeak(encoded, EncoderDelay(encoded) + kDecoderDelay + context,
                                          input.left.size() - 2 * context);
        if (decoded <= 0.0f) throw std::runtime_error("the MP3 just encoded decodes to silence");
        const float error = std::fabs(std::log10(decoded / target) * 20.0f);
        if (attempt == 0 || error < bestError) {
            mp3 = std::move(encoded);
            bestError = error;
        }
        if (bestError <= kPeakToleranceDb) break;
        gain *= target / decoded;
    }
    if (ending == Mp3Ending::kLoop) WidenGaplessTrim(mp3, kLoopContext);
    Store(path, mp3);
}

}  // namespace

void WriteMp3(const std::string& path, const Mono& signal, int kbps, Mp3Ending ending,
              float peakDb) {
    Write(path, WithContext(signal, nullptr, ending), kbps, ending, peakDb);
}

void WriteMp3(const std::string& path, const Stereo& signal, int kbps, Mp3Ending ending,
              float peakDb) {
    Write(path, WithContext(signal.left, &signal.right, ending), kbps, ending, peakDb);
}

}  // namespace assetgen::audio
