/*
 * Keeps a table of named commands and runs text lines against it. run() splits a line into words,
 * looks up the first and passes the rest to its handler, then logs any non-empty answer, errors
 * included. The constructor registers help, which reads the same table, so commands added later
 * show up in it.
 */
#include "engine/core/console.hpp"

#include "engine/core/log.hpp"

namespace eng {

Console::Console() {
    // The handler captures this, so the console must stay at its address. The map is ordered, so
    // the listing comes out sorted by name.
    add("help", "help [COMMAND]: lists the commands, or explains one", [this](const std::vector<std::string>& args) {
        if (!args.empty()) {
            auto it = commands_.find(args[0]);
            if (it == commands_.end()) return CommandResult::fail("unknown command: " + args[0]);
            return CommandResult(it->second.help);
        }
        std::string out;
        for (auto& [name, cmd] : commands_) {
            if (!out.empty()) out += '\n';
            out += name + " - " + cmd.help;
        }
        return CommandResult(out);
    });
}

void Console::add(const std::string& name, std::string help, Handler handler) {
    commands_[name] = Command{std::move(help), std::move(handler)};
}

void Console::remove(const std::string& name) { commands_.erase(name); }

bool Console::has(const std::string& name) const { return commands_.contains(name); }

std::optional<std::vector<std::string>> Console::split(std::string_view line) {
    // A small state machine over bytes. Quotes only switch modes and do not end a word, so a"b c"d
    // is the single word ab cd. in_word is kept apart from word so that an empty pair of quotes
    // still counts as an argument.
    std::vector<std::string> words;
    std::string word;
    bool in_word = false, quoted = false, literal = false;
    for (char c : line) {
        if (literal) {
            // '...' keeps everything, double quotes too, so JSON passes through whole.
            if (c == '\'') literal = false;
            else word += c;
        } else if (c == '\'' && !quoted) {
            literal = true;
            in_word = true;
        } else if (c == '"') {
            quoted = !quoted;
            in_word = true;  // "" is an empty word
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (in_word) words.push_back(std::move(word));
            // The move leaves word in an unspecified state, so it is cleared before reuse.
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (quoted || literal) return std::nullopt;
    if (in_word) words.push_back(std::move(word));
    return words;
}

CommandResult Console::run(std::string_view line) {
    auto words = split(line);
    CommandResult r;
    if (!words) {
        r = CommandResult::fail("unclosed quote in: " + std::string(line));
    } else if (words->empty()) {
        // A blank line returns an empty success and logs nothing.
        return r;
    } else if (auto it = commands_.find(words->front()); it == commands_.end()) {
        r = CommandResult::fail("unknown command: " + words->front());
    } else {
        std::vector<std::string> args(words->begin() + 1, words->end());
        // Copy: a handler may replace or remove its own command.
        Handler h = it->second.handler;
        r = h(args);
        // Errors name the command that failed: "help foo" answers "help: unknown command: foo"
        // when foo does not exist.
        if (r.error) r.text = words->front() + ": " + r.text;
    }
    if (!r.text.empty()) log_line(r.text);
    return r;
}

Console& console() {
    static Console c;
    return c;
}

}  // namespace eng
