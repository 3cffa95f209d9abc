#pragma once
// A dialogue file: plain UTF-8 text in titled sections of spoken lines, responses,
// labels, jumps, conditions and commands (the format is described in the README).
// Parsing never throws: every fault is kept with its line and the section it is in
// is still readable up to there, so the caller can report and go on.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

// A test on one named value of the game state, e.g. [ending == 圆满收队].
struct DialogueCondition {
    std::string name, op, value;
    bool always() const { return name.empty(); }
};

struct DialogueStep {
    enum class Kind { Line, Response, Label, Jump, Command };
    Kind kind = Kind::Line;
    int line = 0;  // where it stands in the file
    DialogueCondition condition;
    std::string speaker, text;      // Line; a Response's text
    std::string target;             // Jump, Response: the label it leads to; Label: its name
    std::string command;            // talk, show_c, hide_c, end
    std::vector<std::string> args;  // the command's arguments
};

struct DialogueSection {
    std::string title;
    std::vector<DialogueStep> steps;
    std::map<std::string, size_t> labels;  // label -> index of its step
};

struct DialogueError {
    std::string file;
    int line = 0;  // 0: the file as a whole
    std::string reason;
    // "file:line: reason", as the console shows it.
    std::string message() const;
};

class Dialogue {
public:
    // What a file may name: the speakers (portraits and the narrator), the values that
    // conditions test, and how many characters a spoken line may hold.
    struct Vocabulary {
        std::set<std::string> speakers;
        std::set<std::string> values;
        size_t max_line_chars = 64;
    };

    static constexpr size_t MIN_RESPONSES = 2, MAX_RESPONSES = 4;

    static Dialogue parse(std::string_view text, std::string file, const Vocabulary& words);
    // Reads a resource through the virtual file system (a pack's copy wins).
    static Dialogue load(const std::string& path, const Vocabulary& words);

    std::string file;
    std::vector<DialogueError> errors;
    std::map<std::string, DialogueSection, std::less<>> sections;

    bool ok() const { return errors.empty(); }
    const DialogueSection* section(std::string_view title) const;
    // One console line per error.
    void report() const;
};

// True when the condition holds for the given values (a missing value is "").
// Numbers compare as numbers, everything else as text.
bool holds(const DialogueCondition& c, const std::map<std::string, std::string>& values);

// UTF-8 helpers of the balloons (the camp's and the story's) and the parser.
size_t utf8_chars(std::string_view s);
std::string utf8_prefix(std::string_view s, size_t n);
std::u32string utf8_decode(std::string_view s);
// Whether typing this character plays the typing sound: not spaces or punctuation.
bool sounds_when_typed(char32_t c);

}  // namespace ff
