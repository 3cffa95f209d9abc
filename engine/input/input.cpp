/*
 * Keeps, for each named action, the list of sources holding it and the frames of its last press
 * and release, and answers queries by comparing those frames with the current one. Device input
 * and code both end in hold and unhold; pointer events pass through route_pointer first, which
 * also queues them for the GUI. An action must be declared through set_bindings before anything
 * can hold it. begin_frame has to run once per frame, since it moves the frame number on and ends
 * wheel notches.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/input_impl.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

Input::Input() : impl_(std::make_shared<Impl>()) {}

void Input::reset() {
    // Both are moved out first because assigning a fresh Input replaces every member, the frame
    // counter and the action table included; set_bindings then declares the actions again.
    auto view = std::move(window_to_view);
    auto bound = std::move(bindings_);
    *this = Input();
    window_to_view = std::move(view);
    set_bindings(std::move(bound));
}

void Input::begin_frame() {
    ++frame_;
    // A notch stamped for frame 6 survives the call that starts frame 6 and is let go by the one
    // that starts frame 7.
    release_old_notches(frame_);
}

bool Input::is_action_pressed(std::string_view action) const {
    auto* a = impl_->find(action);
    return a && !a->holds.empty();
}

bool Input::is_action_just_pressed(std::string_view action) const {
    if (impl_->latest_press < frame_) return false;
    auto* a = impl_->find(action);
    return a && a->pressed_frame == frame_;
}

bool Input::is_action_just_released(std::string_view action) const {
    auto* a = impl_->find(action);
    return a && a->released_frame == frame_;
}

float Input::get_action_strength(std::string_view action) const {
    auto* a = impl_->find(action);
    return a ? a->strength() : 0.f;
}

float Input::get_axis(std::string_view negative, std::string_view positive) const {
    return get_action_strength(positive) - get_action_strength(negative);
}

void Input::action_press(std::string_view action, float strength) { action_press(action, strength, nullptr); }
void Input::action_release(std::string_view action) { action_release(action, nullptr); }

// Presses without an owner arrive here as nullptr, so they all share one hold: two such presses
// are undone by a single release.
void Input::action_press(std::string_view action, float strength, const void* owner) {
    hold(action, {Source::Kind::Code, reinterpret_cast<uintptr_t>(owner)}, strength, frame_);
}

void Input::action_release(std::string_view action, const void* owner) {
    unhold(action, {Source::Kind::Code, reinterpret_cast<uintptr_t>(owner)}, frame_);
}

void Input::release_action(std::string_view action) {
    auto* a = impl_->find(action);
    if (!a || a->holds.empty()) return;
    a->holds.clear();
    a->released_frame = frame_;
}

void Input::consume(std::string_view action) {
    // Frames count from 1, so 0 matches no frame.
    if (auto* a = impl_->find(action); a && a->pressed_frame == frame_) a->pressed_frame = 0;
}

void Input::release_all() {
    for (auto& [name, a] : impl_->actions) {
        if (a.holds.empty()) continue;
        a.holds.clear();
        a.released_frame = frame_;
    }
    impl_->notches.clear();
}

void Input::hold(std::string_view action, const Source& src, float strength, uint64_t frame) {
    if (action.empty()) return;  // bound to nothing
    auto* found = impl_->find(action);
    if (!found) {
        // A typo should be heard of once, not crash or flood the console.
        if (impl_->warned.insert(std::string(action)).second)
            log_line("input: unknown action \"" + std::string(action) + "\"");
        return;
    }
    auto& a = *found;
    strength = std::clamp(strength, 0.f, 1.f);
    // A source that already holds the action just updates its strength: a stick moving from 0.4 to
    // 0.9 is one press, not two.
    for (auto& h : a.holds) {
        if (h.src == src) {
            h.strength = strength;
            return;
        }
    }
    // Only the first hold is a press: a second key bound to an action already held adds its hold
    // but leaves pressed_frame alone.
    if (a.holds.empty()) {
        a.pressed_frame = frame;
        impl_->latest_press = std::max(impl_->latest_press, frame);
    }
    a.holds.push_back({src, strength});
}

void Input::unhold(std::string_view action, const Source& src, uint64_t frame) {
    auto* found = impl_->find(action);
    if (!found) return;
    auto& a = *found;
    auto n = std::erase_if(a.holds, [&](const Impl::Hold& h) { return h.src == src; });
    // n is zero when the source held nothing, as with a stick resting near its centre; without
    // that test every such call would report a new release.
    if (n && a.holds.empty()) a.released_frame = frame;
}

void Input::release_old_notches(uint64_t frame) {
    auto& notches = impl_->notches;
    for (auto& [action, pressed_for] : notches)
        if (pressed_for < frame) unhold(action, {Source::Kind::Wheel, 0}, frame);
    std::erase_if(notches, [&](auto& n) { return n.second < frame; });
}

Vec2 Input::touch_to_view(float nx, float ny) const {
    if (window_to_view) return window_to_view(nx, ny);
    return {nx * SceneTree::VIEW_SIZE.x, ny * SceneTree::VIEW_SIZE.y};
}

void Input::route_pointer(const PointerEvent& e, uint64_t frame) {
    using T = PointerEvent::Type;
    using B = PointerEvent::Button;
    pointer_events_.push_back(e);
    pointer_ = e.pos;
    last_device_ = Device::Pointer;
    if (e.touch_index >= 0) {
        if (e.type == T::Up) touches_.erase(e.touch_index);
        else if (e.type != T::Wheel) touches_[e.touch_index] = e.pos;
    }

    if (e.type == T::Wheel) {
        if (e.wheel.y == 0) return;
        const std::string& action = e.wheel.y > 0 ? bindings_.wheel_up : bindings_.wheel_down;
        if (action.empty()) return;
        // A second notch before the first one's frame is over must count again.
        release_old_notches(frame);
        unhold(action, {Source::Kind::Wheel, 0}, frame);
        hold(action, {Source::Kind::Wheel, 0}, 1.f, frame);
        impl_->notches.emplace_back(action, frame);
        return;
    }
    if (e.type != T::Down && e.type != T::Up) return;
    // Mouse and touch are separate sources, so lifting a finger does not release an action the
    // mouse button still holds.
    Source src{Source::Kind::Mouse, static_cast<uint64_t>(e.button)};
    if (e.touch_index >= 0) {
        // The lift always lets go, even if emulation was switched off meanwhile.
        if (e.touch_index != 0 || (e.type == T::Down && !emulate_mouse_from_touch)) return;
        src = {Source::Kind::Touch, 0};
    }
    const std::string* action = e.button == B::Left    ? &bindings_.mouse_left
                                : e.button == B::Right ? &bindings_.mouse_right
                                                       : nullptr;
    if (!action || action->empty()) return;
    if (e.type == T::Down) hold(*action, src, 1.f, frame);
    else unhold(*action, src, frame);
}

std::vector<PointerEvent> Input::take_pointer_events() {
    std::vector<PointerEvent> out;
    out.swap(pointer_events_);
    return out;
}

// Stamped for the current frame, unlike platform events, so a scripted click counts as just
// pressed at once.
void Input::push_pointer_event(const PointerEvent& e) { route_pointer(e, frame_); }

}  // namespace eng
