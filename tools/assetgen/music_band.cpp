/*
 * Renders a set of drum takes up front and turns step strings and note lists into sounds added to
 * a LoopMix. Drum hits are reused buffers, while organ notes are rendered one by one.
 */
#include "tools/assetgen/music_band.h"

namespace assetgen::music {

DrumKit::DrumKit(std::uint32_t seed) {
    for (std::uint32_t take = 0; take < 4; ++take) {
        // Multiplying by 16 keeps the takes of different kits on different seeds: seed 3 gives 48
        // to 51, seed 4 starts at 64.
        const std::uint32_t s = seed * 16u + take;
        kick.push_back(Kick(s));
        snare.push_back(Snare(s));
        hat.push_back(HiHat(s, false));
        openHat.push_back(HiHat(s, true));
        clap.push_back(HandClap(s));
    }
    crash.push_back(Crash(seed));
}

void PlaceSteps(LoopMix& mix, const std::vector<Mono>& hits, double startBeat, int times,
                std::string_view steps, float gain, float pan, float send) {
    // Counts sounding steps only and runs on across repeats, so rests do not use up a take. `hits`
    // must not be empty, because its size is the divisor below.
    std::size_t take = 0;
    for (int t = 0; t < times; ++t) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const char c = steps[i];
            const float level = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.4f : 0.0f;
            if (level == 0.0f) continue;
            const double beat = startBeat +
                                static_cast<double>(t) * static_cast<double>(steps.size()) * 0.25 +
                                static_cast<double>(i) * 0.25;
            mix.Place(hits[take++ % hits.size()], beat, gain * level, pan, send);
        }
    }
}

void OrganLine(LoopMix& mix, const std::vector<NoteEvent>& notes, double gate,
               const Drawbars& drawbars, float percussion, float gain) {
    for (const NoteEvent& n : notes) {
        const Mono sound =
            Organ(HzOf(n.midi), n.beats * gate * mix.SecondsPerBeat(), drawbars, percussion);
        mix.PlaceOrgan(sound, n.beat, gain * n.velocity);
    }
}

}  // namespace assetgen::music
