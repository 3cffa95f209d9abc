/*
 * Fades a full-view shape: play only picks the target opacity, and process moves the alpha there.
 */
#include "shell/fade_curtain.hpp"

#include <algorithm>

#include "engine/scene/scene_tree.hpp"

namespace ff {

FadeCurtain::FadeCurtain() {
    name = "fade_curtain";
    size = eng::SceneTree::VIEW_SIZE;
    fill = eng::Color(0.06f, 0.04f, 0.035f, 0);
    visible = false;
    process_mode = eng::ProcessMode::Always;  // fades run while the game is paused
}

void FadeCurtain::play(std::string_view animation) {
    target_ = animation == "in" ? 1.f : 0.f;
    visible = true;
}

void FadeCurtain::process(double dt) {
    float step = static_cast<float>(dt / FADE_TIME);
    // A 0.06 s frame moves alpha by 0.1; min and max stop it exactly on the target.
    fill.a = fill.a < target_ ? std::min(target_, fill.a + step) : std::max(target_, fill.a - step);
    visible = fill.a > 0;
}

}  // namespace ff
