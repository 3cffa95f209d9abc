/*
 * Swaps the whole screen under one holder node: the old one is freed before the new one is built,
 * so two never coexist. An id without a usable factory gets a placeholder.
 */
#include "core/screens.hpp"

#include "core/placeholder_screen.hpp"

namespace ff {

const char* screen_name(ScreenId id) {
    switch (id) {
        case ScreenId::MainMenu: return "main_menu";
        case ScreenId::Story: return "story";
        case ScreenId::Home: return "home";
        case ScreenId::Camp: return "camp";
    }
    return "?";
}

void Screens::change_to(ScreenId id) {
    if (current_) current_->free();
    current_ = nullptr;
    auto it = factories_.find(id);
    std::unique_ptr<eng::Node> screen;
    if (it != factories_.end() && it->second) screen = it->second();
    if (!screen) screen = std::make_unique<PlaceholderScreen>(id);  // a factory that fails still gives a screen
    // Runs for placeholders too, so the node name always matches the id.
    screen->name = screen_name(id);
    current_ = holder_.add_child(std::move(screen));
    current_id_ = id;
    ++changes_;
}

}  // namespace ff
