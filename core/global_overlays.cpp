#include <algorithm>

#include "catalog/outfits.hpp"
#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/cinematic_bars.hpp"
#include "shell/cook_banner.hpp"
#include "shell/fade_curtain.hpp"
#include "shell/floating_number.hpp"
#include "shell/hover_panel.hpp"
#include "shell/practice_run.hpp"
#include "shell/recipe_book.hpp"
#include "shell/settings_panel.hpp"
#include "shell/tips_column.hpp"
#include "shell/white_flash.hpp"

namespace ff {

namespace {

// Drawing order on the interface layer. Panels of other screens (settings, summaries)
// stay at 0, so feedback shows above them, the fade covers everything but the hover
// cards, and a card is never hidden by what it explains.
enum OverlayZ { COOK_BANNER = 4, MOVIE = 5, NOTIFICATIONS = 10, TIPS = 12, WHITE = 20, FADE = 30, HOVER = 40 };

template <class T>
T* put(eng::Node& layer, std::unique_ptr<T> node, int z) {
    node->z_index = z;
    return layer.add_child(std::move(node));
}

}  // namespace

void Global::build_overlays() {
    eng::Node& ui = interface_layer();
    cook_banner = put(ui, std::make_unique<CookBanner>(), COOK_BANNER);
    movie = put(ui, std::make_unique<CinematicBars>(), MOVIE);
    auto notifications = std::make_unique<eng::Node>();
    notifications->name = "notifications";
    notifications_ = put(ui, std::move(notifications), NOTIFICATIONS);
    tips = put(ui, std::make_unique<TipsColumn>(), TIPS);
    // The two full-screen panels: under the feedback, over every screen.
    settings_panel = put(ui, std::make_unique<SettingsPanel>(), 0);
    recipe_book = put(ui, std::make_unique<RecipeBook>(*this), 0);
    practice_run = put(ui, std::make_unique<PracticeRun>(*recipe_book), 0);
    white = put(ui, std::make_unique<WhiteFlash>(), WHITE);
    fade = put(ui, std::make_unique<FadeCurtain>(), FADE);
    tag_panel = put(ui, std::make_unique<HoverPanel>(HoverPanel::Kind::Tag), HOVER);
    scp_panel = put(ui, std::make_unique<HoverPanel>(HoverPanel::Kind::Collectible), HOVER);
    tip_panel = put(ui, std::make_unique<HoverPanel>(HoverPanel::Kind::Tip), HOVER);
    award_panel = put(ui, std::make_unique<HoverPanel>(HoverPanel::Kind::Medal), HOVER);
}

// ---- Hover panels ----

void Global::show_tag_info(int tag_color, const std::string& tag_info, const std::string& tag_id) {
    tag_infoing.emit(tag_id);
    tag_panel->clear_icons();
    std::vector<const Ingredient*> carriers;
    for (const Ingredient& r : res_list)
        if (has_tag(r.tag, tag_id)) carriers.push_back(&r);
    // Many carriers shrink the icons so the row keeps within the card.
    float width = std::min(30.f, 240.f / static_cast<float>(carriers.size() + 1));
    for (const Ingredient* r : carriers) tag_panel->add_icon(url_list(r->category), r->index, width);
    tag_panel->set_hue(static_cast<float>(tag_color) / 359.f);
    tag_panel->set_text(tag_card_text(tag_info));
    tag_panel->show();
}

void Global::hide_tag_info() { tag_panel->hide(); }

void Global::show_scp_info(eng::Color scp_color, const std::string& scp_id) {
    scp_panel->set_background(scp_color);
    // A key that names no collectible (an old save, a typo in a pack) reads as undiscovered.
    scp_panel->set_text(collectible_card_text(scp_id.empty() ? nullptr : find_scp(scp_id)));
    scp_panel->show();
}

void Global::hide_scp_info() { scp_panel->hide(); }

void Global::show_tip_info(const std::string& tip_info) {
    tip_panel->set_text(tip_info);
    tip_panel->show();
}

void Global::hide_tip_info() { tip_panel->hide(); }

void Global::show_award_info(const std::string& award_info, const std::string& award) {
    if (const Outfit* o = find_outfit_any_slot(cloth_list, award)) {
        eng::Sprite* pic = award_panel->picture();
        pic->texture = std::string(cloth_url_list(o->slot));
        pic->frame = o->index;
    }
    award_panel->set_text(award_info);
    award_panel->show();
}

void Global::hide_award_info() { award_panel->hide(); }

// ---- Tips and floating numbers ----

void Global::show_tips(const std::string& tips_text) { tips->show_tip(tips_text); }

void Global::initialize_pool() {
    // Filled once; a second call finds the pool full and adds nothing.
    while (static_cast<int>(notification_pool.size()) < pool_size) add_notification();
}

FloatingNumber* Global::add_notification() {
    FloatingNumber* n = notifications_->make_child<FloatingNumber>();
    notification_pool.push_back(n);
    return n;
}

FloatingNumber* Global::get_available_notification() {
    for (FloatingNumber* n : notification_pool)
        if (!n->visible && !n->is_queued_for_deletion()) return n;
    return add_notification();  // every one is in flight: the pool grows for good
}

void Global::show_noti(eng::Vec2 noti_position, const std::string& noti_text, eng::Color noti_color) {
    // The player may turn the battle's numbers off to see the pot better.
    if (fighting && !desktop_prefer.damage_numbers) return;
    FloatingNumber* n = get_available_notification();
    n->position = noti_position;
    n->visible = true;
    n->start(noti_text, noti_color);
}

// ---- Transitions ----

void Global::fg_in() { fade->play("in"); }
void Global::fg_out() { fade->play("out"); }
void Global::movie_in() { movie->play("in"); }
void Global::movie_out() { movie->play("out"); }
void Global::white_in() { white->play("in"); }

// ---- Recipe book ----

void Global::show_recipe() {
    recipe_book->show = true;
    recipe_book->refresh_list();
    cur_ui_page = "recipe";
}

void Global::hide_recipe() {
    eng::scheduler().paused = false;
    recipe_book->show = false;
    cur_ui_page = "";
}

// ---- Desktop options ----

void Global::apply_desktop_prefer() {
    eng::Engine* e = eng::current_engine();
    if (!e) return;
    e->set_window_scale(desktop_prefer.window_scale);
    e->set_fullscreen(desktop_prefer.fullscreen);
    e->pause_on_focus_loss = desktop_prefer.focus_pause;
}

}  // namespace ff
