/*
 * Fills a bare control with the card that the home hub's panels share, and drives that card each
 * frame. The constructor makes the children once and keeps pointers to the ones that change later.
 * process() then works on the control, flag and signal its owner passes in, so the open state
 * stays with the owner. The free functions, a shake and a price tag, work on a node without
 * needing a card.
 */
#include "home/home_panel.hpp"

#include "core/global.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "home/panel_slide.hpp"
#include "shell/palette.hpp"

namespace ff {

HomePanel::HomePanel(eng::Control& panel, const char* name, const char* title) {
    panel.name = name;
    panel.position = RISING_PANEL.hidden;
    panel.size = SIZE;
    panel.visible = false;

    background = panel.make_child<eng::Panel>({
        .name = "background",
        .size = SIZE,
        .mouse_filter = eng::MouseFilter::Pass,
    });

    background->make_child<eng::Label>({
        .name = "title",
        .text = title,
        .font_size = 24,
        .position = {PAD, 16},
        .size = {96, 36},
        .valign = eng::VAlign::Center,
    });
    background->make_child<eng::Sprite>({
        .name = "crystal",
        .texture = CRYSTAL,
        .position = {PAD + 104, 34},
        .size = {28, 28},
    });
    crystals = eng::add_label(*background, "crystals", 18, {PAD + 124, 16}, {120, 36});
    crystals->valign = eng::VAlign::Center;

    exit = background->make_child<eng::Button>();
    exit->name = "exit";
    exit->position = EXIT_POSITION;
    exit->size = EXIT_SIZE;
    exit->set_text("离开");
    exit->fill = palette::EMBER;
    // Above whatever the panel adds later.
    exit->z_index = 1;
}

void HomePanel::process(eng::Control& panel, bool& show, eng::Signal<>& exit_pressed, double dt) const {
    const Global& g = global();
    // The signal goes out before the flag is cleared: the hub's close_panel() returns early on a
    // panel that is not shown, so the other order would leave its camera zoomed in and `acting`
    // set. Clearing the flag afterwards covers a panel with no listener.
    if (show && g.cur_ui_page == "recipe") {
        exit_pressed.emit();
        show = false;
    }
    RISING_PANEL.step(panel, show, dt);
    // Rests at x 550 and slides to 560 while hovered, where its right edge, 616, is exactly PAD
    // from the card's edge.
    const eng::Vec2 exit_target = EXIT_POSITION + eng::Vec2{exit->hovered() ? EXIT_HOVER_SHIFT : 0.f, 0};
    exit->position = slide_toward(exit->position, exit_target, dt);
    crystals->text = std::to_string(g.diamond);
}

namespace {

eng::Task shake_steps(eng::Node& n) {
    static constexpr float OFFSETS[] = {-5, 5, -4, 4, -2, 2, 0};
    float at = 0;
    // The moves come out as -5, +10, -9, +8, -6, +4 and -2, which sum to 0; the closing 0 brings
    // the node back.
    for (float x : OFFSETS) {
        // Steps relative to the last one, so the shake adds nothing in the end.
        n.position.x += x - at;
        at = x;
        co_await eng::wait(1.0 / 30);
    }
}

}  // namespace

void shake(eng::Node& n) { n.tasks.spawn(shake_steps(n)); }

// The price label starts empty; the caller fills it through the returned shape's "price" child.
eng::Shape* add_price_box(eng::Node& parent, eng::Vec2 at, eng::Vec2 box) {
    auto* pill = parent.make_child<eng::Shape>({
        .name = "price_box",
        .kind = eng::Shape::Kind::RoundedRect,
        .position = at,
        .size = box,
        .radius = 8,
        .fill = palette::GOLD,
        .outline_width = 2,
    });
    pill->make_child<eng::Sprite>({
        .name = "crystal",
        .texture = HomePanel::CRYSTAL,
        .position = {16, box.y / 2},
        .size = {18, 18},
    });
    pill->make_child<eng::Label>({
        .name = "price",
        .font_size = 14,
        .position = {28, 0},
        .size = {box.x - 32, box.y},
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });
    return pill;
}

}  // namespace ff
