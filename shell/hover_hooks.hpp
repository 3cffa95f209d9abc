#pragma once
// How a widget opens a hover card. A plain explanation is the control's `tip`, shown by the
// tip panel (connect_tip); the tag and collectible cards have a look of their own, so those
// widgets keep their handlers (connect_hover) and hold the card's text in `tip` as well.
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
// The same for a hover text that never changes.
void connect_tip(eng::Control& c, std::string text, eng::Connections& into);

}  // namespace ff
