#pragma once
// The home hub made as the game makes it, with the avatar placed by hand at its
// stations: a walk-in is one physics step away.
#include "camp/avatar.hpp"
#include "camp/building.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"
#include "home/home.hpp"
#include "tests/game_fixture.hpp"

namespace ff::test {

struct HomeFixture : GameFixture {
    Home* home = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        make_home();
    }
    void make_home() {
        global().screens().set_factory(ScreenId::Home, [] { return std::make_unique<Home>(); });
        global().screens().change_to(ScreenId::Home);
        home = static_cast<Home*>(global().screens().current());
    }
    void walk_to(eng::Vec2 p) {
        home->player->position = p;
        frame();
    }
    void walk_into(const Building* b) { walk_to(b->area()->global_position()); }
    void walk_away() { walk_to(Home::START_POSITION); }
    void use() {
        tap("use");
        frame();
    }
    static void wear(const char* slot, const char* key) { global().player_wearing[slot] = key; }
};

}  // namespace ff::test
