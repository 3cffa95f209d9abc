#include "core/placeholder_screen.hpp"

#include "camp/day_panel.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"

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

eng::Label* centred(eng::Node* parent, const char* name, int px, float width, float y) {
    auto* l = parent->make_child<eng::Label>();
    l->name = name;
    l->font_size = px;
    l->size = {width, px * 1.6f};
    l->position = {0, y};
    l->align = eng::HAlign::Center;
    return l;
}

eng::Button* make_button(eng::Node* parent, const char* text, eng::Vec2 pos) {
    auto* b = parent->make_child<eng::Button>();
    b->name = "button";
    b->size = {200, 52};
    b->position = pos;
    b->set_text(text);
    return b;
}

// The ending tints, softened: on the cream card the full tint drowns the text.
eng::Color tint_of(const std::string& end) {
    eng::Color tint = end == "外勤中断"   ? eng::Color::hex(0xFF8080FF)
                      : end == "荒地奇遇" ? eng::Color::hex(0xBB99FFFF)
                                          : eng::Color::hex(0xEEFFE6FF);
    return eng::lerp(eng::Color(1, 1, 1, 1), tint, 0.4f);
}
}  // namespace

PlaceholderScreen::PlaceholderScreen(ScreenId id) : id_(id) {
    auto* bg = make_child<eng::Shape>();
    bg->size = VIEW;
    bg->fill = eng::Color::rgb(0xE9D8B4);
    centred(this, "title", 48, VIEW.x, 220)->text = title_of(id);
    centred(this, "note", 18, VIEW.x, 310)->text = "这里还在建设中";
    if (const char* text = action_of(id)) {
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

PlaceholderSummary::PlaceholderSummary() {
    name = "end_summary";
    size = VIEW;  // takes every click meant for the camp below
    visible = false;
    auto* dim = make_child<eng::Shape>();
    dim->size = VIEW;
    dim->fill = eng::Color(0, 0, 0, 0.45f);
    constexpr eng::Vec2 CARD{600, 340};
    auto* card = make_child<eng::Panel>();
    card->name = "card";
    card->mouse_filter = eng::MouseFilter::Ignore;
    card->size = CARD;
    card->position = (VIEW - CARD) * 0.5f;
    card_ = card;
    title_ = centred(card, "title", 36, CARD.x, 36);
    text_ = centred(card, "text", 18, CARD.x, 120);
    text_->size.y = 60;
    centred(card, "note", 14, CARD.x, 196)->text = "这里还在建设中";
    button_ = make_button(card, "继续", {CARD.x / 2 - 100, CARD.y - 84});
    button_->disabled = true;
    connections_ += button_->pressed.connect([this] { retry(); });
}

void PlaceholderSummary::end_summary(const std::string& end) {
    const Global& g = global();
    end_ = end;
    title_->text = end;
    text_->text = "您遵循策略 [" + g.style + "] 踏上了荒地" + "\n并在[难度" + std::to_string(g.explore_difficulty) +
                  "]下坚持了 " + std::to_string(g.day) + " 天";
    card_->self_modulate = tint_of(end);
    visible = true;
    button_->disabled = true;
    tasks.cancel_all();
    tasks.spawn([](PlaceholderSummary* self) -> eng::Task {
        co_await eng::wait(BUTTON_DELAY);
        self->button_->disabled = false;
    }(this));
}

void PlaceholderSummary::close() {
    visible = false;
    button_->disabled = true;
    tasks.cancel_all();
}

void PlaceholderSummary::retry() {
    if (button_->disabled) return;
    button_->disabled = true;
    global().replay();
}

}  // namespace ff
