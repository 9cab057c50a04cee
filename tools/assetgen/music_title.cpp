// The title tune: ballpark organ over a walking bass, brass answering the phrase ends.
#include <string_view>

#include "tools/assetgen/music_band.h"
#include "tools/assetgen/music_tracks.h"

namespace assetgen::music {

namespace {

constexpr std::size_t kFramesPerBeat = 21000;  // 126 beats a minute
constexpr int kBeats = 64;

// The lengths must add up to kBeats: fourteen chords of 4 beats, then four of 2, since C:2 also
// sets the length of the G, C and G7 after it.
constexpr std::string_view kChords =
    "C:4 C F C Am D7 G G7 "
    "C E7 Am C7 F Fm C:2 G C G7";

constexpr std::string_view kMelody =
    "G4:.5 C5 E5 G5:1 E5:.5 G5:1 | A5:.5 G5 E5 C5 D5:1 E5 | "
    "F5:.5 A5 C6:1 A5:.5 F5 A5:1 | G5:1.5 E5:.5 C5:1 -:1 | "
    "A4:.5 C5 E5 A5:1 G5:.5 E5:1 | F#5:.5 A5 D6:1 C6:.5 A5 F#5:1 | "
    "G5:1 B5:.5 D6 G6:1.5 F6:.5 | E6:.5 D6 C6 B5 A5 G5 F5 D5 | "
    "E5:1.5 G5:.5 C6:1 E6 | D6:.5 B5 G#5:1 B5:.5 G#5 E5:1 | "
    "C6:.5 A5 E5:1 A5:.5 C6 E6:1 | D6:.5 C6 Bb5:1 G5:.5 E5 C5:1 | "
    "A5:1 C6:.5 A5 F5:1 A5 | Ab5:1 C6:.5 Ab5 F5:1 -:1 | "
    "G5:.5 E5 C5 E5 D5:1 G5 | C6:1 -:1 G5:.5 A5 B5 D6 |";

// Brass answers at the ends of phrases and swells under the minor turn.
constexpr std::string_view kBrass =
    "-:4 | -:4 | -:4 | -:2 C4+E4+G4+C5:.5! -:.5 C4+E4+G4+C5:.5! -:.5 | "
    "-:4 | -:4 | -:4 | -:2 D4+F4+G4+B4:.5! -:.5 D4+F4+G4+B4:1! | "
    "-:4 | -:4 | -:4 | -:2 Bb3+E4+G4+C5:.5! -:.5 Bb3+E4+G4+C5:.5! -:.5 | "
    "A3+C4+F4:4? | Ab3+C4+F4:4? | -:4 | -:2 D4+F4+G4+B4:.5! -:.5 D4+F4+G4+B4:1! |";

constexpr std::string_view kKick = "X.......X.......";
constexpr std::string_view kSnare = "....X.......X...";
constexpr std::string_view kSnareFill = "....X...X.x.XXXX";
constexpr std::string_view kHats = "x.X.x.X.x.X.x.X.";

}  // namespace

audio::Stereo TitleTheme() {
    LoopMix mix(kFramesPerBeat, kBeats);
    const DrumKit kit(1);

    // Kept in a variable because the organ plays all of it and the bells pick out beats 32 to 48.
    const std::vector<NoteEvent> melody = ParseNotes(kMelody);
    OrganLine(mix, melody, 0.92, kLeadOrgan, 0.35f, 0.5f);
    // A glockenspiel doubles the second phrase an octave up.
    for (const NoteEvent& n : melody)
        if (n.beat >= 32.0 && n.beat < 48.0)
            mix.Place(Bell(HzOf(n.midi + 12)), n.beat, 0.12f * n.velocity, 0.3f, 0.4f);

    const std::vector<ChordEvent> chords = ParseChords(kChords);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const ChordEvent& chord = chords[c];
        // Wraps round at the end, so the bass under the last G7 already leads to the C that opens
        // the loop.
        const ChordEvent& next = chords[(c + 1) % chords.size()];
        // The organist's left hand on the off-beats.
        for (double offbeat = 1.0; offbeat < chord.beats; offbeat += 2.0)
            for (int note : Voicing(chord, 55)) {
                const Mono sound =
                    Organ(HzOf(note), 0.45 * mix.SecondsPerBeat(), kChordOrgan, 0.0f);
                mix.PlaceOrgan(sound, chord.beat + offbeat, 0.16f);
            }
        // Walking bass: root, third, fifth, then a step into the next chord.
        const int root = RootAtOrAbove(chord, 33);
        const int nextRoot = RootAtOrAbove(next, 33);
        // The approach note lies a semitone from the next root, on the side the bass comes from.
        // From C (36) to F (41) it is 40; from G (43) down to C (36) it is 37. A repeated root is
        // approached from above.
        const int approach = nextRoot + (nextRoot > root ? -1 : 1);
        std::vector<int> walk;
        // The walk has one note per beat, so a 2-beat chord gets just its root and the approach;
        // four notes would spill over the next chord. A 4-beat C going to F walks 36, 40, 43, 40.
        if (chord.beats >= 4.0)
            walk = {root, root + chord.steps[1], root + chord.steps[2], approach};
        else
            walk = {root, approach};
        for (std::size_t i = 0; i < walk.size(); ++i)
            mix.Place(Bass(HzOf(walk[i]), 0.8 * mix.SecondsPerBeat()),
                      chord.beat + static_cast<double>(i), i == 0 ? 0.6f : 0.5f, 0.0f, 0.05f);
    }

    // The lambda fixes the last two arguments of Brass, as PlayNotes passes just a pitch and a
    // duration. The parts marked `?` in kBrass arrive with velocity 0.55 against 1.0 for the
    // accented stabs.
    PlayNotes(
        mix, ParseNotes(kBrass), 0.9,
        [](float hz, double seconds) { return Brass(hz, seconds, 1.0f, 0.02); }, 0.16f, -0.25f,
        0.3f);

    PlaceSteps(mix, kit.kick, 0.0, 16, kKick, 0.75f, 0.0f, 0.05f);
    // The snare takes each half as seven plain bars and one fill, so the fills sit at beats 28 and
    // 60. If a count changes, the start beats must follow, or bars overlap or fall silent.
    PlaceSteps(mix, kit.snare, 0.0, 7, kSnare, 0.4f, 0.1f, 0.2f);
    PlaceSteps(mix, kit.snare, 28.0, 1, kSnareFill, 0.4f, 0.1f, 0.2f);
    PlaceSteps(mix, kit.snare, 32.0, 7, kSnare, 0.4f, 0.1f, 0.2f);
    PlaceSteps(mix, kit.snare, 60.0, 1, kSnareFill, 0.4f, 0.1f, 0.2f);
    PlaceSteps(mix, kit.hat, 0.0, 16, kHats, 0.16f, 0.35f, 0.05f);
    mix.Place(kit.crash[0], 0.0, 0.3f, -0.3f, 0.2f);
    // Beat 32 opens the second half, right after the first fill.
    mix.Place(kit.crash[0], 32.0, 0.3f, -0.3f, 0.2f);

    // Fields not set here keep the defaults of LoopSettings.
    LoopSettings settings;
    settings.reverbRoom = 0.6f;
    settings.reverbWet = 0.8f;
    settings.rotorHz = 6.4f;
    return mix.Finish(settings);
}

}  // namespace assetgen::music
