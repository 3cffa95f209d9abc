#pragma once
// A node with a rectangle that can take pointer input: the base of every widget.
#include "engine/input/pointer.hpp"
#include "engine/scene/node.hpp"

namespace eng {

enum class MouseFilter { Stop, Pass, Ignore };

class Control : public Node {
public:
    Vec2 size;
    MouseFilter mouse_filter = MouseFilter::Stop;
    bool disabled = false;
    // Children are drawn and picked only inside this control's rectangle.
    bool clip_contents = false;
    // The hover text this control shows, if any; the game decides how it is shown.
    std::string tip;
    // Holding the focus's press presses it again at a steady rate (one unit a press).
    bool press_repeats = false;

    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_exited;

    bool hovered() const { return hovered_; }
    // Local rectangle test; rotation and scale of the chain are honoured.
    bool has_point(Vec2 view_pos) const;
    Vec2 to_local(Vec2 view_pos) const;
    Rect rect() const { return {position, size}; }

    // Pointer input that hit this control (or was captured by it). Return true to keep it.
    virtual bool pointer(const PointerEvent& /*e*/) { return false; }
    // Every control above the one that took an event sees it afterwards (scroll lists
    // use this to follow a drag that started on one of their items).
    virtual void observe_pointer(const PointerEvent& /*e*/) {}

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Control>(*this); }

private:
    friend class SceneTree;
    bool hovered_ = false;
};

}  // namespace eng
