// Writes data/se (effects and the umpire's calls) and data/bgm (the four music loops).
#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/music_tracks.h"
#include "tools/assetgen/sound_effects.h"
#include "tools/assetgen/sound_mp3_writer.h"
#include "tools/assetgen/sound_voice.h"
#include "tools/assetgen/sound_wav_writer.h"

namespace assetgen {

namespace {

constexpr float kPeakDb = -1.0f;
constexpr int kEffectKbps = 160;
constexpr int kMusicKbps = 192;
// The machine has two cores; every file is independent of the others.
constexpr int kWorkers = 2;

struct Call {
    const char* file;
    const char* kana;
};

constexpr Call kCalls[] = {
    {"strike.wav", "ストライク"},  {"ball.wav", "ボール"},           {"hit.wav", "ヒット"},
    {"out.wav", "アウト"},         {"foreball.wav", "フォアボール"}, {"change.wav", "チェンジ"},
    {"homerun.wav", "ホームラン"}, {"foul.wav", "ファウル"},
};

// Takes a copy because normalising changes the samples. WriteWav only clamps, so the peak has to
// be set here, whereas WriteMp3 is given the target peak.
void Wav(const std::string& path, audio::Stereo signal) {
    audio::NormalisePeak(signal, kPeakDb);
    audio::WriteWav(path, signal);
}

void OneShotMp3(const std::string& path, const audio::Mono& signal) {
    audio::WriteMp3(path, signal, kEffectKbps, audio::Mp3Ending::kOneShot, kPeakDb);
}

void OneShotMp3(const std::string& path, const audio::Stereo& signal) {
    audio::WriteMp3(path, signal, kEffectKbps, audio::Mp3Ending::kOneShot, kPeakDb);
}

// The signal must be exactly one period, and WriteMp3 throws if it is shorter than the context
// copied around it.
void LoopMp3(const std::string& path, const audio::Stereo& signal) {
    audio::WriteMp3(path, signal, kMusicKbps, audio::Mp3Ending::kLoop, kPeakDb);
}

// Decaying reverb tails are full of denormals, which are slow and inaudible.
class FlushDenormals {
public:
    // The control register belongs to the thread, so each worker needs its own object. Without SSE
    // the class does nothing.
    FlushDenormals() {
#if defined(__SSE__)
        saved_ = _mm_getcsr();
        _mm_setcsr(saved_ | 0x8040);  // flush-to-zero and denormals-are-zero
#endif
    }
    ~FlushDenormals() {
#if defined(__SSE__)
        _mm_setcsr(saved_);
#endif
    }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    unsigned int saved_ = 0;
};

// Runs the jobs on a few threads, longest first as listed; rethrows the first failure.
void RunAll(const std::vector<std::function<void()>>& jobs) {
    // Shared by the workers: each increment hands out an index once, so no job runs twice and a
    // free worker takes the next one in the list.
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto worker = [&] {
        const FlushDenormals flush;
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                // An exception leaving a thread would end the program, so it is caught here. Only
                // the first is kept, and the remaining jobs still run.
                const std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < kWorkers; ++t) threads.emplace_back(worker);
    // The calling thread works too, which is why the loop above starts one thread fewer than
    // kWorkers.
    worker();
    for (std::thread& thread : threads) thread.join();
    // Every thread has been joined, so the failure can be read without the lock.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

void WriteSounds(const std::string& root) {
    const std::string se = root + "/se/";
    const std::string bgm = root + "/bgm/";
    // The file writers do not create directories, so these must exist before any job starts.
    std::filesystem::create_directories(se);
    std::filesystem::create_directories(bgm);

    // The jobs hold references to the local paths, which is sound because RunAll joins its threads
    // before it returns.
    std::vector<std::function<void()>> jobs = {
        [&] { LoopMp3(bgm + "baseball_stadium2.mp3", music::StadiumAmbience()); },
        [&] { LoopMp3(bgm + "play.mp3", music::PlayGroove()); },
        [&] { LoopMp3(bgm + "title.mp3", music::TitleTheme()); },
        [&] { Wav(bgm + "winner.wav", music::VictoryFanfare()); },
        [&] { OneShotMp3(se + "gaya.mp3", audio::CrowdCheer()); },
        [&] { OneShotMp3(se + "hakusyu.mp3", audio::CrowdApplause()); },
        [&] { Wav(se + "silen.wav", audio::Siren()); },
        [&] { Wav(se + "hitting.wav", audio::BatCrack()); },
        [&] { OneShotMp3(se + "swing.mp3", audio::BatWhoosh()); },
    };
    // call refers to an element of the static table, not to a loop copy, so the reference outlives
    // the iteration.
    for (const Call& call : kCalls)
        jobs.push_back([&se, &call] { Wav(se + call.file, audio::UmpireCall(call.kana)); });
    RunAll(jobs);
}

}  // namespace assetgen
