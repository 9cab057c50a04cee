/*
 * Turns a kana string into a finished stereo call. UmpireCall drives the chain: the text goes to
 * an espeak-ng child process, the WAV on its standard output is parsed into mono floats along with
 * its sample rate, and the speech is trimmed, resampled to kSampleRate, shaped, compressed and
 * given early reflections, reverb and a late echo. Each stage takes the samples of the one before,
 * so the rate that parsing reports has to reach Resample unchanged. Errors come out as
 * std::runtime_error.
 */
#include "tools/assetgen/sound_voice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace assetgen::audio {

namespace {

// Returns the child's complete standard output. The exit status is checked only after the pipe is
// drained, and anything but a normal exit with status 0 throws.
std::vector<unsigned char> RunEspeak(const std::string& kana) {
    int pipeFds[2];
    // Close-on-exec keeps other threads' children from holding this pipe open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed: " + std::string(strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child runs these actions in order. The copy made by dup2 is not close-on-exec, so
    // standard output survives the exec while both original pipe ends go away.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

    // Japanese voice, male variant, raised pitch and a deliberate pace: a called decision.
    std::string program = "espeak-ng", voice = "-v", voiceName = "ja+m3", pitch = "-p",
                pitchValue = "58", speed = "-s", speedValue = "125", amplitude = "-a",
                amplitudeValue = "120", toStdout = "--stdout", text = kana;
    // posix_spawnp wants writable char pointers, so each argument lives in a named string that
    // must stay alive until the call returns. The list ends with a null pointer.
    char* argv[] = {program.data(),        voice.data(),    voiceName.data(),  pitch.data(),
                    pitchValue.data(),     speed.data(),    speedValue.data(), amplitude.data(),
                    amplitudeValue.data(), toStdout.data(), text.data(),       nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end before reading, or read would never report the end of
    // the stream.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        throw std::runtime_error(
            "espeak-ng is needed to speak the umpire's calls but could not be started (" +
            std::string(strerror(spawned)) + "); install the espeak-ng package");
    }
    std::vector<unsigned char> out;
    unsigned char buffer[65536];
    // Drain the pipe before waiting for the child: a child blocked on a full pipe would never
    // exit, and waitpid would hang.
    for (;;) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got > 0) {
            out.insert(out.end(), buffer, buffer + got);
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is reaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("espeak-ng failed on \"" + kana + "\"");
    return out;
}

// Little-endian whatever the host's byte order. The top byte is widened first, as shifting 0x80 or
// more by 24 would not fit a signed int.
std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// espeak-ng streams its WAV, so the data chunk's size is a placeholder: the data runs to the
// end of the stream.
Mono ParseWav(const std::vector<unsigned char>& wav, int& rate) {
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 ||
        std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("espeak-ng did not write a WAV stream");
    std::size_t pos = 12;
    int channels = 0, bits = 0;
    rate = 0;
    // Each chunk is a four-byte name, a four-byte size and a body. Chunks other than these two are
    // stepped over.
    while (pos + 8 <= wav.size()) {
        const std::uint32_t size = U32(&wav[pos + 4]);
        const std::size_t body = pos + 8;
        if (std::memcmp(&wav[pos], "fmt ", 4) == 0 && body + 16 <= wav.size()) {
            channels = U16(&wav[body + 2]);
            rate = static_cast<int>(U32(&wav[body + 4]));
            bits = U16(&wav[body + 14]);
        } else if (std::memcmp(&wav[pos], "data", 4) == 0) {
            // The format chunk has to come before the data; without it channels and bits are still
            // 0 and this check throws.
            if (channels != 1 || bits != 16 || rate <= 0)
                throw std::runtime_error("espeak-ng wrote an unexpected WAV format");
            // Cut to the bytes received: with a body at 44, a stated size of 2000000000 and a
            // stream of 20044 bytes, the end is 20044, which gives 10000 samples.
            const std::size_t end = std::min<std::size_t>(wav.size(), body + size);
            Mono out;
            for (std::size_t i = body; i + 1 < end; i += 2)
                out.push_back(static_cast<float>(static_cast<std::int16_t>(U16(&wav[i]))) /
                              32768.0f);
            return out;
        }
        // Chunk bodies are padded to an even length, so a size of 5 advances by 6.
        pos = body + size + (size & 1);
    }
    throw std::runtime_error("espeak-ng's WAV has no data");
}

// Keeps 200 samples on each side of the audible part so soft onsets survive: sound in [1000, 5000)
// of a long input returns [800, 5200). If nothing reaches the threshold, up to the last 200
// samples come back.
Mono Trim(const Mono& in, float threshold) {
    std::size_t first = 0, last = in.size();
    while (first < in.size() && std::fabs(in[first]) < threshold) ++first;
    while (last > first && std::fabs(in[last - 1]) < threshold) --last;
    const std::size_t margin = 200;
    first = first > margin ? first - margin : 0;
    last = std::min(in.size(), last + margin);
    return Mono(in.begin() + static_cast<long>(first), in.begin() + static_cast<long>(last));
}

// Level riding: an RMS follower with a fast attack pulls loud syllables down towards the
// soft ones, as a shouting voice sounds.
void Compress(Mono& signal, float thresholdDb, float ratio) {
    // One-pole smoothing with time constants of 4 ms and 90 ms. At 44100 Hz the attack spans about
    // 176 samples, so each step closes about 0.57% of the gap.
    const float attack = 1.0f - std::exp(-1.0f / (0.004f * kSampleRate));
    const float release = 1.0f - std::exp(-1.0f / (0.09f * kSampleRate));
    float power = 0.0f;
    for (float& s : signal) {
        const float x2 = s * s;
        power += (x2 > power ? attack : release) * (x2 - power);
        // The small addend keeps the logarithm finite in silence, with a floor of -120 dB.
        const float levelDb = 10.0f * std::log10(power + 1e-12f);
        const float over = levelDb - thresholdDb;
        // At a ratio of 3.5, a level 7 dB over the threshold is lowered by 5 dB, leaving 2 dB
        // over.
        if (over > 0.0f) s *= DbToGain(-over * (1.0f - 1.0f / ratio));
    }
}

}  // namespace

Mono SpeakKana(const std::string& kana, int& sampleRate) {
    return ParseWav(RunEspeak(kana), sampleRate);
}

Mono Resample(const Mono& in, int fromRate) {
    if (fromRate <= 0) throw std::runtime_error("bad sample rate from espeak-ng");
    if (fromRate == kSampleRate) return in;
    // Input samples per output sample: 22050 Hz gives 0.5, so the output has twice as many frames.
    const double ratio = static_cast<double>(fromRate) / kSampleRate;
    // Pass band to 90% of the lower Nyquist frequency.
    const double cutoff = 0.9 * std::min(1.0, 1.0 / ratio);
    constexpr int kHalf = 24;
    const std::size_t frames =
        static_cast<std::size_t>(std::floor(static_cast<double>(in.size()) / ratio));
    Mono out(frames, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        const double p = static_cast<double>(i) * ratio;
        const long centre = static_cast<long>(std::floor(p));
        double sum = 0.0;
        // Weighs the 48 input samples around p. Those beyond either end count as zero.
        for (long k = centre - kHalf + 1; k <= centre + kHalf; ++k) {
            if (k < 0 || k >= static_cast<long>(in.size())) continue;
            const double d = p - static_cast<double>(k);
            const double x = M_PI * cutoff * d;
            const double sinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(x) / x;
            // A Blackman window, which reaches zero at 24 samples from p so the cut-off sinc has
            // no step at its ends.
            const double w =
                0.42 + 0.5 * std::cos(M_PI * d / kHalf) + 0.08 * std::cos(2 * M_PI * d / kHalf);
            sum += in[static_cast<std::size_t>(k)] * cutoff * sinc * w;
        }
        out[i] = static_cast<float>(sum);
    }
    return out;
}

Stereo UmpireCall(const std::string& kana) {
    int rate = 0;
    const Mono spoken = Trim(SpeakKana(kana, rate), 0.004f);
    Mono voice = Resample(spoken, rate);
    // The tanh below depends on level, so every call enters it at the same peak.
    NormalisePeak(voice, 0.0f);

    // A shouting chest: less boom, more bite, a little grit from driven vocal folds.
    Biquad rumble = Biquad::HighPass(120.0f, 0.7f);
    Biquad box = Biquad::Peak(300.0f, 1.0f, -3.0f);
    Biquad bite = Biquad::Peak(2800.0f, 1.0f, 5.0f);
    // The grit's own overtones above the voice would only fold back, so they are cut.
    Biquad fold = Biquad::LowPass(9000.0f, 0.7f);
    for (float& s : voice)
        s = fold.Process(std::tanh(2.2f * bite.Process(box.Process(rumble.Process(s)))));
    // Filtering and drive have moved the peak. Resetting it gives the compressor's threshold the
    // same meaning for each call.
    NormalisePeak(voice, 0.0f);
    Compress(voice, -14.0f, 3.5f);

    // The plate area's near surfaces, then the open ground and the stands far off.
    struct Tap {
        double seconds;
        float gain, pan;
    };
    static constexpr Tap kEarly[] = {
        {0.007, 0.30f, -0.6f}, {0.013, 0.26f, 0.5f},  {0.019, 0.2f, -0.3f},
        {0.031, 0.15f, 0.7f},  {0.043, 0.10f, -0.7f},
    };
    // The extra second holds the echoes and reverb. It must stay longer than the largest early
    // delay, 43 ms, because the loop below writes at i + delay without a bounds check.
    Stereo out(voice.size() + FramesOf(1.0));
    for (std::size_t i = 0; i < voice.size(); ++i) {
        out.left[i] += voice[i];
        out.right[i] += voice[i];
    }
    for (const Tap& tap : kEarly) {
        float gl = 0.0f, gr = 0.0f;
        PanGains(tap.pan, gl, gr);
        const std::size_t delay = FramesOf(tap.seconds);
        for (std::size_t i = 0; i < voice.size(); ++i) {
            out.left[i + delay] += voice[i] * tap.gain * gl;
            out.right[i + delay] += voice[i] * tap.gain * gr;
        }
    }
    Reverb room(0.6f, 0.55f);
    Biquad distant = Biquad::LowPass(2500.0f, 0.7f);
    const std::size_t slap = FramesOf(0.15);
    // Runs past the end of the voice with zero input, so the reverb and echo ring out into the
    // tail.
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const float dry = i < voice.size() ? voice[i] : 0.0f;
        // Testing i >= slap first keeps the unsigned subtraction from wrapping.
        const float late = i >= slap && i - slap < voice.size() ? voice[i - slap] : 0.0f;
        float wl = 0.0f, wr = 0.0f;
        room.Process(dry, dry, wl, wr);
        const float echo = 0.16f * distant.Process(late);
        out.left[i] += 0.3f * wl + echo * 0.8f;
        out.right[i] += 0.3f * wr + echo * 1.1f;
    }
    FadeOut(out, 0.4);
    return out;
}

}  // namespace assetgen::audio
