#pragma once
// Global as the console and the state dump see it: every field by its name as JSON, and
// the operations a script or the debug console may call.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/console.hpp"

namespace ff {

class Global;

struct GlobalField {
    std::string_view name;
    std::function<nlohmann::json(const Global&)> get;
    // Checks the whole value before changing anything; returns why it was refused, or "".
    // Empty for a field that is only read.
    std::function<std::string(Global&, const nlohmann::json&)> set;
};

// In the order of the state store's own tables, then "scp_num" (collectible key -> count)
// and "recipe_record" (dish key -> {"cook_times", "perfect_times"}, as the save file has it).
const std::vector<GlobalField>& global_fields();
const GlobalField* find_global_field(std::string_view name);

// Every field at once: the body of the state dump; while a battle runs, also "battle".
nlohmann::json global_state(const Global& g);

// The console commands over the current Global:
//   get FIELD            prints the field as JSON
//   set FIELD JSON       replaces it (the JSON may span several words)
//   call OPERATION ARGS  runs an operation; "call" alone lists them
// Each answers with a clear error for an unknown name, a bad value or no running game.
eng::CommandResult console_get(const std::vector<std::string>& args);
eng::CommandResult console_set(const std::vector<std::string>& args);
eng::CommandResult console_call(const std::vector<std::string>& args);
void add_global_commands(eng::Console& console);

}  // namespace ff
