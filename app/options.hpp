#pragma once
#include <string>
namespace ff {
struct Options {
    bool headless = false;
};
}
