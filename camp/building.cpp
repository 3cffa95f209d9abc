/*
 * Gives a place on the map its picture, a trigger area and a clickable button. When the avatar's
 * body enters the area the building becomes chosen and outlined; the use key or a click then goes
 * through _on_button_pressed, which opens the building's screen or, in the bathroom, advances a
 * chain of clothes changes. In that chain the shower leaves her undressed and lays out the bath
 * cloth, and taking the cloth dresses her and lowers the wall. The kitchen also shows the
 * ingredients being cooked as icons in its pot.
 */
#include "camp/building.hpp"

#include <algorithm>

#include "catalog/outfits.hpp"
#include "core/global.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/area.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/icon_template.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
constexpr float ICON_SIZE = 44;
constexpr const char* TOWEL = "光溜溜";         // straight out of the shower
constexpr const char* STEAM = "氤氲";           // the bath cloth wrapped round her
constexpr const char* BUBBLES = "肥皂泡泡";     // the inner layer the shower leaves
constexpr int CLOTH_LAID = 1, CLOTH_TAKEN = 0;  // the bath table's frames

const std::string& wearing(const char* slot) {
    // Gives an empty slot something lasting to refer to, since the function returns a reference.
    static const std::string none;
    const auto& w = global().player_wearing;
    auto it = w.find(slot);
    return it == w.end() ? none : it->second;
}

// Owned from now on, as a medal prize would be.
void grant_cloth(const char* slot, const char* key) {
    Global& g = global();
    // Ownership is kept in two places, this list of keys and the outfit's count. The search keeps
    // a second shower from adding the key twice.
    if (std::find(g.clothes_got.begin(), g.clothes_got.end(), key) == g.clothes_got.end()) g.clothes_got.push_back(key);
    if (Outfit* o = g.find_cloth(slot, key)) o->num = 1;
}
}  // namespace

Building::Building(std::string type_, BuildingScreen screen_, std::string art, eng::Vec2 art_size, eng::Vec2 area_at,
                   eng::Vec2 area_size)
    : type(std::move(type_)), screen(std::move(screen_)) {
    name = type;
    sprite_ = make_child<eng::Sprite>({.name = "sprite", .texture = std::move(art), .size = art_size});
    // The kitchen's picture holds one stove per cookware level, the bath table its
    // two looks: bare and with the cloth laid out.
    if (type == "kitchen") sprite_->hframes = 3;
    if (type == "bathcloth") sprite_->hframes = 2;
    sprite_->outline_color = palette::CREAM;

    area_ = make_child<eng::Area>();
    area_->name = "area";
    area_->position = area_at;
    area_->shapes.push_back(eng::CollisionShape::rectangle(area_size));
    area_->monitor_areas = false;  // it waits for the avatar's body
    connections_ += area_->body_entered.connect([this](eng::Node* b) { _on_area_body_entered(b); });
    connections_ += area_->body_exited.connect([this](eng::Node* b) { _on_area_body_exited(b); });

    button_ = make_child<eng::Button>();
    button_->name = "button";
    button_->flat = true;
    // Covers the middle 80 percent of the picture: art of 200 by 100 gets a button of 160 by 80
    // placed at (-80, -40).
    button_->size = art_size * 0.8f;
    button_->position = -button_->size * 0.5f;
    connections_ += button_->mouse_entered.connect([this] { _on_button_mouse_entered(); });
    connections_ += button_->mouse_exited.connect([this] { _on_button_mouse_exited(); });
    connections_ += button_->pressed.connect([this] { _on_button_pressed(); });

    if (type == "kitchen") {
        // The pot sits on the stove, left of the chimney.
        pot_ = make_child<eng::Node>();
        pot_->name = "pot";
        pot_->position = {-art_size.x * 0.12f, -art_size.y * 0.02f};
        // Has to stay the pot's first child: renew() clones it and clears everything after it.
        pot_->make_child<eng::Sprite>(icon_template("template", ICON_SIZE, true));
        connections_ += global().choose_res.connect([this] { renew(); });
        renew();
    }
}

// Goes through the constructor again, so the copy gets its own area, button and signal
// connections. The current frame and outline are not carried over.
std::unique_ptr<eng::Node> Building::clone_self() const {
    return std::make_unique<Building>(type, screen, sprite_->texture, sprite_->size, area_->position,
                                      area_->shapes.front().size);
}

bool Building::undressed() const { return wearing("body") == TOWEL; }

// The two bathroom fixtures take turns: the cloth answers while she is undressed, the shower once
// she wears the cloth with loose hair and bare feet. Other types answer regardless of clothes.
bool Building::answers() const {
    const Global& g = global();
    if (type == "bathcloth") return !g.sfw && undressed();
    if (type == "shower")
        return !g.sfw && wearing("body") == STEAM && wearing("head") == "散发" && wearing("legs") == "光脚";
    return true;
}

void Building::set_outline(float size) { sprite_->outline_size = size; }

void Building::physics_process(double) {
    const Global& g = global();
    // Level 1 shows frame 0 and level 3 frame 2; levels outside that range stay at the nearest
    // stove.
    if (type == "kitchen") sprite_->frame = std::clamp(g.cook_level - 1, 0, 2);
    if (!g.fighting && chosen && eng::input().is_action_just_pressed("use")) _on_button_pressed();
}

void Building::_on_area_body_entered(eng::Node* body) {
    // Whether it answers is judged at the moment of entry, so a change of clothes inside the area
    // does not make it chosen.
    if (!body || body != screen.avatar || !answers()) return;
    global().va_available = true;
    set_outline(OUTLINE);
    chosen = true;
}

void Building::_on_area_body_exited(eng::Node* body) {
    // Does not ask answers(), because her clothes may have changed since she entered and the
    // outline must still go. The close callback also runs when nothing was opened.
    if (!body || body != screen.avatar) return;
    if (screen.close) screen.close();
    if (has_global()) global().va_available = false;
    set_outline(0);
    chosen = false;
}

void Building::_on_button_mouse_entered() {
    if (!undressed()) set_outline(OUTLINE);
}

void Building::_on_button_mouse_exited() {
    if (!chosen) set_outline(0);
}

void Building::_on_button_pressed() {
    // A running shower blocks presses on every building that shares this flag.
    if (screen.acting && *screen.acting) return;
    // Dressed, she can click a building from afar; undressed, she has to be standing at it.
    if (undressed() && !chosen) return;
    global().va_available = false;
    if (type == "shower") {
        // Asked again because chosen dates from her entry: straight after a shower she is still in
        // the area but no longer dressed for another.
        if (answers()) tasks.spawn(shower_steps());
    } else if (type == "bathcloth") {
        take_bath_cloth();
    } else if (screen.open) {
        screen.open();
    }
}

eng::Task Building::shower_steps() {
    Global& g = global();
    // Set before the first wait, so a second press cannot start another shower alongside this one.
    if (screen.acting) *screen.acting = true;
    g.take_a_shower();
    g.player_moveable = false;
    co_await eng::wait(SHOWER_WASH);
    grant_cloth("inner", BUBBLES);
    // Both slots are written before the one signal, so listeners see the finished outfit and she
    // is dressed once.
    g.player_wearing["body"] = TOWEL;
    g.player_wearing["inner"] = BUBBLES;
    g.change_clothes.emit();
    // Makes the cloth available, as take_bath_cloth() refuses any other frame.
    if (screen.bath_cloth) screen.bath_cloth->sprite()->frame = CLOTH_LAID;
    co_await eng::wait(SHOWER_DRY);
    switch_bathroom_wall_state(true);
    if (screen.acting) *screen.acting = false;
    g.player_moveable = true;
}

void Building::take_bath_cloth() {
    // The laid-out frame doubles as the record that a cloth is there, so each shower yields one.
    if (!undressed() || sprite_->frame != CLOTH_LAID) return;
    sprite_->frame = CLOTH_TAKEN;
    global().emit_change_clothes("body", STEAM);
    switch_bathroom_wall_state(false);
}

void Building::switch_bathroom_wall_state(bool on) {
    eng::StaticBody* wall = screen.bathroom_wall;
    if (!wall) return;
    // Waits for the next physics step, so the wall does not change in the middle of the call that
    // asked for it. Wall and state are passed as parameters because those are copied into the
    // coroutine, while captures would vanish with the temporary lambda.
    tasks.spawn([](eng::StaticBody* w, bool v) -> eng::Task {
        co_await eng::next_physics_step();
        w->enabled = v;
    }(wall, on));
}

// Sets the wall by her clothes when she comes up to it: solid with a message while undressed, open
// otherwise.
void Building::wall_tips(eng::Node* body) {
    if (!body || body != screen.avatar) return;
    if (undressed()) {
        global().show_tips("没穿东西不能出门！");
        switch_bathroom_wall_state(true);
    } else {
        switch_bathroom_wall_state(false);
    }
}

void Building::renew() {
    if (!pot_) return;
    // Keeps child 0, the template, and drops the icons of the previous selection.
    pot_->clear_children(1);
    auto* tmpl = static_cast<eng::Sprite*>(pot_->children().front().get());
    Global& g = global();
    for (const ResRef& r : g.res_cooking) {
        const Ingredient* res = g.find_res(r.id);
        // An id the catalogue does not know gets no icon.
        if (!res) continue;
        auto icon = tmpl->clone_as<eng::Sprite>();
        icon->name = r.id;
        icon->texture = std::string(url_list(r.type));
        icon->frame = res->index;
        // Heaped a little off true, so the pot looks filled rather than stacked.
        icon->rotation = float(g.visual_rng.randf_range(-0.1, 0.1));
        icon->position = {float(g.visual_rng.randf_range(-2, 2)), float(g.visual_rng.randf_range(-20, 15))};
        // A clone takes over the template's settings, so it is shown explicitly.
        icon->visible = true;
        pot_->add_child(std::move(icon));
    }
}

}  // namespace ff
