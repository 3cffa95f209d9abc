/*
 * Follows one pointer at a time and turns its movement into strengths for the four direction
 * actions. Both the frame and the physics step poll the input first, and the poll feeds the press,
 * drag and release handlers; the physics step then compares finger with follower. Actions are
 * pressed and released under this object as source, so letting go must pass through it too.
 */
#include "battle/drag_controller.hpp"

#include <algorithm>

#include "engine/input/input.hpp"

namespace ff {

namespace {
constexpr const char* ACTIONS[] = {"left", "right", "up", "down"};
}

DragController::DragController() { name = "drag_controller"; }

DragController::~DragController() {
    if (tracking()) release_all();
}

void DragController::release_all() {
    for (const char* a : ACTIONS) eng::input().action_release(a, this);
}

void DragController::touch_pressed(int index, eng::Vec2 pos) {
    if (tracking()) return;  // one finger steers; others are ignored
    touch_index = index;
    // Starting both points together leaves no gap, so a touch steers nothing until it moves.
    follower = finger = pos;
    release_all();
}

void DragController::touch_dragged(int index, eng::Vec2 pos) {
    if (index == touch_index) finger = pos;
}

void DragController::touch_released(int index) {
    if (index != touch_index || !tracking()) return;
    touch_index = NONE;
    follower = finger = {};
    release_all();
}

void DragController::poll() {
    auto& in = eng::input();
    const auto& touches = in.touches();
    // Any touch masks the mouse, so a finger landing during a mouse drag ends that drag and takes
    // over in the same poll.
    const bool mouse_down = in.is_action_pressed("ML") && touches.empty();
    if (!is_visible_in_tree()) {
        if (tracking()) touch_released(touch_index);
    } else {
        if (tracking()) {
            if (touch_index == MOUSE) {
                if (mouse_down) touch_dragged(MOUSE, in.pointer_position());
                else touch_released(MOUSE);
            } else if (auto it = touches.find(touch_index); it != touches.end()) {
                touch_dragged(touch_index, it->second);
            } else {
                touch_released(touch_index);
            }
        }
        // Only a finger that has just come down is a press: one that was already on the
        // screen while another steered stays ignored.
        for (const auto& [index, pos] : touches)
            if (std::find(seen_.begin(), seen_.end(), index) == seen_.end()) touch_pressed(index, pos);
        if (mouse_down && !mouse_was_down_) touch_pressed(MOUSE, in.pointer_position());
    }
    // Recorded even while hidden, so a finger or button already down when the control appears does
    // not count as a new press.
    seen_.clear();
    for (const auto& t : touches) seen_.push_back(t.first);
    mouse_was_down_ = mouse_down;
}

void DragController::process(double) { poll(); }

void DragController::physics_process(double dt) {
    poll();
    if (!tracking()) return;
    // The gap is taken before the follower moves. At 60 steps a second the weight is about 0.83: a
    // gap of 12 shrinks to 2, which still steers, then to 0.33, which stops. The cap at 1 keeps a
    // long step from overshooting.
    eng::Vec2 m = finger - follower;
    follower = eng::lerp(follower, finger, float(std::min(1.0, 50 * dt)));
    auto& in = eng::input();
    if (m.length() > 1) {
        m = m.normalized();
        // A zero component releases both of its directions. A heading of (0.6, -0.8) lets go of
        // left and down, then presses right at 0.6 and up at 0.8.
        if (m.x >= 0) in.action_release("left", this);
        if (m.x <= 0) in.action_release("right", this);
        if (m.y >= 0) in.action_release("up", this);
        if (m.y <= 0) in.action_release("down", this);
        if (m.x < 0) in.action_press("left", -m.x, this);
        if (m.x > 0) in.action_press("right", m.x, this);
        if (m.y < 0) in.action_press("up", -m.y, this);
        if (m.y > 0) in.action_press("down", m.y, this);
    } else {
        // Closing the last pixel here keeps tiny movements from adding up into a direction.
        follower = finger;
        release_all();
    }
}

void DragController::exit_tree() {
    if (tracking()) touch_released(touch_index);
}

}  // namespace ff
