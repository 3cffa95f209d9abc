#include "shell/practice_run.hpp"

#include "battle/practice_battle.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "shell/recipe_book.hpp"

namespace ff {

namespace {
constexpr double FADE_TO_BATTLE = 1.0;  // the curtain is closed by then
constexpr float PAD = 24;
}  // namespace

PracticeRun::PracticeRun(RecipeBook& book) : book_(book) {
    name = "practice_card";
    size = SIZE;
    position = (eng::SceneTree::VIEW_SIZE - SIZE) / 2;
    visible = false;
    set_rests_while_hidden(true);  // hidden, it has nothing to do
    auto* card = make_child<eng::Panel>({.name = "card", .size = SIZE, .mouse_filter = eng::MouseFilter::Pass});
    auto* title = eng::add_label(*card, "title", 24, {PAD, 16}, {SIZE.x - 2 * PAD, 36});
    title->text = "练习结果";
    result_ = eng::add_label(*card, "result", 18, {PAD, 60}, {SIZE.x - 2 * PAD, 96});
    result_->autowrap = true;
    ok_ = card->make_child<eng::Button>();
    ok_->name = "ok";
    ok_->size = {120, 44};
    ok_->position = {SIZE.x - PAD - 120, SIZE.y - PAD - 44};
    ok_->set_text("好的");
    connections_ += ok_->pressed.connect([this] { visible = false; });
    connections_ += book.practice_pressed.connect([this](const std::string& dish) { start(dish); });
}

std::unique_ptr<eng::Node> PracticeRun::clone_self() const { return std::make_unique<PracticeRun>(book_); }

std::string PracticeRun::result_text(const std::string& dish, double overcook_precent) {
    const int burnt = static_cast<int>(overcook_precent * 100);
    std::string text = "[" + dish + "]\n焦糊程度: " + std::to_string(burnt) + "%";
    text += burnt == 0 && overcook_precent <= 0 ? "  完美!" : "";
    return text + "\n练习不计入记录, 也不会存档";
}

void PracticeRun::start(const std::string& dish) {
    Global& g = global();
    const Dish* d = g.find_recipe(dish);
    if (running_ || g.in_game || !d || !RecipeBook::revealed(*d) || first_pot_for(dish).empty()) return;
    running_ = true;
    tasks.spawn(start_steps(dish));
}

eng::Task PracticeRun::start_steps(std::string dish) {
    Global& g = global();
    kept_ = {g.recipe, g.pass_record,  g.unlocked_upgrade, g.explore_difficulty, g.difficulty, g.skill_charge,
             g.sp,     g.vc_available, g.va_available,     g.settings_available, g.trainning};
    visible = false;
    g.hide_recipe();
    g.settings_available = g.vc_available = g.va_available = false;
    g.fg_in();
    co_await eng::wait(FADE_TO_BATTLE);
    for (Collectible& c : g.scp_list) c.num = 0;
    PracticeSetup setup;
    setup.dish = dish;
    setup.pot = first_pot_for(dish);
    prepare_practice(setup);
    // On a layer of its own, out of reach of the screen's camera.
    auto* layer = g.screen_holder().make_child<eng::CanvasLayer>();
    layer->name = "practice_layer";
    layer->layer = 10;
    layer_ = layer;
    make_practice_battle(false, {}, false, layer_);
    done_ = g.finish_cook.connect([this] { finish(); });
    g.fg_out();
}

void PracticeRun::finish() {
    Global& g = global();
    done_.disconnect();
    result_->text = result_text(g.cur_dish, g.overcook_precent);
    // At once: a battle left to the end of the frame would work on the state put back here.
    if (layer_) layer_->free();
    layer_ = nullptr;
    // Outside an expedition the run is whatever init makes of the profile.
    g.recipe = std::move(kept_.recipe);
    g.pass_record = std::move(kept_.pass_record);
    g.unlocked_upgrade = std::move(kept_.unlocked_upgrade);
    g.explore_difficulty = kept_.explore_difficulty;
    g.init();
    g.difficulty = kept_.difficulty;
    g.skill_charge = kept_.skill_charge;
    g.sp = kept_.sp;
    g.vc_available = kept_.vc_available;
    g.va_available = kept_.va_available;
    g.settings_available = kept_.settings_available;
    g.trainning = kept_.trainning;  // a newcomer's tutorial waits for her first expedition
    if (eng::Node* screen = g.screens().current()) screen->visible = true;
    g.show_recipe();
    visible = true;
    running_ = false;
}

void PracticeRun::process(double) {
    // The card belongs to the book's page: it goes when the book does.
    if (visible && !book_.show) visible = false;
}

}  // namespace ff
