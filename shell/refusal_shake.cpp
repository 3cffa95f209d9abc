#include "shell/refusal_shake.hpp"

#include <cmath>
#include <numbers>

#include "core/global.hpp"
#include "engine/scene/label.hpp"

namespace ff {

namespace {
constexpr const char* NAME = "refusal_shake";
}

void shake_refused(eng::Node& node, eng::Label* figure) {
    auto* running = node.find_as<RefusalShake>(NAME);
    if (running && !running->is_queued_for_deletion()) {
        running->restart();
        return;
    }
    node.make_child<RefusalShake>(node.position, figure);
}

void refuse(eng::Node& node, eng::Label* figure) {
    global().play_sound("disabled");
    shake_refused(node, figure);
}

RefusalShake::RefusalShake(eng::Vec2 origin, eng::Label* figure) : origin_(origin), figure_(figure) {
    name = NAME;
    // Pages answer the same while the game is paused.
    process_mode = eng::ProcessMode::Always;
    if (figure_) {
        color_ = figure_->color;
        look_ = figure_->self_modulate;
    }
    apply();
}

void RefusalShake::apply() {
    const bool done = t_ >= TIME;
    if (eng::Node* target = parent()) {
        const double fade = done ? 0 : 1 - t_ / TIME;
        const float dx = float(AMPLITUDE * fade * std::sin(2 * std::numbers::pi * t_ / PERIOD));
        target->position = origin_ + eng::Vec2{dx, 0};
    }
    if (figure_) {
        const bool red = !done && int(t_ / BLINK) % 2 == 0;
        figure_->color = red ? FLASH : color_;
        // A greyed caption flashes at full strength. (A button lays its caption out again
        // when the shake leaves it, in the look of its state by then.)
        figure_->self_modulate = red ? eng::Color{} : look_;
    }
}

void RefusalShake::process(double dt) {
    t_ += dt;
    apply();
    if (t_ >= TIME) queue_free();
}

}  // namespace ff
