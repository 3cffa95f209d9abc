#pragma once
// Named console commands: the game registers them, scripts and the debug overlay run them.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CommandResult {
    std::string text;
    bool error = false;

    CommandResult() = default;
    // A plain string is a success, so handlers can just return their answer.
    CommandResult(std::string t) : text(std::move(t)) {}
    CommandResult(const char* t) : text(t) {}
    static CommandResult fail(std::string why) {
        CommandResult r(std::move(why));
        r.error = true;
        return r;
    }
};

class Console {
public:
    using Handler = std::function<CommandResult(const std::vector<std::string>& args)>;

    Console();
    // Adds or replaces a command.
    void add(const std::string& name, std::string help, Handler handler);
    void remove(const std::string& name);
    bool has(const std::string& name) const;

    // Runs one line and logs what it answered; an empty line does nothing.
    CommandResult run(std::string_view line);

    // Words split on spaces and tabs; double quotes group words ("a b" is one word), and
    // single quotes group them keeping double quotes ('{"a": 1}' is one word).
    // Bytes of multi-byte UTF-8 characters are never separators. Empty on an open quote.
    static std::optional<std::vector<std::string>> split(std::string_view line);

private:
    struct Command {
        std::string help;
        Handler handler;
    };
    std::map<std::string, Command> commands_;
};

Console& console();

}  // namespace eng
