/*
 * Builds a side page with a title, an under-construction note and an exit button, and slides it in
 * and out at the right edge of the view. The caller sets show; the frame step then moves the page
 * toward the x that fits and switches its visibility. The exit button only runs the callback given
 * at construction, so closing the page is up to the caller.
 */
#include "camp/placeholder_page.hpp"

#include <cmath>

#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"

namespace ff {

namespace {
constexpr eng::Vec2 VIEW = eng::SceneTree::VIEW_SIZE;
constexpr float MARGIN = 20;
}  // namespace

PlaceholderPage::PlaceholderPage(std::string title_text, std::function<void()> on_exit) : on_exit_(std::move(on_exit)) {
    name = "page";
    size = {WIDTH, VIEW.y - 2 * MARGIN};
    position = {hidden_x(), MARGIN};
    visible = false;

    title = make_child<eng::Label>();
    title->name = "title";
    title->font_size = 36;
    title->text = std::move(title_text);
    title->size = {WIDTH, 60};
    title->position = {0, 40};
    title->align = eng::HAlign::Center;

    auto* note = make_child<eng::Label>();
    note->name = "note";
    note->font_size = 18;
    note->text = "这里还在建设中";
    note->size = {WIDTH, 30};
    note->position = {0, 130};
    note->align = eng::HAlign::Center;

    exit_button = make_child<eng::Button>();
    exit_button->name = "exit";
    exit_button->size = {160, 52};
    exit_button->position = {(WIDTH - 160) / 2, size.y - 52 - 32};
    exit_button->set_text("离开");
    // An empty std::function throws when called, so a page made without a callback ignores the
    // press.
    connections_ += exit_button->pressed.connect([this] {
        if (on_exit_) on_exit_();
    });

    // Greys the page out; the exit button stays above it.
    auto* cover = make_child<eng::Control>();
    cover->name = "disabled_cover";
    cover->size = {WIDTH, size.y - 120};
    cover->visible = false;
    auto* shade = cover->make_child<eng::Shape>();
    shade->kind = eng::Shape::Kind::RoundedRect;
    shade->size = cover->size;
    shade->fill = eng::Color(0.23f, 0.18f, 0.16f, 0.55f);
    auto* why = cover->make_child<eng::Label>();
    why->font_size = 24;
    why->color = eng::Color::rgb(0xFFF7E8);
    why->outline = 2;
    why->text = "先去换身衣服吧";
    why->size = {WIDTH, 40};
    why->position = {0, cover->size.y / 2 - 20};
    why->align = eng::HAlign::Center;
    disabled_cover = cover;
    move_child(exit_button, children().size() - 1);
}

float PlaceholderPage::shown_x() const { return VIEW.x - WIDTH - MARGIN; }
// Sits 40 past the edge because process() hides the page only beyond VIEW.x, and an eased approach
// might never get past a target on the edge itself.
float PlaceholderPage::hidden_x() const { return VIEW.x + 40; }

void PlaceholderPage::process(double dt) {
    const float target = show ? shown_x() : hidden_x();
    // The step is capped at 1 so a long frame lands on the target instead of overshooting: 1/60 s
    // covers a sixth of the gap, 0.1 s or more all of it.
    position.x = eng::lerp(position.x, target, std::min(1.0f, float(10 * dt)));
    if (show) visible = true;
    else if (position.x > VIEW.x) visible = false;
}

}  // namespace ff
