#pragma once
// Plays the pages with the keyboard or a gamepad alone.
//
// A page says when it is open. While the topmost open page has controls that take the
// focus (enabled buttons, sliders, controls with a hover text, controls whose press
// repeats), the bindings' focus directions move the focus to the nearest one that way
// (round to the far end of the row or column past the last), scrolling it into view;
// "use" presses the focused control as a left click at its centre would, "take" as a
// right click. A control the pointer could not reach there (under a cover) is skipped.
// The focus hovers what it is on, so hover texts and looks show as for the pointer, and
// a mark rings it. Moving the pointer hides the mark; the next press brings it back
// where it was. With no page open the actions are left to the screen (walking).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"

namespace eng {

class CanvasLayer;
class Control;
class FocusMark;
class Node;
class SceneTree;

class FocusNavigator {
public:
    // Holding a direction (or a repeating press) goes on after this, at this rate.
    static constexpr double REPEAT_DELAY = 0.4, REPEAT_EVERY = 0.1;
    // How many steps a held direction takes a slider across its range.
    static constexpr double SLIDER_STEPS = 20;

    // `open` says whether the page holds the focus now (one sliding away does not);
    // `first` names where the focus starts when it opens (nullptr, or none given: the
    // first control in reading order). When the page is open again after another one
    // closed over it, the focus goes back where it was.
    void add_page(Node& page, std::function<bool()> open, std::function<Control*()> first = {});

    // Once a frame, after the pointer's events and before anything reads the actions;
    // the actions it answers are consumed.
    void update(SceneTree& tree, double dt);

    // The focused control while its mark shows, else nullptr.
    Control* shown_focus(const SceneTree& tree) const;
    // Where hover cards stand: the focused control's centre while the mark shows, else
    // the pointer.
    Vec2 hover_point() const;

    struct Target {
        Control* control;
        Rect rect;  // in view pixels, unclipped
    };
    // The topmost open page of the tree, and the controls of it that take the focus.
    Node* top_page(const SceneTree& tree) const;
    std::vector<Target> targets(SceneTree& tree) const;
    // Moves the focus to `c` (hovering it and scrolling it into view) and shows the mark.
    void focus(SceneTree& tree, Control& c);

    // Raised for each press the focus makes, before it is made.
    Signal<Control&> pressing;

    // Forgets the pages and whatever was held (tests).
    void reset();

private:
    struct Page {
        Node* control;
        Connection alive;  // disconnected once the page is gone
        std::function<bool()> open;
        std::function<Control*()> first;
        Control* last = nullptr;  // the focus it had when another page opened over it
        Connection last_alive;
    };
    struct Held {
        int action = -1;  // index into the focus actions
        double held = 0, next = 0;
    };
    Page* top(const SceneTree& tree);
    Control* start_focus(Page& page, const std::vector<Target>& ts) const;
    bool valid(const Control* c, const Node* page) const;
    int pressed_now(double dt);
    void press(SceneTree& tree, Control& c, bool right);
    void place_mark(SceneTree& tree, Control* c);

    std::vector<std::unique_ptr<Page>> pages_;
    Page* top_ = nullptr;
    bool entered_ = false;  // the top page changed and has not had its first focus yet
    bool shown_ = false;
    std::optional<Vec2> last_pointer_;
    Vec2 anchor_;
    Rect last_rect_;  // where the focus was, for when its control goes
    Held held_;
    CanvasLayer* mark_layer_ = nullptr;
    FocusMark* mark_ = nullptr;
    Connection mark_alive_;
};

FocusNavigator& focus_navigator();

}  // namespace eng
