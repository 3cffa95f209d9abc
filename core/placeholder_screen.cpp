/*
 * Builds a plain screen for whichever ScreenId it is given and forwards its one button to Global.
 * The constructor lays out a background, a title and a note, then adds a button only for ids that
 * action_of gives a text. A press runs _on_action_pressed, which moves the story or the day on
 * according to id_. For the camp, process keeps setting the button's disabled state from Global's
 * flags.
 */
#include "core/placeholder_screen.hpp"

#include "camp/day_panel.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
constexpr eng::Vec2 VIEW = eng::SceneTree::VIEW_SIZE;

const char* title_of(ScreenId id) {
    switch (id) {
        case ScreenId::MainMenu: return "主菜单";
        case ScreenId::Story: return "故事";
        case ScreenId::Home: return "家园";
        case ScreenId::Camp: return "营地";
    }
    return "";
}

const char* action_of(ScreenId id) {
    switch (id) {
        case ScreenId::Story: return "继续";
        case ScreenId::Camp: return "下一天";
        case ScreenId::MainMenu:
        case ScreenId::Home: break;  // built screens: a stand-in only leads nowhere
    }
    return nullptr;
}

// The label box is 1.6 times the font size high, so the 48 px title gets 76.8.
eng::Label* centred(eng::Node* parent, const char* name, int px, float width, float y) {
    return parent->make_child<eng::Label>({
        .name = name,
        .font_size = px,
        .position = {0, y},
        .size = {width, px * 1.6f},
        .align = eng::HAlign::Center,
    });
}

eng::Button* make_button(eng::Node* parent, const char* text, eng::Vec2 pos) {
    auto* b = parent->make_child<eng::Button>();
    b->name = "button";
    b->size = {200, 52};
    b->position = pos;
    b->set_text(text);
    return b;
}

}  // namespace

PlaceholderScreen::PlaceholderScreen(ScreenId id) : id_(id) {
    make_child<eng::Shape>({.size = VIEW, .fill = palette::SAND});
    centred(this, "title", 48, VIEW.x, 220)->text = title_of(id);
    centred(this, "note", 18, VIEW.x, 310)->text = "这里还在建设中";
    if (const char* text = action_of(id)) {
        // Half the button's width of 200 is taken off the middle of the view to centre it.
        action_ = make_button(this, text, {VIEW.x / 2 - 100, 380});
        connections_ += action_->pressed.connect([this] { _on_action_pressed(); });
    }
    if (id == ScreenId::Camp) make_child<DayPanel>();
}

void PlaceholderScreen::process(double) {
    // The camp's button stands in for the day summary's, which waits out the day change.
    if (id_ == ScreenId::Camp && action_) action_->disabled = global().day_changing || !global().settings_available;
}

void PlaceholderScreen::_on_action_pressed() {
    if (action_->disabled) return;
    // Disabled before Global is called, so a second press during the call does nothing. On the
    // story screen it stays disabled; at the camp, process sets it anew.
    action_->disabled = true;
    Global& g = global();
    switch (id_) {
        case ScreenId::Home: break;
        case ScreenId::Story:
            g.cur_story = -1;
            g.replay();
            break;
        case ScreenId::Camp: g.emit_next_day(); break;
        case ScreenId::MainMenu: break;
    }
}

}  // namespace ff
