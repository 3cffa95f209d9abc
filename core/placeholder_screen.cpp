#include "core/placeholder_screen.hpp"

#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"

namespace ff {

namespace {
const char* title_of(ScreenId id) {
    switch (id) {
        case ScreenId::MainMenu: return "主菜单";
        case ScreenId::Story: return "故事";
        case ScreenId::Home: return "家园";
        case ScreenId::Camp: return "营地";
    }
    return "";
}
}  // namespace

PlaceholderScreen::PlaceholderScreen(ScreenId id) {
    auto* bg = make_child<eng::Shape>();
    bg->size = eng::SceneTree::VIEW_SIZE;
    bg->fill = eng::Color::rgb(0xE9D8B4);
    auto* title = make_child<eng::Label>();
    title->name = "title";
    title->text = title_of(id);
    title->font_size = 48;
    title->size = {eng::SceneTree::VIEW_SIZE.x, 80};
    title->position = {0, 240};
    title->align = eng::HAlign::Center;
    auto* note = make_child<eng::Label>();
    note->name = "note";
    note->text = "这里还在建设中";
    note->size = {eng::SceneTree::VIEW_SIZE.x, 40};
    note->position = {0, 330};
    note->align = eng::HAlign::Center;
}

}  // namespace ff
