/*
 * A button that offers one collectible, with its level colour, picture, stack count, description
 * and a tag when it is new. init() refills the same nodes for each offer and plays the entrance; a
 * press locks the card and tells the owner, and fade() sends it away. The choosed flag ties these
 * together: it blocks further presses and stops the hover growth until the next init(). Each frame
 * process() eases the size, then layout() places everything from the current width.
 */
#include "results/scp_card.hpp"

#include <algorithm>

#include "catalog/collectibles.hpp"
#include "core/global.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "results/day_summary.hpp"
#include "results/scp_choice.hpp"
#include "shell/collectible_bar.hpp"
#include "shell/palette.hpp"
#include "shell/slide.hpp"

namespace ff {

namespace {
constexpr float BAND_HEIGHT = 64;
constexpr float ICON_SIZE = 112, ICON_Y = BAND_HEIGHT + 20;
// 84 + 112 + 24 = 220, where the description starts; layout() gives it the rest of the card's
// height.
constexpr float INFO_Y = ICON_Y + ICON_SIZE + 24, INFO_PAD = 20;
// Both are white, so as modulate values they change only the opacity.
const eng::Color clear{1, 1, 1, 0}, opaque{1, 1, 1, 1};

// The card fades between two alphas while its body moves between two heights.
eng::Animation card_motion(double length, eng::Color from, eng::Color to, float y_from, float y_to) {
    eng::Animation a;
    a.length = length;
    // The fade is done at 70 percent of the time, 0.42 s of a 0.6 s motion, while the body goes on
    // moving to the end.
    a.add(eng::Track::modulate("")).key(0, from).key(length * 0.7, to);
    auto& move = a.add(eng::Track::position("body"));
    move.ease_out = true;
    move.key(0, eng::Vec2{0, y_from}).key(length, eng::Vec2{0, y_to});
    return a;
}

}  // namespace

// Levels outside 0 to 4 take the nearest end colour, so the table needs five entries.
eng::Color scp_card_color(int level) { return eng::Color::hex(scp_card_colors[std::clamp(level, 0, 4)]); }

ScpCard::ScpCard() {
    name = "card";
    flat = true;  // the body below is the look
    size = CARD_SIZE;
    visible = false;
    set_rests_while_hidden(false);  // its growth toward the hover size goes on unseen
    build();
    connections_ += pressed.connect([this] { _on_pressed(); });
    connections_ += mouse_entered.connect([this] { _on_mouse_entered(); });
    connections_ += mouse_exited.connect([this] { _on_mouse_exited(); });
}

void ScpCard::build() {
    // Ignores the mouse so that presses and hovering reach the card itself, which is the button.
    body_ = make_child<eng::Panel>({.name = "body", .size = CARD_SIZE, .mouse_filter = eng::MouseFilter::Ignore});

    band_ = body_->make_child<eng::Shape>({
        .name = "band",
        .kind = eng::Shape::Kind::RoundedRect,
        .radius = 10,
        .outline_width = 2,
    });

    name_ = body_->make_child<eng::Label>({
        .name = "name",
        .font_size = 24,
        .color = palette::CREAM,
        .outline = 2,
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });

    // Radius 56 + 6, so a ring 6 units wide shows around the picture's square at its closest.
    icon_back_ = body_->make_child<eng::Shape>({
        .name = "icon_back",
        .kind = eng::Shape::Kind::Circle,
        .radius = ICON_SIZE / 2 + 6,
        .fill = palette::CREAM,
        .outline_width = 3,
    });

    icon_ = body_->make_child<eng::Sprite>({
        .name = "icon",
        .texture = std::string(scp_sheet_url),
        .hframes = scp_sheet_columns,
        .vframes = scp_sheet_rows,
        .size = {ICON_SIZE, ICON_SIZE},
    });

    count_ = body_->make_child<eng::Label>({
        .name = "count",
        .font_size = 24,
        .color = palette::CREAM,
        .outline = 3,
        .size = {60, 36},
        .align = eng::HAlign::Right,
    });

    // A small ember tag: this collectible was never found in any expedition.
    new_mark_ = body_->make_child<eng::Node>();
    new_mark_->name = "new";
    new_mark_->make_child<eng::Shape>({
        .kind = eng::Shape::Kind::RoundedRect,
        .size = {44, 28},
        .radius = 8,
        .fill = palette::EMBER,
        .outline_width = 2,
    });
    new_mark_->make_child<eng::Label>({
        .text = "新!",
        .font_size = 18,
        .color = palette::CREAM,
        .outline = 2,
        .size = {44, 28},
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });

    info_box_ = body_->make_child<eng::ScrollContainer>();
    info_box_->name = "info_box";
    // Pressing anywhere picks the card; the wheel reaches the box through the card.
    info_box_->mouse_filter = eng::MouseFilter::Ignore;
    // Has to be a Control, because layout() casts the box's content to one.
    auto* content = info_box_->make_child<eng::Control>();
    content->name = "content";
    content->mouse_filter = eng::MouseFilter::Ignore;
    info_ = content->make_child<eng::Label>({.name = "info", .font_size = 18, .autowrap = true});

    anim_ = make_child<eng::AnimationPlayer>();
    anim_->name = "anim";
    anim_->add_animation("in", card_motion(0.35, clear, opaque, 40, 0));
    anim_->add_animation("fade", card_motion(0.6, opaque, clear, 0, 36));
    // Comes last, as it touches almost every node made above.
    layout();
}

// Derives all positions from size.x, so the parts spread as the card widens on hover. Heights come
// from CARD_SIZE and stay fixed. Call it after any change of width or text.
void ScpCard::layout() {
    const float w = size.x, mid = w / 2;
    body_->size = {w, CARD_SIZE.y};
    band_->size = {w - 16, BAND_HEIGHT - 8};
    band_->position = {8, 8};
    name_->position = {8, 8};
    name_->size = {w - 16, BAND_HEIGHT - 8};
    icon_back_->position = {mid, ICON_Y + ICON_SIZE / 2};
    icon_->position = {mid, ICON_Y + ICON_SIZE / 2};
    count_->position = {mid + ICON_SIZE / 2 - 40, ICON_Y + ICON_SIZE - 30};
    new_mark_->position = {w - 16 - 44, BAND_HEIGHT + 12};
    info_box_->position = {INFO_PAD, INFO_Y};
    info_box_->size = {w - 2 * INFO_PAD, CARD_SIZE.y - INFO_Y - INFO_PAD};
    // The width must be set before the text is measured, since wrapping decides how many lines
    // there are.
    info_->size.x = info_box_->size.x;
    auto* content = static_cast<eng::Control*>(info_box_->content());
    // At least one unit high, even when the description is empty.
    content->size = {info_box_->size.x, std::max(info_->text_size().y, 1.f)};
    info_->size.y = content->size.y;
}

// Makes the card ready for a new offer, undoing what a press or fade() left behind. Scale and
// width are not reset here; process() eases them back now that choosed is false.
void ScpCard::init(const std::string& id, int num) {
    tasks.cancel_all();  // a fade from the last offer must not hide the new card
    scp_id = id;
    scp_num = num;
    choosed = false;
    z_index = 0;
    disabled = false;

    const Global& g = global();
    const Collectible* c = find_collectible(g.scp_list, id);
    // A collectible missing from the list still gets a card, with the level 0 colour, frame 0 and
    // no description.
    const eng::Color colour = scp_card_color(c ? c->level : 0);
    body_->fill = colour.lightened(0.72f);
    body_->inner_line = colour;
    band_->fill = colour.darkened(0.12f);
    icon_back_->outline_color = colour.darkened(0.3f);
    name_->text = id;
    icon_->frame = c ? c->id : 0;
    const auto& got = g.pass_record.scp_got;
    new_mark_->visible = std::find(got.begin(), got.end(), id) == got.end();
    // A single one shows no number.
    count_->text = num > 1 ? std::to_string(num) : "";
    info_->text = c ? c->info : "";
    info_box_->scroll_to({});
    // After the texts, because the scroll height depends on the new description.
    layout();
    anim_->play("in");
    show();
}

void ScpCard::_on_pressed() {
    if (choosed) return;
    // Set before the owner is told, so a second press arriving meanwhile returns at once.
    choosed = true;
    z_index = 1;  // over its neighbours while it grows
    disabled = true;
    // Without an owner the press only locks the card.
    if (owner) owner->choose_scp(scp_id, scp_num, index);
}

// Only sets the flag; process() does the growing and shrinking.
void ScpCard::_on_mouse_entered() { focusing = true; }
void ScpCard::_on_mouse_exited() { focusing = false; }

// Locks the card at its current size while it fades. The hiding runs in tasks so that init() can
// cancel it when the card is reused early.
void ScpCard::fade() {
    choosed = true;
    disabled = true;
    anim_->play("fade");
    tasks.spawn(hide_later());
}

eng::Task ScpCard::hide_later() {
    co_await eng::wait(FADE_HIDE);
    hide();
}

// Handles the wheel here because the description box ignores the mouse. A positive wheel value
// lowers the offset, moving toward the top; every other event goes to the button.
bool ScpCard::pointer(const eng::PointerEvent& e) {
    if (e.type == eng::PointerEvent::Type::Wheel) {
        info_box_->scroll_to(info_box_->scroll() - e.wheel * info_box_->wheel_step * eng::Vec2{0, 1});
        return true;
    }
    return eng::Button::pointer(e);
}

void ScpCard::process(double dt) {
    eng::Button::process(dt);
    const float target = focusing ? HOVER_SCALE : 1.f;
    // A chosen or fading card keeps the size it has reached.
    if (!choosed) {
        scale = slide_toward(scale, eng::Vec2{target, target}, dt);
        // The width changes at a constant speed, scaled by dt so that frame rate does not matter.
        size.x = eng::approach(size.x, CARD_SIZE.x * target, static_cast<float>(WIDTH_SPEED * dt));
    }
    // Runs each frame, since the width may just have changed.
    layout();
}

// ---- Panel ----

}  // namespace ff
