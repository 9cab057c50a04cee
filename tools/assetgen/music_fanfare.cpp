// The result fanfare: trumpets over horns and organ, timpani and a marching snare; its last
// bar rolls on the dominant back into the opening call.
#include <string_view>

#include "tools/assetgen/music_band.h"
#include "tools/assetgen/music_tracks.h"

namespace assetgen::music {

namespace {

// Frames per beat and the beat count fix the loop length: 48 beats of half a second make 24
// seconds. The trumpet line, the chords and the drum repeats below are all laid out for twelve
// four-beat bars.
constexpr std::size_t kFramesPerBeat = 22050;  // 120 beats a minute
constexpr int kBeats = 48;

constexpr std::string_view kChords = "C:4 C F G C Am F G C F:2 G:2 C:4 G7:4";

constexpr std::string_view kTrumpets =
    "G4:.5 C5 E5 G5:2.5! | E5:1/3 F5 E5 D5:.5 E5 C5:2 | "
    "A4:.5 C5 F5 A5:2.5! | G5:1/3 A5 G5 F5:.5 E5 D5:2 | "
    "E5:1.5 G5:.5 C6:2! | B5:.5 A5 G5 E5 A5:2 | "
    "F5:1 A5 C6 A5 | G5:3! -:1 | "
    "C6:1.5! B5:.5 A5 G5 E5:1 | F5:1 A5 G5 B5 | "
    "C6:4! | G4:1/3 G4 G4 B4 B4 B4 D5:1! -:1 |";

// Sixteen sixteenth-note steps fill one four-beat bar, so a repeat count passed to PlaceSteps is a
// number of bars.
constexpr std::string_view kSnare = "X.x.x.xxX.x.x.xx";
constexpr std::string_view kKick = "X.......X.......";

}  // namespace

audio::Stereo VictoryFanfare() {
    LoopMix mix(kFramesPerBeat, kBeats);
    const DrumKit kit(3);

    PlayNotes(
        mix, ParseNotes(kTrumpets), 0.88,
        [](float hz, double seconds) { return Brass(hz, seconds, 1.35f, 0.015); }, 0.42f, 0.1f,
        0.3f);

    const std::vector<ChordEvent> chords = ParseChords(kChords);
    for (const ChordEvent& chord : chords) {
        const double seconds = chord.beats * mix.SecondsPerBeat();
        // Horns and trombones hold the harmony below the trumpets.
        for (int note : Voicing(chord, 48))
            mix.Place(Brass(HzOf(note), seconds * 0.95, 0.8f, 0.06), chord.beat, 0.11f, -0.3f,
                      0.35f);
        for (int note : Voicing(chord, 60))
            mix.PlaceOrgan(Organ(HzOf(note), seconds * 0.97, kFullOrgan, 0.0f), chord.beat, 0.07f);
        const int root = RootAtOrAbove(chord, 36);
        mix.Place(Bass(HzOf(root), seconds * 0.45), chord.beat, 0.5f, 0.0f, 0.05f);
        // A chord of four beats gets a second bass note a fifth (7 semitones) higher on its third
        // beat. Each note is held for 0.45 of the chord, 1.8 beats here, so the first is released
        // before the second starts.
        if (chord.beats >= 4.0)
            mix.Place(Bass(HzOf(root + 7), seconds * 0.45), chord.beat + 2.0, 0.45f, 0.0f, 0.05f);
    }

    // Timpani on the strong beats, rolls into the big tonic and back to the top.
    const int tonic = MidiOf("C3");
    const int dominant = MidiOf("G2");
    for (const ChordEvent& chord : chords) {
        // From beat 40 on the two rolls below take over from the single strokes.
        if (chord.beat >= 40.0) continue;
        // Two drums serve every chord: roots 7 and 11 take the dominant, and the rest, F and A
        // minor included, take the tonic.
        const int drum = (chord.root == 7 || chord.root == 11) ? dominant : tonic;
        mix.Place(Timpani(HzOf(drum), static_cast<std::uint32_t>(chord.beat)), chord.beat, 0.5f,
                  -0.4f, 0.3f);
    }
    // Each roll reuses one rendered stroke, so only the gain changes from hit to hit.
    const Mono tonicDrum = Timpani(HzOf(tonic), 7);
    const Mono dominantDrum = Timpani(HzOf(dominant), 8);
    // Six strokes a beat for two beats, 40 to about 41.83, rising in gain from 0.18 to 0.51.
    for (int i = 0; i < 12; ++i)
        mix.Place(tonicDrum, 40.0 + i / 6.0, 0.18f + 0.03f * i, -0.4f, 0.3f);
    // Fills the last bar with 24 strokes, rising from 0.1 to 0.56; the last ones ring past beat 48
    // and wrap onto the opening.
    for (int i = 0; i < 24; ++i)
        mix.Place(dominantDrum, 44.0 + i / 6.0, 0.1f + 0.02f * i, -0.4f, 0.3f);

    // Ten bars end the snare at beat 40, where the timpani roll starts; the kick goes on through
    // all twelve.
    PlaceSteps(mix, kit.snare, 0.0, 10, kSnare, 0.3f, 0.15f, 0.2f);
    PlaceSteps(mix, kit.kick, 0.0, 12, kKick, 0.6f, 0.0f, 0.1f);
    for (double bar : {0.0, 16.0, 32.0, 40.0}) mix.Place(kit.crash[0], bar, 0.35f, 0.3f, 0.3f);

    LoopSettings settings;
    settings.reverbRoom = 0.75f;
    settings.reverbWet = 1.0f;
    settings.rotorHz = 0.9f;
    settings.organSend = 0.4f;
    return mix.Finish(settings);
}

}  // namespace assetgen::music
