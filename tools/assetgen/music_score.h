#pragma once
// A small text notation for writing tunes in code.
//
// Notes: tokens separated by spaces, each PITCHES[:BEATS][!|?]. PITCHES is `-` for a rest or
// note names joined by `+` for a chord (C4 is middle C; sharps `#`, flats `b`: "F#5",
// "Bb3"). BEATS is a decimal or a fraction ("0.5", "1/3"); left out, the previous length holds.
// `!` accents a note, `?` softens it. A `|` is a bar line and is only checked: the beats since
// the previous bar line must fill whole bars.
//
// Chords: tokens NAME[:BEATS], NAME a root with an optional quality (m, 7, m7, maj7, 6, dim,
// sus4, aug), for example "C:4 Am:2 G7:2".

#include <string>
#include <string_view>
#include <vector>

namespace assetgen::music {

struct NoteEvent {
    double beat;   // start, from the start of the line
    double beats;  // written length
    int midi;      // 60 is middle C
    float velocity;
};

struct ChordEvent {
    double beat;
    double beats;
    int root;                // pitch class, 0 = C
    std::vector<int> steps;  // semitones above the root, root first
};

// Throws std::invalid_argument naming the bad token.
std::vector<NoteEvent> ParseNotes(std::string_view text, double startBeat = 0.0,
                                  int beatsPerBar = 4);
std::vector<ChordEvent> ParseChords(std::string_view text, double startBeat = 0.0);

// A pitch name such as "Eb4" as a MIDI number.
int MidiOf(std::string_view name);
float HzOf(int midi);

// The chord's tones as MIDI notes, each the lowest one at or above `floor`.
std::vector<int> Voicing(const ChordEvent& chord, int floor);
// The MIDI note of the chord's root (or of `steps` semitones above it) at or above `floor`.
int RootAtOrAbove(const ChordEvent& chord, int floor, int steps = 0);

}  // namespace assetgen::music
