#include "core/global.hpp"

#include <algorithm>

#include "catalog/outfits.hpp"
#include "engine/scene/node.hpp"

namespace ff {

namespace {
std::unique_ptr<Global> g_global;
}

Global& global() { return *g_global; }
bool has_global() { return g_global != nullptr; }
void set_global(std::unique_ptr<Global> g) {
    // The old one goes before the new one builds its layers. It stays reachable while
    // it is destroyed: nodes leaving its layers may still read it.
    if (g_global) delete g_global.get();
    (void)g_global.release();
    g_global = std::move(g);
}

PassRecord::PassRecord() {
    for (auto& s : style_table()) style_record.push_back({s.key, {}});
}

StyleRecord* PassRecord::style(std::string_view key) {
    for (auto& [k, r] : style_record)
        if (k == key) return &r;
    return nullptr;
}

Global::Global(eng::Node& root)
    : clothes_got(default_clothes_got()),
      player_wearing(default_player_wearing()),
      res_list(ingredient_table()),
      recipe(dish_table()),
      scp_list(collectible_table()),
      cloth_list(outfit_table()),
      skill_list(skill_table()) {
    for (auto& r : res_list) res_num[r.key] = 0;

    screen_holder_ = root.make_child<eng::Node>();
    screen_holder_->name = "screens";
    auto* bg = root.make_child<eng::CanvasLayer>();
    bg->name = "background_layer";
    bg->layer = 50;
    bg->process_mode = eng::ProcessMode::Always;  // overlays keep working while paused
    background_layer_ = bg;
    auto* ui = root.make_child<eng::CanvasLayer>();
    ui->name = "interface_layer";
    ui->layer = 100;
    ui->process_mode = eng::ProcessMode::Always;
    interface_layer_ = ui;
    screens_ = std::make_unique<Screens>(*screen_holder_);
    build_controls();
    build_overlays();
}

Global::~Global() {
    tasks.cancel_all();
    screens_.reset();
    for (eng::Node* n : {interface_layer_, background_layer_, screen_holder_})
        if (n) n->free();
}

Ingredient* Global::find_res(std::string_view key) {
    for (auto& r : res_list)
        if (r.key == key) return &r;
    return nullptr;
}

Dish* Global::find_recipe(std::string_view key) {
    for (auto& d : recipe)
        if (d.key == key) return &d;
    return nullptr;
}

Collectible* Global::find_scp(std::string_view key) { return find_collectible(scp_list, key); }

Outfit* Global::find_cloth(std::string_view slot, std::string_view key) {
    for (auto& o : cloth_list)
        if (o.slot == slot && o.key == key) return &o;
    return nullptr;
}

int Global::scp_count(std::string_view key) const { return scp_num(scp_list, key); }

void Global::emit_change_clothes(const std::string& type, const std::string& id) {
    player_wearing[type] = id;
    change_clothes.emit();
}

void Global::emit_res_info(const std::string& type, const std::string& id) {
    infoing = {type, id};
    res_info.emit();
}

void Global::emit_choose_res() { choose_res.emit(); }
void Global::emit_renew_dish() { renew_dish.emit(); }
void Global::emit_renew_scp() { renew_scp.emit(); }
void Global::emit_choose_scp() { choose_scp.emit(); }

// Run setup: filled in with the run rules.
void Global::init() {}
void Global::get_scp(const std::string&) {}
void Global::skill_init() {}
eng::Task Global::start_up() { co_return; }
void Global::process(double) {}
void Global::click() {}
void Global::_on_accpet_button_pressed() {}
void Global::build_controls() {}

}  // namespace ff
