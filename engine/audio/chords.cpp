/*
 * Turns chord names and a one-bar template into the pattern text that the sequencer reads.
 * progression() parses the names, then bassline(), comp() and arpeggio() run the template once per
 * chord and replace its symbols with notes spelled by note_name(). Tokens they don't recognize,
 * such as rests, holds and bar lines, pass through unchanged. Each token written is followed by a
 * space, so results can be joined directly.
 */
#include "engine/audio/chords.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace eng::chords {

namespace {

// `pc` raised into [lo, lo + 11].
int place(int pc, int lo) { return lo + ((pc - lo) % 12 + 12) % 12; }

// The chord's tones, each moved into one octave from `lo`, so chords lead smoothly.
std::vector<int> voicing(const Chord& c, int lo) {
    // Each tone is folded on its own, so the root need not end up lowest: C from 55 gives 60, 64
    // and 55, sorted to 55, 60, 64.
    std::vector<int> v = {place(c.root, lo), place(c.root + c.third, lo), place(c.root + c.fifth, lo)};
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

}  // namespace

std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s + " ";
    return out;
}

std::string note_name(int midi) {
    static const char* names[12] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
    return names[midi % 12] + std::to_string(midi / 12 - 1);
}

Chord parse_chord(const std::string& s) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};
    Chord c;
    c.root = semis[std::toupper(static_cast<unsigned char>(s[0])) - 'A'];
    size_t i = 1;
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) c.root += s[i++] == '#' ? 1 : -1;
    // Cb gives -1 and B# gives 12; this wraps them to 11 and 0.
    c.root = (c.root + 12) % 12;
    if (i < s.size() && s[i] == 'm') c.third = 3;
    return c;
}

std::vector<Chord> progression(const std::string& names) {
    std::vector<Chord> out;
    std::istringstream in(names);
    for (std::string n; in >> n;) out.push_back(parse_chord(n));
    return out;
}

std::string bassline(const std::vector<Chord>& prog, const std::string& bar, int lo) {
    std::string out;
    for (const Chord& c : prog) {
        int root = place(c.root, lo);
        for (const std::string& t : split(bar)) {
            // -1 marks a token to copy as it is. For Am from 40 the root is 45, so "1 . 5" becomes
            // "a2 . e3".
            int off = t == "1"   ? 0
                      : t == "3" ? c.third
                      : t == "5" ? c.fifth
                      : t == "7" ? c.seventh
                      : t == "8" ? 12
                                 : -1;
            out += (off < 0 ? t : note_name(root + off)) + " ";
        }
    }
    return out;
}

std::string comp(const std::vector<Chord>& prog, const std::string& bar, int lo) {
    std::string out;
    for (const Chord& c : prog) {
        std::vector<int> v = voicing(c, lo);
        std::string chord = note_name(v[0]) + "+" + note_name(v[1]) + "+" + note_name(v[2]);
        for (const std::string& t : split(bar)) out += (t == "x" ? chord : t) + " ";
    }
    return out;
}

std::string arpeggio(const std::vector<Chord>& prog, const std::string& bar, int lo) {
    std::string out;
    for (const Chord& c : prog) {
        std::vector<int> v = voicing(c, lo);
        for (const std::string& t : split(bar)) {
            if (t.size() == 1 && std::isdigit(static_cast<unsigned char>(t[0])) && t[0] > '0') {
                // Digits count from the lowest voiced tone and climb an octave after every third:
                // for C from 60, "5" gives k = 4, the middle tone 64 plus 12, so e5.
                int k = t[0] - '1';
                out += note_name(v[static_cast<size_t>(k % 3)] + 12 * (k / 3)) + " ";
            } else {
                out += t + " ";
            }
        }
    }
    return out;
}

}  // namespace eng::chords
