/*
 * Turns wheel and drag input into a scroll offset, kept within the content's overflow, and shows
 * it by placing the content at minus that offset. Both pointer entry points feed handle(), which
 * takes a drag from None to Pending on a press and to Scrolling once it has moved far enough.
 * Every change of offset goes through scroll_to(), which process() also calls each step.
 */
#include "engine/scene/scroll_container.hpp"

#include "engine/scene/button.hpp"
#include "engine/scene/slider.hpp"

namespace eng {

namespace {
bool same(const PointerEvent& a, const PointerEvent& b) {
    return a.type == b.type && a.button == b.button && a.pos == b.pos && a.wheel == b.wheel &&
           a.touch_index == b.touch_index;
}

bool any_slider_dragging(const Node& n) {
    for (auto& c : n.children()) {
        auto* s = dynamic_cast<const Slider*>(c.get());
        if ((s && s->dragging()) || any_slider_dragging(*c)) return true;
    }
    return false;
}

void cancel_presses(Node& n) {
    for (auto& c : n.children()) {
        if (auto* b = dynamic_cast<Button*>(c.get())) b->cancel_press();
        cancel_presses(*c);
    }
}
}  // namespace

Vec2 ScrollContainer::content_size() const {
    auto* c = dynamic_cast<const Control*>(content());
    return c ? c->size * c->scale : Vec2{};
}

Vec2 ScrollContainer::max_scroll() const {
    Vec2 cs = content_size();
    return {std::max(0.f, cs.x - size.x), std::max(0.f, cs.y - size.y)};
}

void ScrollContainer::scroll_to(Vec2 offset) {
    // A disabled axis gets a limit of 0, which pins it there. With content 300x900 in a 200x400
    // view scrolling vertically only, the limit is (0, 500), so a request for (50, 600) ends at
    // (0, 500).
    Vec2 m = max_scroll() * axes();
    scroll_ = {std::clamp(offset.x, 0.f, m.x), std::clamp(offset.y, 0.f, m.y)};
    if (Node* c = content()) c->position = -scroll_;
}

void ScrollContainer::process(double) {
    // Content may have grown or shrunk since the last scroll.
    scroll_to(scroll_);
}

bool ScrollContainer::pointer(const PointerEvent& e) {
    handle(e);
    handled_ = &e;
    handled_copy_ = e;
    return true;
}

void ScrollContainer::observe_pointer(const PointerEvent& e) {
    // The address alone is not enough, since a later event may reuse the same storage, so the
    // copied fields must match too.
    if (handled_ == &e && same(handled_copy_, e)) {
        handled_ = nullptr;
        return;
    }
    handle(e);
}

void ScrollContainer::begin_scroll() {
    if (any_slider_dragging(*this)) {
        // The slider keeps the gesture: with the drag at None, further moves do nothing here until
        // a new press.
        drag_ = Drag::None;
        return;
    }
    drag_ = Drag::Scrolling;
    cancel_presses(*this);
}

void ScrollContainer::handle(const PointerEvent& e) {
    using T = PointerEvent::Type;
    switch (e.type) {
        case T::Wheel: scroll_to(scroll_ - e.wheel * wheel_step * axes()); break;
        case T::Down:
            // A second finger or button cannot take over a drag in progress.
            if (drag_ != Drag::None || !has_point(e.pos)) break;
            if (e.touch_index < 0 && e.button != PointerEvent::Button::Left) break;
            drag_ = Drag::Pending;
            drag_id_ = e.touch_index;
            drag_start_ = e.pos;
            scroll_start_ = scroll_;
            break;
        case T::Move: {
            if (drag_ == Drag::None || e.touch_index != drag_id_) break;
            Vec2 moved = (e.pos - drag_start_) * axes();
            if (drag_ == Drag::Pending && moved.length() > drag_threshold) begin_scroll();
            // Measured from where the press began, not from the last move, so clamping at an end
            // builds up no drift. Dragging up by 30 from an offset of 100 gives 130.
            if (drag_ == Drag::Scrolling) scroll_to(scroll_start_ - moved);
            break;
        }
        case T::Up:
            if (e.touch_index == drag_id_) drag_ = Drag::None;
            break;
    }
}

}  // namespace eng
