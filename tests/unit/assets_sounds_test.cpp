// The generated sounds under data/: each file is well formed, decodes through SDL2_mixer as the
// game decodes it, has a sensible length, peaks at -1 dBFS, and the music loops join cleanly.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct SoundFile {
    const char* path;  // under data/
    double minSeconds;
    double maxSeconds;
    bool loop;
};

// Every sound the game loads, with the length its use allows.
const SoundFile kSoundFiles[] = {
    {"se/silen.wav", 3.0, 10.0, false},   {"se/swing.mp3", 0.2, 1.0, false},
    {"se/hitting.wav", 0.3, 3.0, false},  {"se/gaya.mp3", 2.0, 10.0, false},
    {"se/hakusyu.mp3", 1.0, 8.0, false},  {"se/strike.wav", 0.5, 3.0, false},
    {"se/ball.wav", 0.5, 3.0, false},     {"se/hit.wav", 0.5, 3.0, false},
    {"se/out.wav", 0.5, 3.0, false},      {"se/foreball.wav", 0.5, 3.0, false},
    {"se/change.wav", 0.5, 3.0, false},   {"se/homerun.wav", 0.5, 3.0, false},
    {"se/foul.wav", 0.5, 3.0, false},     {"bgm/title.mp3", 20.0, 60.0, true},
    {"bgm/play.mp3", 20.0, 60.0, true},   {"bgm/baseball_stadium2.mp3", 20.0, 60.0, true},
    {"bgm/winner.wav", 20.0, 60.0, true},
};

void PrintTo(const SoundFile& file, std::ostream* out) {
    *out << file.path;
}

std::string DataPath(const SoundFile& file) {
    return std::string(YORUTEMU_SOURCE_DIR) + "/data/" + file.path;
}

bool IsMp3(const SoundFile& file) {
    const std::string path = file.path;
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
}

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Interleaved 16-bit samples with their channel count.
struct Pcm {
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    std::int16_t At(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(channel)];
    }
};

// Reads a PCM WAV by its chunks; reports every way it falls short of 16-bit 44.1 kHz PCM.
Pcm ParseWav(const std::vector<unsigned char>& bytes) {
    Pcm pcm;
    EXPECT_GE(bytes.size(), 44u);
    if (bytes.size() < 44) return pcm;
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVE", 4), 0);
    EXPECT_EQ(U32(bytes.data() + 4), bytes.size() - 8) << "RIFF size";
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint32_t size = U32(&bytes[pos + 4]);
        const std::size_t body = pos + 8;
        if (body + size > bytes.size()) {
            ADD_FAILURE() << "chunk runs past the end of the file";
            return pcm;
        }
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0) {
            EXPECT_EQ(U16(&bytes[body]), 1) << "not PCM";
            pcm.channels = U16(&bytes[body + 2]);
            EXPECT_EQ(U32(&bytes[body + 4]), static_cast<std::uint32_t>(kRate));
            EXPECT_EQ(U16(&bytes[body + 14]), 16) << "bits per sample";
            EXPECT_EQ(U16(&bytes[body + 12]), pcm.channels * 2) << "block align";
            haveFormat = true;
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            EXPECT_TRUE(haveFormat) << "data before fmt";
            EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2);
            EXPECT_EQ(size % (2u * std::max(1, pcm.channels)), 0u);
            for (std::size_t i = body; i + 1 < body + size; i += 2)
                pcm.samples.push_back(static_cast<std::int16_t>(U16(&bytes[i])));
            return pcm;
        }
        pos = body + size + (size & 1);
    }
    ADD_FAILURE() << "no data chunk";
    return pcm;
}

// The first frame: MPEG-1 layer III at 44.1 kHz, with the Info tag that carries the gapless
// trim, and no ID3 tag in front.
void ExpectMp3Start(const std::vector<unsigned char>& bytes) {
    ASSERT_GE(bytes.size(), 200u);
    EXPECT_NE(std::memcmp(bytes.data(), "ID3", 3), 0) << "an ID3 tag";
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1] & 0xE0, 0xE0) << "frame sync";
    EXPECT_EQ((bytes[1] >> 3) & 3, 3) << "MPEG-1";
    EXPECT_EQ((bytes[1] >> 1) & 3, 1) << "layer III";
    const int bitrate = bytes[2] >> 4;
    EXPECT_TRUE(bitrate != 0 && bitrate != 15) << "bit rate index";
    EXPECT_EQ((bytes[2] >> 2) & 3, 0) << "44.1 kHz";
    const bool mono = ((bytes[3] >> 6) & 3) == 3;
    const std::size_t tag = 4 + (mono ? 17 : 32);
    EXPECT_EQ(std::memcmp(bytes.data() + tag, "Info", 4), 0) << "Info tag";
    EXPECT_EQ(std::memcmp(bytes.data() + tag + 120, "LAME", 4), 0) << "LAME tag";
}

double PeakDb(const Pcm& pcm) {
    int peak = 0;
    for (std::int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(std::max(peak, 1) / 32767.0);
}

// RMS of frames [from, from + count) of one channel, in dBFS.
double RmsDb(const Pcm& pcm, int channel, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        const double s = pcm.At(i, channel) / 32768.0;
        sum += s * s;
    }
    return 10.0 * std::log10(sum / static_cast<double>(count) + 1e-20);
}

class GeneratedSound : public ::testing::TestWithParam<SoundFile> {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The samples as the game's mixer gets them: 44.1 kHz 16-bit stereo.
    static Pcm Decode(const std::string& path) {
        Pcm pcm;
        pcm.channels = 2;
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (file == nullptr) {
            ADD_FAILURE() << "cannot open " << path;
            return pcm;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
        if (chunk == nullptr) {
            ADD_FAILURE() << "SDL2_mixer cannot decode " << path << ": " << Mix_GetError();
            return pcm;
        }
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        pcm.samples.assign(samples, samples + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return pcm;
    }
};

TEST_P(GeneratedSound, FileIsWellFormed) {
    const SoundFile& file = GetParam();
    const std::vector<unsigned char> bytes = ReadAll(DataPath(file));
    ASSERT_FALSE(bytes.empty()) << DataPath(file) << " is missing or empty";
    if (IsMp3(file)) {
        ExpectMp3Start(bytes);
    } else {
        const Pcm pcm = ParseWav(bytes);
        EXPECT_GT(pcm.Frames(), 0u);
    }
}

TEST_P(GeneratedSound, DecodesToItsLength) {
    const SoundFile& file = GetParam();
    const Pcm pcm = Decode(DataPath(file));
    const double seconds = static_cast<double>(pcm.Frames()) / kRate;
    EXPECT_GE(seconds, file.minSeconds);
    EXPECT_LE(seconds, file.maxSeconds);
}

TEST_P(GeneratedSound, PeaksAtMinusOneDbfs) {
    const SoundFile& file = GetParam();
    if (IsMp3(file)) {
        // The coder moves peaks by its noise; the generator corrects for it within a little.
        EXPECT_NEAR(PeakDb(Decode(DataPath(file))), -1.0, 0.3);
    } else {
        EXPECT_NEAR(PeakDb(ParseWav(ReadAll(DataPath(file)))), -1.0, 0.1);
    }
}

TEST_P(GeneratedSound, LoopsJoinAndEffectsEndInSilence) {
    const SoundFile& file = GetParam();
    const Pcm pcm = Decode(DataPath(file));
    const std::size_t edge = kRate / 50;  // 20 ms
    ASSERT_GT(pcm.Frames(), 4 * edge);
    const std::size_t last = pcm.Frames() - 1;
    for (int channel = 0; channel < pcm.channels; ++channel) {
        if (!file.loop) {
            // A one-shot fades out, so stopping it or reaching its end makes no click.
            EXPECT_LT(RmsDb(pcm, channel, pcm.Frames() - edge, edge), -50.0)
                << "channel " << channel;
            continue;
        }
        // Music runs to the very ends: no silence a decoder or encoder left in front or behind.
        EXPECT_GT(RmsDb(pcm, channel, 0, edge), -50.0) << "start of channel " << channel;
        EXPECT_GT(RmsDb(pcm, channel, pcm.Frames() - edge, edge), -50.0)
            << "end of channel " << channel;
        // Going from the last sample to the first is a step like the music's own steps: no
        // larger than four typical ones, or than the largest just either side of the seam.
        std::vector<int> steps;
        for (std::size_t i = 0; i < last; ++i)
            steps.push_back(std::abs(pcm.At(i + 1, channel) - pcm.At(i, channel)));
        int nearby = 0;
        for (std::size_t i = 0; i < 32; ++i)
            nearby = std::max({nearby, steps[i], steps[last - 1 - i]});
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        const int median = steps[steps.size() / 2];
        const int seam = std::abs(pcm.At(0, channel) - pcm.At(last, channel));
        EXPECT_LE(seam, std::max(4 * median, nearby))
            << "channel " << channel << ", typical step " << median << ", nearby " << nearby;
    }
}

INSTANTIATE_TEST_SUITE_P(Data, GeneratedSound, ::testing::ValuesIn(kSoundFiles),
                         [](const ::testing::TestParamInfo<SoundFile>& info) {
                             std::string name = info.param.path;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
