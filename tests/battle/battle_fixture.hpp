#pragma once
// A battle screen under a fresh Global.
#include "battle/battle.hpp"
#include "battle/end_sequence.hpp"
#include "tests/game_fixture.hpp"

namespace ff::test {

struct BattleFixture : GameFixture {
    Battle* battle = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        global().rng.seed(7);
        global().cur_dish = "家常小炒";
        global().difficulty = 1;
        global().explore_difficulty = 1;
    }

    // The screen without its creation steps: the bar alone.
    Battle& bare(double hp_max = 100) {
        battle = global().screen_holder().add_child(std::make_unique<Battle>());
        battle->hp_max = hp_max;
        return *battle;
    }
    // The screen as the camp makes it.
    Battle& started() {
        battle = global().screen_holder().add_child(std::make_unique<Battle>());
        battle->start();
        return *battle;
    }

    static void tags(TagList t) { global().dish_tags = std::move(t); }
};

}  // namespace ff::test
