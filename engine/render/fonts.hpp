#pragma once
// The CJK font, found through fontconfig or given by a setting.
#include <string>

namespace eng {

class Fonts {
public:
    // False with error() naming what to install when no usable font is found.
    bool init(const std::string& override_file);
    void shutdown();
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

Fonts& fonts();

}  // namespace eng
