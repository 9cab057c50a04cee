/*
 * Turns the text notation for notes and chords into lists of timed events, and works out the
 * pitches that the tunes need. Both parsers split the text at spaces and newlines, then walk the
 * tokens with a running beat and a length that holds until another is written. Letters become
 * pitch classes first; notes then add their octave, while chords keep the class and a list of
 * semitone steps. RootAtOrAbove later puts such a chord tone into a register, and Voicing does so
 * for the whole chord. Malformed tokens end in std::invalid_argument, so a mistake in a tune stops
 * the run.
 */
#include "tools/assetgen/music_score.h"

#include <cmath>
#include <stdexcept>

namespace assetgen::music {

namespace {

// The tokens are views into `text`, so its characters must outlive them. Only spaces and newlines
// separate, and none of the tokens is empty, which lets ParseNotes call back() without a check.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n') ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

[[noreturn]] void Bad(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + ": \"" + std::string(token) + "\"");
}

// Pitch class of a letter with its accidental; `used` gets the characters read.
int PitchClass(std::string_view name, std::size_t& used) {
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') Bad("bad pitch", name);
    int pc = kLetters[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && name[1] == '#') {
        ++pc;
        used = 2;
    } else if (name.size() > 1 && name[1] == 'b') {
        --pc;
        used = 2;
    }
    // Adding 12 first keeps the remainder from going negative: Cb gives -1 and wraps to 11, B#
    // gives 12 and wraps to 0.
    return (pc + 12) % 12;
}

double ParseBeats(std::string_view text, std::string_view token) {
    const std::size_t slash = text.find('/');
    try {
        if (slash == std::string_view::npos) return std::stod(std::string(text));
        return std::stod(std::string(text.substr(0, slash))) /
               std::stod(std::string(text.substr(slash + 1)));
    } catch (const std::exception&) {
        // std::stod throws its own exceptions, which don't show the token; this replaces them with
        // one that does.
        Bad("bad length", token);
    }
}

}  // namespace

int MidiOf(std::string_view name) {
    std::size_t used = 0;
    const int pc = PitchClass(name, used);
    const std::string_view octave = name.substr(used);
    // One accidental at most has been read by now, so C##4 leaves "#4" here and is rejected, as
    // are a missing octave and one of two digits.
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') Bad("bad octave", name);
    // B#/Cb cross the octave line the way musicians read them.
    int midi = (octave[0] - '0' + 1) * 12 + pc;
    if (name[0] == 'C' && used == 2 && name[1] == 'b') midi += 12;
    if (name[0] == 'B' && used == 2 && name[1] == '#') midi -= 12;
    return midi;
}

// Equal temperament around A4, note 69 at 440 Hz; 12 notes up doubles it, so 81 gives 880.
float HzOf(int midi) {
    return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f);
}

std::vector<NoteEvent> ParseNotes(std::string_view text, double startBeat, int beatsPerBar) {
    std::vector<NoteEvent> out;
    double beat = 0.0;
    double barStart = 0.0;
    double length = 1.0;
    for (std::string_view token : Tokens(text)) {
        if (token == "|") {
            const double bars = (beat - barStart) / beatsPerBar;
            // The tolerance absorbs rounding from lengths such as 1/3. With 4 beats to a bar, 8
            // beats pass as two bars and 6 fail; the lower limit rejects an empty bar, which would
            // otherwise round to a valid 0.
            if (std::fabs(bars - std::round(bars)) > 1e-6 || bars < 0.5)
                throw std::invalid_argument("bar ending at beat " + std::to_string(beat) +
                                            " holds " + std::to_string(beat - barStart) + " beats");
            barStart = beat;
            continue;
        }
        float velocity = 0.8f;
        if (token.back() == '!') {
            velocity = 1.0f;
            token.remove_suffix(1);
        } else if (token.back() == '?') {
            velocity = 0.55f;
            token.remove_suffix(1);
        }
        const std::size_t colon = token.find(':');
        const std::string_view pitches = token.substr(0, colon);
        if (colon != std::string_view::npos) length = ParseBeats(token.substr(colon + 1), token);
        // Written as a negation so that NaN fails too.
        if (!(length > 0.0)) Bad("bad length", token);
        if (pitches != "-") {
            std::size_t from = 0;
            // The `<=` lets a trailing `+` yield one last empty name, which MidiOf rejects,
            // instead of passing unnoticed.
            while (from <= pitches.size()) {
                std::size_t plus = pitches.find('+', from);
                if (plus == std::string_view::npos) plus = pitches.size();
                out.push_back(NoteEvent{startBeat + beat, length,
                                        MidiOf(pitches.substr(from, plus - from)), velocity});
                from = plus + 1;
            }
        }
        beat += length;
    }
    return out;
}

std::vector<ChordEvent> ParseChords(std::string_view text, double startBeat) {
    struct Quality {
        std::string_view suffix;
        std::vector<int> steps;
    };
    // A suffix must match in full, so the order of the entries doesn't matter. Keep at least three
    // steps in each: the title's walking bass reads steps[1] and steps[2].
    static const std::vector<Quality> kQualities = {
        {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}}, {"sus4", {0, 5, 7}},
        {"dim", {0, 3, 6}},      {"aug", {0, 4, 8}},    {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},    {"6", {0, 4, 7, 9}},   {"", {0, 4, 7}},
    };
    std::vector<ChordEvent> out;
    double beat = startBeat;
    double length = 4.0;
    for (std::string_view token : Tokens(text)) {
        const std::size_t colon = token.find(':');
        const std::string_view name = token.substr(0, colon);
        if (colon != std::string_view::npos) length = ParseBeats(token.substr(colon + 1), token);
        std::size_t used = 0;
        const int root = PitchClass(name, used);
        const std::string_view suffix = name.substr(used);
        const Quality* quality = nullptr;
        for (const Quality& q : kQualities)
            if (q.suffix == suffix) quality = &q;
        if (quality == nullptr) Bad("bad chord", token);
        out.push_back(ChordEvent{beat, length, root, quality->steps});
        beat += length;
    }
    return out;
}

int RootAtOrAbove(const ChordEvent& chord, int floor, int steps) {
    const int pc = (chord.root + steps) % 12;
    // The second remainder turns a negative distance into 0 to 11. For D (2) over floor 33, 2 - 9
    // = -7 becomes 5, giving 38.
    int midi = floor + ((pc - floor % 12) % 12 + 12) % 12;
    return midi;
}

std::vector<int> Voicing(const ChordEvent& chord, int floor) {
    std::vector<int> out;
    // Each tone is folded into the octave above `floor` by itself, so the result may be an
    // inversion and needn't ascend: G major over 60 gives 67, 71, 62.
    for (int step : chord.steps) out.push_back(RootAtOrAbove(chord, floor, step));
    return out;
}

}  // namespace assetgen::music
