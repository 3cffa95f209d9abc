#pragma once
// Scrolls its first child (the content) by the mouse wheel or by dragging.
//
// A drag may start on a button inside: once it has moved more than drag_threshold
// pixels it becomes a scroll and that button's press is cancelled, so it does not fire.
// A slider being dragged inside keeps its drag.
#include "engine/scene/control.hpp"

namespace eng {

class ScrollContainer : public Control {
public:
    ScrollContainer() {
        clip_contents = true;
        set_rests_while_hidden(true);  // its process only keeps the content in bounds
    }

    bool scroll_vertical = true;
    bool scroll_horizontal = false;
    float wheel_step = 40;     // pixels per wheel notch
    float drag_threshold = 8;  // pixels before a press turns into a scroll

    // The first child; its size is what scrolls.
    Node* content() const { return child(0); }
    Vec2 content_size() const;
    Vec2 max_scroll() const;
    Vec2 scroll() const { return scroll_; }
    // Clamped to the content; moves the content at once.
    void scroll_to(Vec2 offset);
    bool drag_scrolling() const { return drag_ == Drag::Scrolling; }

    bool pointer(const PointerEvent& e) override;
    void observe_pointer(const PointerEvent& e) override;
    void process(double dt) override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<ScrollContainer>(*this); }

private:
    enum class Drag { None, Pending, Scrolling };
    void handle(const PointerEvent& e);
    void begin_scroll();
    Vec2 axes() const { return {scroll_horizontal ? 1.f : 0.f, scroll_vertical ? 1.f : 0.f}; }

    Vec2 scroll_;
    Drag drag_ = Drag::None;
    int drag_id_ = -1;
    Vec2 drag_start_, scroll_start_;
    // pointer() and observe_pointer() may both see one event; handle it once.
    const PointerEvent* handled_ = nullptr;
    PointerEvent handled_copy_;
};

}  // namespace eng
