/*
 * Turns dialogue text into sections of steps, and supplies the condition test and UTF-8 helpers
 * used when lines are played. Dialogue::load reads the bytes and hands them to parse, which runs
 * one Parser over the text; one_line picks a handler by the line's first characters, and add
 * stores the finished step. The open section, its jumps and the count of responses carry over from
 * line to line, so the order of checks in one_line matters. A line that its handler rejects leaves
 * an error and no step, and reading goes on.
 */
#include "shell/story/dialogue.hpp"

#include <charconv>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"

namespace ff {

namespace {

constexpr std::string_view SPACES = " \t\r";
constexpr std::string_view FULL_COLON = "：";
constexpr std::string_view ARROW = "->";

std::string_view trim(std::string_view s) {
    while (!s.empty() && SPACES.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
    while (!s.empty() && SPACES.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
    return s;
}

// A leading full-width space is what Chinese text editors indent with.
std::string_view trim_line(std::string_view s) {
    // Loops because the leads can alternate: a space, a full-width space and then a tab need more
    // than one round.
    for (;;) {
        s = trim(s);
        if (s.starts_with("\u3000")) s.remove_prefix(3);
        else if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);  // a byte order mark
        else return s;
    }
}

std::vector<std::string> words_of(std::string_view s) {
    std::vector<std::string> out;
    while (!(s = trim(s)).empty()) {
        size_t end = s.find_first_of(SPACES);
        out.emplace_back(s.substr(0, end));
        s.remove_prefix(end == std::string_view::npos ? s.size() : end);
    }
    return out;
}

std::optional<double> number(std::string_view s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up, so 12 is a number but 12a is not, and holds() compares it as
    // text.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Checks that each lead byte is followed by as many continuation bytes as it announces. one_line()
// applies this first, since utf8_decode() steps by the lead byte alone.
bool valid_utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

class Parser {
public:
    Parser(Dialogue& d, const Dialogue::Vocabulary& words) : d_(d), words_(words) {}

    void run(std::string_view text) {
        int number = 0;
        while (!text.empty() || number == 0) {
            size_t nl = text.find('\n');
            std::string_view raw = text.substr(0, nl);
            text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
            line_ = ++number;
            one_line(raw);
            // A final newline does not open one more line: two lines that both end in a newline
            // are numbered 1 and 2.
            if (text.empty()) break;
        }
        // The last section has no title after it, so its jumps are checked here.
        close_section();
    }

private:
    Dialogue& d_;
    const Dialogue::Vocabulary& words_;
    // Points into d_.sections; a std::map does not move its elements when others are inserted.
    // Null until a title is accepted, and again after a rejected one.
    DialogueSection* cur_ = nullptr;
    int line_ = 0;
    // The responses of the choice being read, and where it started.
    size_t responses_ = 0;
    int choice_line_ = 0;
    std::vector<std::pair<std::string, int>> jumps_;  // labels asked for in this section

    void fail(std::string reason, int at = 0) { d_.errors.push_back({d_.file, at ? at : line_, std::move(reason)}); }

    void one_line(std::string_view raw) {
        if (!valid_utf8(raw)) return fail("not UTF-8 text");
        std::string_view s = trim_line(raw);
        // Blank lines and # lines leave before end_choice(), so they may stand between the
        // responses of one choice.
        if (s.empty() || s.starts_with('#')) return;
        if (s.starts_with('~')) return section(trim(s.substr(1)));
        if (!cur_) return fail("a line before the first section title (~ title)");

        DialogueStep step;
        step.line = line_;
        if (s.starts_with('[')) {
            size_t close = s.find(']');
            if (close == std::string_view::npos) return fail("the condition has no closing ]");
            if (!condition(s.substr(1, close - 1), step.condition)) return;
            s = trim_line(s.substr(close + 1));
            if (s.empty()) return fail("a condition with nothing after it");
            if (s.starts_with('=') || s.starts_with('~'))
                return fail("a condition cannot stand before a label or a title");
        }

        // A jump also begins with a dash, so the arrow must be ruled out first.
        const bool response = s.starts_with('-') && !s.starts_with(ARROW);
        if (!response) end_choice();
        if (s.starts_with(ARROW)) return jump(trim(s.substr(ARROW.size())), step);
        if (response) return respond(trim(s.substr(1)), step);
        if (s.starts_with('=')) return label(trim(s.substr(1)));
        if (s.starts_with('@')) return command(s.substr(1), step);
        spoken(s, step);
    }

    void section(std::string_view title) {
        end_choice();
        close_section();
        if (title.empty()) return fail("a section title is missing after ~");
        auto [it, fresh] = d_.sections.try_emplace(std::string(title));
        // The first section of that title keeps its steps. With cur_ null, lines under the
        // repeated title are reported instead of being added to it.
        if (!fresh) {
            fail("section " + std::string(title) + " appears twice");
            cur_ = nullptr;
            return;
        }
        cur_ = &it->second;
        cur_->title = title;
    }

    // Jumps are checked only now because a label may stand below the jump that names it. Each
    // error carries the line of its jump, and the list is emptied for the next section.
    void close_section() {
        if (!cur_) return;
        for (auto& [label, at] : jumps_)
            if (!cur_->labels.count(label)) fail("no label " + label + " in section " + cur_->title, at);
        jumps_.clear();
        cur_ = nullptr;
    }

    // Splits on spaces, so [ending==x] is one word and is refused. Fills c only when the checks
    // pass; its name is then not empty, which keeps always() false.
    bool condition(std::string_view body, DialogueCondition& c) {
        auto w = words_of(body);
        if (w.size() != 3) {
            fail("a condition is [名字 比较 值], e.g. [ending == 圆满收队]");
            return false;
        }
        // holds() treats an operator it does not name as <, so this set must match its list.
        static const std::set<std::string> ops{"==", "!=", ">=", "<=", ">", "<"};
        if (!words_.values.count(w[0])) {
            fail("unknown value " + w[0] + " in the condition");
            return false;
        }
        if (!ops.count(w[1])) {
            fail("unknown comparison " + w[1] + " (==, !=, >=, <=, >, <)");
            return false;
        }
        c = {w[0], w[1], w[2]};
        return true;
    }

    void jump(std::string_view target, DialogueStep& step) {
        if (target.empty() || target.find_first_of(SPACES) != std::string_view::npos)
            return fail("a jump is -> label, with one label");
        step.kind = DialogueStep::Kind::Jump;
        step.target = target;
        add(std::move(step));
    }

    void respond(std::string_view body, DialogueStep& step) {
        // The last arrow splits the body, so the text may hold one itself: a -> b -> c has the
        // text a -> b and the target c.
        size_t arrow = body.rfind(ARROW);
        if (arrow == std::string_view::npos) return fail("a response is - text -> label");
        std::string_view text = trim(body.substr(0, arrow)), target = trim(body.substr(arrow + ARROW.size()));
        if (text.empty()) return fail("the response has no text");
        if (target.empty() || target.find_first_of(SPACES) != std::string_view::npos)
            return fail("the response leads to no label");
        // The first response needs a spoken line before it; later ones need a response before them
        // and an open choice. A label, jump or command in between breaks the run.
        const bool follows =
            !cur_->steps.empty() && (cur_->steps.back().kind == DialogueStep::Kind::Line ||
                                     (responses_ > 0 && cur_->steps.back().kind == DialogueStep::Kind::Response));
        if (!follows) return fail("a response must follow a spoken line");
        if (utf8_chars(text) > words_.max_line_chars) return fail("the response is longer than the balloon holds");
        if (responses_++ == 0) choice_line_ = line_;
        step.kind = DialogueStep::Kind::Response;
        step.text = text;
        step.target = target;
        add(std::move(step));
    }

    // Counts responses with or without conditions, so fewer may be offered when the section plays.
    // line_ has moved on by now, hence choice_line_.
    void end_choice() {
        if (responses_ > 0 && (responses_ < Dialogue::MIN_RESPONSES || responses_ > Dialogue::MAX_RESPONSES))
            fail("a choice needs 2 to 4 responses, not " + std::to_string(responses_), choice_line_);
        responses_ = 0;
    }

    void label(std::string_view name) {
        if (name.empty() || name.find_first_of(SPACES) != std::string_view::npos)
            return fail("a label is = name, with one name");
        std::string key(name);
        if (cur_->labels.count(key)) return fail("label " + key + " appears twice in section " + cur_->title);
        // Stored before the step is added, so the size is the index that the label's own step is
        // about to take.
        cur_->labels[key] = cur_->steps.size();
        DialogueStep step;
        step.kind = DialogueStep::Kind::Label;
        step.line = line_;
        step.target = key;
        add(std::move(step));
    }

    void command(std::string_view body, DialogueStep& step) {
        auto w = words_of(body);
        if (w.empty()) return fail("a command name is missing after @");
        const std::string& name = w[0];
        const size_t args = w.size() - 1;
        if (name == "talk") {
            // A frame is a small whole number; anything else would not name a picture.
            const bool frame = args == 2 && !w[2].empty() && w[2].size() <= 3 &&
                               w[2].find_first_not_of("0123456789") == std::string::npos;
            if (!frame) return fail("@talk needs a name and an expression frame number");
        } else if (name == "show_c" || name == "hide_c") {
            if (args != 1) return fail("@" + name + " needs one name");
        } else if (name == "end") {
            if (args != 0) return fail("@end takes nothing");
        } else {
            return fail("unknown command @" + name);
        }
        if (args > 0 && !words_.speakers.count(w[1])) return fail("unknown speaker " + w[1]);
        step.kind = DialogueStep::Kind::Command;
        step.command = name;
        // Drops the command's name: @talk stores the speaker at 0 and the frame at 1, which the
        // balloon reads without checking the size.
        step.args.assign(w.begin() + 1, w.end());
        add(std::move(step));
    }

    void spoken(std::string_view s, DialogueStep& step) {
        size_t colon = s.find(FULL_COLON);
        size_t ascii = s.find(':');
        size_t width = FULL_COLON.size();
        // The earlier colon splits the line, so later ones stay in the text. npos is the largest
        // size_t, so an absent colon does not win over a present one.
        if (ascii < colon) colon = ascii, width = 1;
        if (colon == std::string_view::npos) return fail("a spoken line is 名字：台词");
        std::string speaker(trim(s.substr(0, colon)));
        std::string_view text = trim_line(s.substr(colon + width));
        if (!words_.speakers.count(speaker)) return fail("unknown speaker " + speaker);
        if (text.empty()) return fail("the spoken line has no text");
        if (size_t n = utf8_chars(text); n > words_.max_line_chars)
            return fail("the line has " + std::to_string(n) + " characters, the balloon holds " +
                        std::to_string(words_.max_line_chars));
        step.kind = DialogueStep::Kind::Line;
        step.speaker = speaker;
        step.text = text;
        add(std::move(step));
    }

    void add(DialogueStep step) {
        if (step.kind == DialogueStep::Kind::Jump || step.kind == DialogueStep::Kind::Response)
            jumps_.emplace_back(step.target, step.line);
        cur_->steps.push_back(std::move(step));
    }
};

}  // namespace

std::string DialogueError::message() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

Dialogue Dialogue::parse(std::string_view text, std::string file, const Vocabulary& words) {
    Dialogue d;
    // Set before the run, since fail() copies it into each error.
    d.file = std::move(file);
    Parser(d, words).run(text);
    return d;
}

// A file that cannot be read comes back much like one with a parse error: ok() is false, and there
// are no sections.
Dialogue Dialogue::load(const std::string& path, const Vocabulary& words) {
    auto bytes = eng::vfs().read(path, eng::FileKind::dialogue);
    if (!bytes) {
        Dialogue d;
        d.file = path;
        d.errors.push_back({path, 0, "cannot read the file"});
        return d;
    }
    return parse(*bytes, path, words);
}

const DialogueSection* Dialogue::section(std::string_view title) const {
    auto it = sections.find(title);
    return it == sections.end() ? nullptr : &it->second;
}

void Dialogue::report() const {
    for (auto& e : errors) eng::log_line(e.message());
}

bool holds(const DialogueCondition& c, const std::map<std::string, std::string>& values) {
    if (c.always()) return true;
    auto it = values.find(c.name);
    const std::string have = it == values.end() ? "" : it->second;
    // Both sides must be numbers for a numeric test: 10 > 9 holds, but 10 against 9a is compared
    // as text, where 10 comes first.
    auto a = number(have), b = number(c.value);
    int cmp = a && b ? (*a < *b ? -1 : *a > *b ? 1 : 0) : have.compare(c.value) < 0 ? -1 : have == c.value ? 0 : 1;
    if (c.op == "==") return cmp == 0;
    if (c.op == "!=") return cmp != 0;
    if (c.op == ">=") return cmp >= 0;
    if (c.op == "<=") return cmp <= 0;
    if (c.op == ">") return cmp > 0;
    return cmp < 0;
}

size_t utf8_chars(std::string_view s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx, so counting the others counts characters: a
    // full-width colon has 3 bytes and adds 1.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string utf8_prefix(std::string_view s, size_t n) {
    size_t i = 0;
    // Stops at the first byte of character n + 1, so no character is cut. For a：b and n = 2 that
    // is byte 4, after 1 + 3 bytes; an n past the end gives the whole text.
    for (size_t seen = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == n) break;
    return std::string(s.substr(0, i));
}

std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // Masks off the length bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. EF BC 9A gives 0xF,
        // 0x3FC, then 0xFF1A.
        char32_t v = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(v);
        i += n;
    }
    return out;
}

// Lists the silent characters; whatever is left sounds, which includes ASCII letters, digits and
// Chinese characters.
bool sounds_when_typed(char32_t c) {
    if (c <= 0x20 || c == 0x7F) return false;
    if (c < 0x80)
        return !((c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || c >= 0x7B);
    if (c >= 0x2000 && c <= 0x206F) return false;  // dashes, quotes, the ellipsis
    if (c >= 0x3000 && c <= 0x303F) return false;  // 、。「」 and the ideographic space
    if (c >= 0xFF01 && c <= 0xFF0F) return false;  // ！＂（）， and their row
    if (c >= 0xFF1A && c <= 0xFF20) return false;  // ：；？
    if (c >= 0xFF3B && c <= 0xFF40) return false;
    if (c >= 0xFF5B && c <= 0xFF65) return false;  // ～ and the half-width corners
    return true;
}

}  // namespace ff
