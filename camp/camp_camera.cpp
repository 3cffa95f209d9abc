#include "camp/camp_camera.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff {

namespace {
constexpr float POINTER_LEAD = 20.0f;  // the pointer pulls the view by 1/20 of its offset
constexpr float GLIDE = 5.0f, CATCH_UP = 10.0f, ZOOM_GLIDE = 10.0f;
// The eating scene: a close look at the table, held until the flash.
constexpr eng::Vec2 EAT_ZOOM{1.5f, 1.5f};
constexpr double EAT_APPROACH = 1.0, EAT_LENGTH = 1.5;
}  // namespace

CampCamera::CampCamera() {
    name = "camera";
    zoom = target_zoom;
    animation_ = make_child<eng::AnimationPlayer>();
    animation_->name = "animation";
    build_animations();
}

void CampCamera::build_animations() {
    eng::Animation eat;
    eat.length = EAT_LENGTH;
    // One blend value. Its first key is applied as the animation starts, which is when
    // the scene's starting view is taken: the eating scene begins wherever the camera is.
    eat.add(eng::Track::custom("",
                               [this](eng::Node&, float u) {
                                   if (u <= 0) {
                                       eat_from_position_ = position;
                                       eat_from_zoom_ = zoom;
                                       eat_to_position_ =
                                           follow ? clamped_target(followed_point(), EAT_ZOOM) : position;
                                   }
                                   position = eng::lerp(eat_from_position_, eat_to_position_, u);
                                   zoom = eng::lerp(eat_from_zoom_, EAT_ZOOM, u);
                               }))
        .key(0, 0.f)
        .key(EAT_APPROACH, 1.f)
        .ease_out = true;
    animation_->add_animation("eat", std::move(eat));
}

void CampCamera::play(const std::string& anim) { animation_->play(anim); }

eng::Vec2 CampCamera::followed_point() const {
    // In the map's own units, whoever the map's parent is.
    eng::Vec2 p = follow->global_position();
    return parent() ? parent()->global_transform().inverse().apply(p) : p;
}

void CampCamera::enter_tree() { make_current(); }

eng::Vec2 CampCamera::half_view(eng::Vec2 at_zoom) const {
    return {(static_cast<float>(w) / at_zoom.x) / 2, (static_cast<float>(h) / at_zoom.y) / 2};
}

eng::Vec2 CampCamera::clamped_target(eng::Vec2 point, eng::Vec2 at_zoom) const {
    eng::Vec2 half = half_view(at_zoom);
    float map_w = 2.0f * static_cast<float>(w), map_h = 2.0f * static_cast<float>(h);
    // A view wider than the map (zoomed far out) centres on it.
    auto clamp = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2; };
    return {clamp(point.x, half.x, map_w - half.x), clamp(point.y - LOOK_UP, half.y, map_h - half.y)};
}

void CampCamera::process(double dt) {
    if (animation_->is_playing()) return;
    const float d = static_cast<float>(dt);
    bool fighting = has_global() && global().fighting;

    if (!fighting && !target_building_position) {
        const eng::Input& in = eng::input();
        // Tenths do not add up exactly in floats: a hair below the limit counts as at it.
        constexpr float SLACK = 1e-3f;
        if (in.is_action_just_pressed("zoom_in") && target_zoom.x < ZOOM_MAX - SLACK)
            target_zoom += {ZOOM_STEP, ZOOM_STEP};
        if (in.is_action_just_pressed("zoom_out") && target_zoom.x > ZOOM_MIN + SLACK)
            target_zoom -= {ZOOM_STEP, ZOOM_STEP};
    }
    zoom = eng::lerp(zoom, target_zoom, std::min(1.0f, ZOOM_GLIDE * d));

    eng::Vec2 point = position;
    if (target_building_position) {
        point = *target_building_position;
    } else if (follow) {
        eng::Vec2 pointer = (eng::input().pointer_position() - eng::SceneTree::VIEW_SIZE / 2) / zoom.x;
        point = followed_point() + pointer / POINTER_LEAD;
    }
    eng::Vec2 target = clamped_target(point, zoom);

    // Off the band (after a zoom out, or a jump) it catches up twice as fast.
    eng::Vec2 half = half_view(zoom);
    bool outside =
        position.x < half.x || position.x > 2.0f * w - half.x || position.y < half.y || position.y > 2.0f * h - half.y;
    position = eng::lerp(position, target, std::min(1.0f, (outside ? CATCH_UP : GLIDE) * d));
}

}  // namespace ff
