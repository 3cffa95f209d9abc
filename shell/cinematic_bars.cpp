/*
 * Builds two full-width bars and a pair of mirrored animations that slide them on and off the
 * screen. The constructor makes the bars and the player as named children, and play looks the
 * player up and starts "in" or "out". The names "top", "bottom" and "anim" tie the children to the
 * animation tracks and the accessors, so a rename has to be made in each place.
 */
#include "shell/cinematic_bars.hpp"

#include "engine/scene/animation_player.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"

namespace ff {

namespace {

constexpr float VIEW_W = eng::SceneTree::VIEW_SIZE.x, VIEW_H = eng::SceneTree::VIEW_SIZE.y;
constexpr float H = CinematicBars::BAR_HEIGHT;
// Outside, each bar touches the view's edge: the top one rests at y = -72 and the bottom one
// starts at VIEW_H.
const eng::Vec2 top_out{0, -H}, top_in{0, 0};
const eng::Vec2 bottom_out{0, VIEW_H}, bottom_in{0, VIEW_H - H};

// The bars travel between the edge and their place; "out" ends hidden.
eng::Animation slide(eng::Vec2 top_from, eng::Vec2 top_to, eng::Vec2 bottom_from, eng::Vec2 bottom_to,
                     bool shown_at_end) {
    eng::Animation a;
    a.length = CinematicBars::SLIDE_TIME;
    auto& top = a.add(eng::Track::position("top"));
    top.ease_out = true;
    top.key(0, top_from).key(a.length, top_to);
    auto& bottom = a.add(eng::Track::position("bottom"));
    bottom.ease_out = true;
    bottom.key(0, bottom_from).key(a.length, bottom_to);
    // The first key shows the node at once, since it starts invisible; the last key, at 0.5 s,
    // decides whether it stays. For "out" that hides it only after the bars have left.
    a.add(eng::Track::visible("")).key(0, true).key(a.length, shown_at_end);
    return a;
}

}  // namespace

CinematicBars::CinematicBars() {
    name = "movie";
    visible = false;
    process_mode = eng::ProcessMode::Always;  // the boss finale runs with the game paused

    // Both bars start at their outside positions, which are also the first keys of "in", so there
    // is no jump when it begins.
    for (auto [bar_name, at] : {std::pair{"top", top_out}, std::pair{"bottom", bottom_out}}) {
        make_child<eng::Shape>({
            .name = bar_name,
            .position = at,
            .size = {VIEW_W, H},
            .fill = eng::Color::rgb(0x14100E),
        });
    }
    auto* anim = make_child<eng::AnimationPlayer>();
    anim->name = "anim";
    anim->add_animation("in", slide(top_out, top_in, bottom_out, bottom_in, true));
    anim->add_animation("out", slide(top_in, top_out, bottom_in, bottom_out, false));
}

eng::Shape* CinematicBars::top_bar() const { return find_as<eng::Shape>("top"); }
eng::Shape* CinematicBars::bottom_bar() const { return find_as<eng::Shape>("bottom"); }
eng::AnimationPlayer* CinematicBars::animation() const { return find_as<eng::AnimationPlayer>("anim"); }

void CinematicBars::play(const std::string& animation_name) { animation()->play(animation_name); }

}  // namespace ff
