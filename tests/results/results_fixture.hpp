#pragma once
// A Global on a headless tree, with frames stepped by hand and clicks at a control's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer.hpp"
#include "engine/scene/control.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff::test {

struct ResultsFixture : ::testing::Test {
    static constexpr double FRAME = 1.0 / 60;
    eng::SceneTree tree;

    void SetUp() override {
        eng::scheduler().reset();
        eng::input().reset();
        eng::set_current_tree(&tree);
        set_global(std::make_unique<Global>(tree.root()));
        global().build_day_cycle_widgets();
        global().rng.seed(7);
    }
    void TearDown() override {
        set_global(nullptr);
        eng::set_current_tree(nullptr);
        eng::scheduler().reset();
        eng::input().reset();
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME) {
            eng::input().begin_frame();
            eng::scheduler().advance(FRAME);
            tree.process(FRAME);
            eng::scheduler().frame_done();
            tree.flush_free();
        }
    }
    void click(const eng::Control* c) {
        eng::PointerEvent e;
        e.button = eng::PointerEvent::Button::Left;
        e.pos = c->global_position() + c->size * c->scale / 2;
        e.type = eng::PointerEvent::Type::Down;
        tree.dispatch_pointer(e);
        e.type = eng::PointerEvent::Type::Up;
        tree.dispatch_pointer(e);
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
