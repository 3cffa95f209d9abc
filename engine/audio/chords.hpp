#pragma once
// Spelling sequencer patterns from a chord progression (one chord per bar): a bar template
// is repeated for every chord with its tones filled in, so bass, chords and arpeggios
// follow the harmony without being written out.
#include <string>
#include <vector>

namespace eng::chords {

struct Chord {
    int root = 0;  // pitch class
    int third = 4, fifth = 7, seventh = 10;
};

// `s` n times, each followed by a space.
std::string rep(const std::string& s, int n);
// MIDI 60 -> "c4".
std::string note_name(int midi);
// "C", "Am", "F#", "Bb" -> a triad.
Chord parse_chord(const std::string& s);
// Chord names separated by spaces.
std::vector<Chord> progression(const std::string& names);

// Bar template per chord: "1" root, "3" third, "5" fifth, "7" seventh, "8" octave; "." and
// "-" as usual. The root sits in the octave from `lo`.
std::string bassline(const std::vector<Chord>& prog, const std::string& bar, int lo = 40);
// Bar template per chord: "x" the whole chord, voiced upward from `lo`.
std::string comp(const std::vector<Chord>& prog, const std::string& bar, int lo = 55);
// Bar template per chord: digits pick chord tones upward from `lo`, "4" being the root an
// octave up.
std::string arpeggio(const std::vector<Chord>& prog, const std::string& bar, int lo = 60);

}  // namespace eng::chords
