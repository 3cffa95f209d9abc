// The walking hint shows the keys or the pad's buttons, whichever was used last.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.hpp"
#include "shell/controls_hint.hpp"
#include "shell/walk_screen_controls.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

using K = HintGlyph::Kind;
using Device = eng::Input::Device;

// Only direct children are looked at, and those that are not a HintGlyph fail the cast and are
// skipped, so the result holds the glyph kinds in child order.
std::vector<K> glyphs(const ControlsHint& hint) {
    std::vector<K> out;
    for (auto& c : hint.children())
        if (auto* g = dynamic_cast<const HintGlyph*>(c.get())) out.push_back(g->kind());
    return out;
}

struct ControlsHintTest : test::GameFixture {};

TEST_F(ControlsHintTest, FollowsTheLastDeviceUsed) {
    ControlsHint* hint = make_controls_hint(tree.root());
    const std::vector<K> keys(8, K::Key);  // W A S D, Shift, E, + -
    const std::vector<K> pad{K::Stick, K::DPad, K::FaceButton, K::FaceButton};
    EXPECT_EQ(glyphs(*hint), keys);
    struct Case {
        Device used;
        // A reference to one of the two local lists above, which must outlive the table.
        const std::vector<K>& shown;
    } cases[] = {{Device::Pad, pad}, {Device::Pointer, keys}, {Device::Pad, pad}, {Device::Keyboard, keys}};
    // The pad comes up twice so that both ways back to the keys are covered, by pointer and by
    // keyboard.
    for (auto& c : cases) {
        eng::input().set_last_device(c.used);
        frames(2);
        EXPECT_EQ(glyphs(*hint), c.shown) << static_cast<int>(c.used);
        EXPECT_EQ(hint->shows_pad(), c.used == Device::Pad);
    }
}

TEST_F(ControlsHintTest, WhereThePageSaysItInWordsThePointerGetsNoGlyphs) {
    // The entries for the keys come first and those for the pad second. Unlike the hint from
    // make_controls_hint, this one shows nothing for the pointer.
    auto* hint = tree.root().add_child(
        std::make_unique<ControlsHint>(std::vector<ControlsHint::Entry>{{{{K::Key, "Q"}}, "取出"}},
                                       std::vector<ControlsHint::Entry>{{{{K::Shoulder, "RB"}}, "取出"}}, false));
    // The pointer is first and last: the last pass proves that glyphs already shown are taken away
    // again.
    for (Device d : {Device::Pointer, Device::Keyboard, Device::Pad, Device::Pointer}) {
        eng::input().set_last_device(d);
        frames(2);
        EXPECT_EQ(hint->empty(), d == Device::Pointer) << static_cast<int>(d);
    }
}

}  // namespace
}  // namespace ff
