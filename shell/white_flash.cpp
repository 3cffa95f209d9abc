/*
 * Builds a shape the size of the view that starts hidden and transparent, with one animation that
 * fades it in and out again.
 */
#include "shell/white_flash.hpp"

#include "engine/scene/animation_player.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff {

WhiteFlash::WhiteFlash() {
    name = "white";
    size = eng::SceneTree::VIEW_SIZE;
    fill = eng::Color::rgb(0xFFFBF2);  // a warm white, like lantern light
    modulate = eng::Color{1, 1, 1, 0};
    visible = false;
    process_mode = eng::ProcessMode::Always;

    eng::Animation in;
    // 0.2 + 0.7 = 0.9 s: the alpha climbs to 0.8 at 0.2 s and is back at 0 at 0.9 s, when the
    // visible track also hides the shape.
    in.length = RISE + FALL;
    in.add(eng::Track::modulate(""))
        .key(0, eng::Color{1, 1, 1, 0})
        .key(RISE, eng::Color{1, 1, 1, PEAK})
        .key(in.length, eng::Color{1, 1, 1, 0});
    in.add(eng::Track::visible("")).key(0, true).key(in.length, false);
    auto* anim = make_child<eng::AnimationPlayer>();
    anim->name = "anim";
    anim->add_animation("in", std::move(in));
}

eng::AnimationPlayer* WhiteFlash::animation() const { return find_as<eng::AnimationPlayer>("anim"); }

void WhiteFlash::play(const std::string& animation_name) { animation()->play(animation_name); }

}  // namespace ff
