// The match tune: eight bars of groove, eight with a brass riff, eight with an organ tune.
#include <string_view>

#include "tools/assetgen/music_band.h"
#include "tools/assetgen/music_tracks.h"

namespace assetgen::music {

namespace {

// 60 / 140 of a second is exactly 18900 frames at 44100 Hz, so the beats stay on whole samples
// over the loop.
constexpr std::size_t kFramesPerBeat = 18900;  // 140 beats a minute
constexpr int kBeats = 96;

// The first length carries through the whole text, so 24 names at 4 beats fill the 96 beats of
// kBeats. Adding or dropping a name moves the later chords away from the riff and the tune, which
// start at fixed beats.
constexpr std::string_view kChords =
    "G:4 G C C Em C D D "
    "G G C C Em C D D "
    "C D Bm Em C D G D7";

// Organ calls over the groove.
constexpr std::string_view kCalls =
    "-:4 | -:4 | -:4 | -:2 G4:.5 C5 E5 G5 | -:4 | -:4 | -:4 | -:1 D5:.5 D5 F#5 A5 D6:1! |";

constexpr std::string_view kRiff =
    "G4+B4+D5:.5! -:.5 G4+B4+D5:.5 -:.25 G4+B4+D5:.75! -:.5 F4+A4+D5:.5 G4+B4+D5:.5 | "
    "-:2 D5:.5 E5 G5:1! | "
    "E4+G4+C5:.5! -:.5 E4+G4+C5:.5 -:.25 E4+G4+C5:.75! -:.5 D4+F4+Bb4:.5 E4+G4+C5:.5 | "
    "-:2 C5:.5 D5 E5:1! | "
    "E4+G4+B4:.5! -:.5 E4+G4+B4:.5 -:.25 E4+G4+B4:.75! -:.5 E4+G4+C5:.5 E4+G4+C5:.5 | "
    "E4+G4+C5:1.5! -:.5 G4:.5 A4 B4:1 | "
    "F#4+A4+D5:.5! -:.5 F#4+A4+D5:.5 -:.25 F#4+A4+D5:.75! -:.5 F#4+A4+C5:.5 F#4+A4+C5:.5 | "
    "F#4+A4+D5:2! -:2 |";

// A note without a length takes the last one written: B5:1 D6:.5 B5 F#5:1 D5 counts 1 + .5 + .5 +
// 1 + 1 = 4 beats.
constexpr std::string_view kTune =
    "E5:.5 G5 C6:1 B5:.5 A5 G5:1 | F#5:.5 A5 D6:1 C6:.5 B5 A5:1 | "
    "B5:1 D6:.5 B5 F#5:1 D5 | E5:.5 G5 B5:1.5 A5:.5 G5:1 | "
    "G5:.5 A5 G5 E5 C5:1 E5 | F#5:.5 G5 A5 B5 C6:1 D6 | "
    "B5:1.5 A5:.5 G5:1 D5 | C6:.5 B5 A5 G5 F#5 E5 D5 F#5 |";

// A pattern covers one bar of four beats, so its 16 characters are sixteenths and index 4 is the
// second beat.
constexpr std::string_view kKick = "X.....x.X.......";
constexpr std::string_view kSnare = "....X.......X...";
constexpr std::string_view kSmallFill = "....X.......X.XX";
constexpr std::string_view kBigFill = "....X...XxXxXXXX";
constexpr std::string_view kHats = "x.X.x.X.x.X.x.X.";
constexpr std::string_view kHatsOpen = "..............X.";

}  // namespace

audio::Stereo PlayGroove() {
    LoopMix mix(kFramesPerBeat, kBeats);
    const DrumKit kit(2);
    const std::vector<ChordEvent> chords = ParseChords(kChords);

    for (const ChordEvent& chord : chords) {
        // Driving eighths: root, octave and fifth.
        const int root = RootAtOrAbove(chord, 28);
        // Semitones above the root, one for each half beat. The eight steps fill exactly 4 beats,
        // so a shorter chord in kChords would have its bass run into the next one.
        static constexpr int kSteps[] = {0, 0, 12, 0, 7, 0, 12, 7};
        for (int i = 0; i < 8; ++i)
            mix.Place(Bass(HzOf(root + kSteps[i]), 0.3 * mix.SecondsPerBeat()),
                      chord.beat + 0.5 * i, i % 2 == 0 ? 0.6f : 0.45f, 0.0f, 0.03f);
        const std::vector<int> voicing = Voicing(chord, 60);
        if (chord.beat < 64.0) {
            // Organ chops on the off-beats.
            for (int i = 0; i < 4; ++i)
                for (int note : voicing)
                    mix.PlaceOrgan(
                        Organ(HzOf(note), 0.22 * mix.SecondsPerBeat(), kChordOrgan, 0.15f),
                        chord.beat + 0.5 + i, 0.14f);
        } else {
            // Held chords under the tune.
            for (int note : voicing)
                mix.PlaceOrgan(Organ(HzOf(note), 3.9 * mix.SecondsPerBeat(), kChordOrgan, 0.0f),
                               chord.beat, 0.08f);
        }
    }

    // The three melodic parts take turns: the calls are written from beat 0, while the start beats
    // 32 and 64 move the riff and the tune into the second and third sections.
    OrganLine(mix, ParseNotes(kCalls), 0.9, kLeadOrgan, 0.35f, 0.45f);
    PlayNotes(
        mix, ParseNotes(kRiff, 32.0), 0.85,
        [](float hz, double seconds) { return Brass(hz, seconds, 1.2f, 0.015); }, 0.16f, -0.2f,
        0.25f);
    OrganLine(mix, ParseNotes(kTune, 64.0), 0.9, kLeadOrgan, 0.35f, 0.5f);

    PlaceSteps(mix, kit.kick, 0.0, 24, kKick, 0.8f, 0.0f, 0.03f);
    for (int section = 0; section < 3; ++section) {
        const double start = 32.0 * section;
        PlaceSteps(mix, kit.snare, start, 7, kSnare, 0.42f, 0.1f, 0.15f);
        // Seven plain bars end at beat 28 of the section, which leaves the eighth free for the
        // fill. The last section takes the big one, leading back into the loop's start.
        PlaceSteps(mix, kit.snare, start + 28.0, 1, section == 2 ? kBigFill : kSmallFill, 0.42f,
                   0.1f, 0.15f);
        if (section > 0) PlaceSteps(mix, kit.clap, start, 8, kSnare, 0.3f, -0.15f, 0.3f);
        mix.Place(kit.crash[0], start, 0.3f, -0.3f, 0.2f);
    }
    PlaceSteps(mix, kit.hat, 0.0, 24, kHats, 0.16f, 0.35f, 0.03f);
    PlaceSteps(mix, kit.openHat, 0.0, 24, kHatsOpen, 0.12f, 0.35f, 0.05f);

    LoopSettings settings;
    settings.reverbRoom = 0.55f;
    settings.reverbWet = 0.7f;
    settings.rotorHz = 6.6f;
    return mix.Finish(settings);
}

}  // namespace assetgen::music
