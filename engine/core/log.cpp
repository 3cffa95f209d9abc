/*
 * Prints each line to standard output, flushed at once, and keeps a copy in memory, dropping the
 * oldest 5000 beyond 10000.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace eng {

std::vector<std::string>& logged_lines() {
    static std::vector<std::string> lines;
    return lines;
}

void log_line(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    auto& l = logged_lines();
    if (l.size() > 10000) l.erase(l.begin(), l.begin() + 5000);
    l.emplace_back(line);
}

}  // namespace eng
