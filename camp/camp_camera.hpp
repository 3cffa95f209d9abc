#pragma once
// The camera of the camp and home maps: follows the avatar a little ahead of the
// pointer, or frames a building while a page is open, and never shows past the map.
#include <optional>
#include <string>

#include "engine/scene/camera.hpp"

namespace eng {
class AnimationPlayer;
}

namespace ff {

class CampCamera : public eng::Camera {
public:
    static constexpr float ZOOM_STEP = 0.1f, ZOOM_MAX = 2.0f, ZOOM_MIN = 0.5f;
    static constexpr float LOOK_UP = 150.0f;  // the avatar sits this far below the centre

    CampCamera();

    eng::Vec2 target_zoom{0.8f, 0.8f};
    int w = 1152, h = 648;  // the view; the map is twice as large each way
    std::optional<eng::Vec2> target_building_position;
    // Followed when no building is framed; usually the avatar. The camera is a child
    // of the map, whose origin is the map's top left corner.
    eng::Node* follow = nullptr;

    // Plays one of the camera's own animations ("eat"; the same as playing it on
    // animation()); the camera's own rules rest while one plays.
    void play(const std::string& name);
    eng::AnimationPlayer* animation() const { return animation_; }

    // Where the camera heads this frame, before gliding: the followed point (or
    // the framed building), raised and kept inside the map at the given zoom.
    eng::Vec2 clamped_target(eng::Vec2 point, eng::Vec2 at_zoom) const;
    // Half the map area the view shows at a zoom.
    eng::Vec2 half_view(eng::Vec2 at_zoom) const;

    void enter_tree() override;
    void process(double dt) override;

private:
    void build_animations();
    eng::Vec2 followed_point() const;
    eng::Vec2 eat_from_position_, eat_from_zoom_, eat_to_position_;
    eng::AnimationPlayer* animation_ = nullptr;
};

}  // namespace ff
