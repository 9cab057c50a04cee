#pragma once
// A music loop being mixed. Every bus is circular: a note that rings past the end goes on at
// the start, and each effect first runs over the end of the loop (long enough to fill its
// memory) and then over the whole loop, so its state at the start is the state the end
// leaves. The finished loop joins itself without a seam.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "tools/assetgen/music_score.h"
#include "tools/assetgen/sound_dsp.h"

namespace assetgen::music {

using audio::Mono;
using audio::Stereo;

struct LoopSettings {
    float reverbRoom = 0.7f;
    float reverbDamping = 0.4f;
    float reverbWet = 1.0f;
    // Rotary speaker speed of the organ bus (the horn; the drum turns slower).
    float rotorHz = 6.2f;
    // Share of the organ that goes to the reverb.
    float organSend = 0.25f;
};

class LoopMix {
public:
    // The loop is `beats` beats of `framesPerBeat` frames each.
    LoopMix(std::size_t framesPerBeat, int beats);

    std::size_t Frames() const { return dry_.Frames(); }
    double SecondsPerBeat() const;
    std::size_t FrameOf(double beat) const;

    // Adds a sound from `beat` on: panned (-1..1), and `send` of it to the reverb.
    void Place(const Mono& sound, double beat, float gain, float pan, float send);
    // Adds to the organ bus, which reaches the mix through the rotary speaker.
    void PlaceOrgan(const Mono& sound, double beat, float gain);

    Stereo Finish(const LoopSettings& settings) const;

private:
    std::size_t framesPerBeat_;
    Stereo dry_;
    Stereo send_;
    Mono organ_;
};

// Renders each note of a line with `voice` and places it. `gate` is the share of each written
// length that the key is held.
template <typename Voice>
void PlayNotes(LoopMix& mix, const std::vector<NoteEvent>& notes, double gate, Voice&& voice,
               float gain, float pan, float send) {
    for (const NoteEvent& n : notes) {
        const Mono sound = voice(HzOf(n.midi), n.beats * gate * mix.SecondsPerBeat());
        mix.Place(sound, n.beat, gain * n.velocity, pan, send);
    }
}

// The rotary speaker on its own, over one loop period (run in as above). `rotorHz` is
// rounded to a whole number of turns per loop.
Stereo RotarySpeaker(const Mono& organ, float rotorHz);
// The reverb over one loop period; returns only the wet signal.
Stereo LoopReverb(const Stereo& send, float room, float damping);
// A short filter run over one loop period, run in over the loop's last second.
template <typename Filter>
void FilterLoop(Mono& signal, Filter& filter) {
    const std::size_t runIn = std::min(signal.size(), audio::FramesOf(1.0));
    for (std::size_t i = signal.size() - runIn; i < signal.size(); ++i) filter.Process(signal[i]);
    for (float& s : signal) s = filter.Process(s);
}

}  // namespace assetgen::music
