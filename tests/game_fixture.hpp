#pragma once
// A fresh Global on a headless tree, frames stepped by hand in the engine's order, and
// left clicks at a control's centre. Clocks and input are engine-wide, so they are
// cleared on both sides of every test. A test that reads or writes files mounts them
// over a per-user folder of its own (UserFolder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/control.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff::test {

struct GameFixture : ::testing::Test {
    static constexpr double FRAME = 1.0 / 60;
    eng::SceneTree tree;

    // Table tests call these again to start each case afresh.
    void SetUp() override {
        eng::scheduler().reset();
        eng::input().reset();
        eng::set_current_tree(&tree);
        set_global(std::make_unique<Global>(tree.root()));
    }
    void TearDown() override {
        set_global(nullptr);
        eng::set_current_tree(nullptr);
        eng::input().reset();
        eng::scheduler().reset();
    }

    // One frame: a new input frame, then the rest of it.
    void frame(double dt = FRAME) {
        eng::input().begin_frame();
        step(dt);
    }
    // A frame after input has had its turn, so presses made before it count as this
    // frame's: clocks, one physics step unless paused, processing, frees.
    void step(double dt = FRAME) {
        eng::scheduler().advance(dt);
        if (!eng::scheduler().paused) {
            eng::physics().step();
            tree.physics_process(dt);
            eng::scheduler().physics_step_done();
        }
        tree.process(dt);
        eng::scheduler().frame_done();
        tree.flush_free();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void run(double seconds) { frames(static_cast<int>(seconds / FRAME + 0.5)); }
    // A press made as the frame begins, so it is just pressed in that frame; let go after.
    void tap(const char* action) {
        eng::input().begin_frame();
        eng::input().action_press(action);
        step();
        eng::input().action_release(action);
    }

    void click(const eng::Control* c) {
        pointer(eng::PointerEvent::Type::Down, centre(c));
        pointer(eng::PointerEvent::Type::Up, centre(c));
    }
    // One pointer event straight to the GUI, as the engine hands it on. Unless given, a
    // press or release is the left button's, and a move carries none.
    void pointer(eng::PointerEvent::Type type, eng::Vec2 at, std::optional<eng::PointerEvent::Button> button = {}) {
        using T = eng::PointerEvent::Type;
        eng::PointerEvent e;
        e.type = type;
        e.pos = at;
        const bool press = type == T::Down || type == T::Up;
        e.button = button.value_or(press ? eng::PointerEvent::Button::Left : eng::PointerEvent::Button::None);
        tree.dispatch_pointer(e);
    }
    static eng::Vec2 centre(const eng::Control* c) { return c->global_position() + c->size * c->scale / 2; }
    // Queued as the platform would, for whoever reads the pointer next.
    static void point_at(eng::Vec2 p) {
        eng::PointerEvent e;
        e.pos = p;
        eng::input().push_pointer_event(e);
    }

    // Gives the run `num` stacks of a collectible of the table.
    static void hold(std::string_view scp, int num = 1) {
        Collectible* c = global().find_scp(scp);
        ASSERT_NE(c, nullptr) << scp;
        c->num = num;
    }
};

// The engine's own frame, for what the hand-stepped one leaves out: pointer events
// queued as the platform queues them, fixed physics steps inside longer frames.
struct EngineFixture : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        eng::scheduler().reset();
        eng::input().reset();
        engine = std::make_unique<eng::Engine>();
    }
    void TearDown() override {
        engine.reset();
        eng::input().reset();
        eng::scheduler().reset();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->step(GameFixture::FRAME);
    }
};

// A folder of the test's own under the system's temp folder, with a per-user folder in
// it over which the game's files (or a test's own) are mounted. Each make() starts
// afresh, so a table's cases can each have an empty one; remove() unmounts and deletes.
struct UserFolder {
    std::filesystem::path root;
    std::filesystem::path user() const { return root / "user"; }

    void make(std::string_view name) {
        remove();
        std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        root = ::mkdtemp(tmpl.data());
    }
    ::testing::AssertionResult mount(const std::string& assets = FF_SOURCE_DIR "/assets") {
        if (eng::vfs().init_with_base(assets, user().string())) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << eng::vfs().error();
    }
    void remove() {
        if (root.empty()) return;
        eng::vfs().shutdown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        root.clear();
    }
    ~UserFolder() { remove(); }
};

// A fixture that draws with the game's own art: the game's files mounted over a folder of
// its own, and a W x H canvas in memory.
template <class Base, int W, int H>
struct DrawnFixture : Base {
    UserFolder folder;
    eng::OffscreenCanvas off{W, H};

    void SetUp() override {
        Base::SetUp();
        folder.make("ffdrawn");
        ASSERT_TRUE(folder.mount());
        ASSERT_TRUE(off.ok());
    }
    void TearDown() override {
        folder.remove();
        Base::TearDown();
    }
};

}  // namespace ff::test
