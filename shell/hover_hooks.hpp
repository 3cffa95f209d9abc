#pragma once
// Widgets that open a hover panel connect their own pointer signals to their handlers.
// Called from both the constructor and the copy constructor: copies (list items made from
// a template) start with no listeners.
#include "engine/scene/control.hpp"

namespace ff {

template <class Widget>
void connect_hover(Widget& w, eng::Connections& into) {
    into += w.mouse_entered.connect([&w] { w._on_mouse_entered(); });
    into += w.mouse_exited.connect([&w] { w._on_mouse_exited(); });
}

// A control whose hover text is its `tip`: the tip panel shows it while the pointer is
// over the control, and nothing while the tip is empty. The tip is read on each entry,
// so it can change (a lock lifted) without connecting again.
void connect_tip(eng::Control& c, eng::Connections& into);

}  // namespace ff
