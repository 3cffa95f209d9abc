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

}  // namespace ff
