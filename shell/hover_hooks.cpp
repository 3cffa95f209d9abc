/*
 * Ties a control's pointer enter and exit signals to the global tip display.
 */
#include "shell/hover_hooks.hpp"

#include "core/global.hpp"

namespace ff {

void connect_tip(eng::Control& c, eng::Connections& into) {
    // The handler holds the control by reference, so the connection must not outlive it.
    into += c.mouse_entered.connect([&c] {
        if (!c.tip.empty() && has_global()) global().show_tip_info(c.tip);
    });
    into += c.mouse_exited.connect([] {
        if (has_global()) global().hide_tip_info();
    });
}

void connect_tip(eng::Control& c, std::string text, eng::Connections& into) {
    c.tip = std::move(text);
    connect_tip(c, into);
}

}  // namespace ff
