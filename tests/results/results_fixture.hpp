#pragma once
// A fresh Global with the day-cycle widgets in place.
#include <algorithm>
#include <string>

#include "tests/game_fixture.hpp"

namespace ff::test {

struct ResultsFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        global().build_day_cycle_widgets();
        global().rng.seed(7);
    }
    // The first dish of the table with this type ("碗", "碟", "盘") and, if given, this bonus kind.
    static std::string dish_of(const std::string& type, const std::string& kind = "") {
        for (const Dish& d : global().recipe)
            if (d.type == type && (kind.empty() || std::find(d.atk.begin(), d.atk.end(), kind) != d.atk.end()))
                return d.key;
        return "";
    }
    static std::string dish_with(const std::string& kind) {
        for (const char* t : {"碗", "碟", "盘"})
            if (auto k = dish_of(t, kind); !k.empty()) return k;
        return "";
    }
};

}  // namespace ff::test
