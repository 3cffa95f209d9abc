#pragma once
// The console: one line per message on standard output. Tests can read what was said.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void log_line(std::string_view line);
// Every line logged so far in this process (tests clear it).
std::vector<std::string>& logged_lines();

}  // namespace eng
