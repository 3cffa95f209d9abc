/*
 * Scores the finished dish, books the results into Global and plays them back on a page with a
 * climbing construction bar. summary() does all the booking at once: score, construction points,
 * level, loot and coins. The bar then runs on the page's own copies (progress_cur,
 * progress_target, cur_level), which process() advances once unfreeze() has cleared frozen. The
 * static rule functions at the end read Global, and the loot draws take their chances from its
 * random generator. next_day() closes the page and passes control on through Global.
 */
#include "results/day_summary.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "catalog/dishes.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/palette.hpp"
#include "shell/slide.hpp"
#include "shell/star_row.hpp"
#include "shell/tag_row.hpp"

namespace ff {

namespace {
constexpr float PAD = 20;
constexpr float LOOT_ICON = 40, LOOT_STEP = 44;
constexpr float BAR_HEIGHT = 18;
constexpr float STAR_SCALE = 0.8f;  // five stars beside a value line
constexpr const char* FACE_SHEET = "art/results/customer_face.svg";

constexpr const char* VALUES_TIP =
    "各指标之和即为菜品基础分, "
    "难度了决定基础分上限\n\n[份量]影响结算获得的食材与金币的数量\n[营养]影响结算获得食材的品质\n"
    "[味道]影响满意度加成, 每1点味道提升1%最大满意度加成";
constexpr const char* BONUS_TIP =
    "关于[满意度加成]：\n每个满足的词条提供10%的满意度加成, 全部满足可额外获得20%的满意度加成\n\n关于[烹饪加成]：\n"
    "当烧糊度少于50%时, 烧糊度越少烹饪加成越高；\n当烧糊度大于50%时, 根据烧糊度失去烹饪加成, "
    "烧糊度达100%时最多令烹饪加成-90%";
constexpr const char* BAR_TIP = "根据菜品得分获得区域建设值\n区域建设值满后, 据点等级提升1级";

// Whole part toward zero. Sums such as 1.0 + 0.1 + 0.05 land a hair below the whole
// number they stand for; that hair must not cost the player a point.
int whole(double x) { return static_cast<int>(std::trunc(x + std::copysign(1e-9, x))); }

std::string num(int n) { return std::to_string(n); }

eng::Panel* add_box(eng::Node& parent, const char* name, eng::Vec2 at, eng::Vec2 box) {
    auto* p = parent.make_child<eng::Panel>({
        .name = name,
        .position = at,
        .size = box,
        .radius = 10,
        .fill = palette::CREAM,
        .outline_width = 2,
    });
    p->shadow_color.a = 0;
    return p;
}
}  // namespace

bool last_dish_has_kind(const Global& g, std::string_view kind) {
    // Guards the back() call below, which needs a non-empty list. A last dish that is not in the
    // recipe table also gives false.
    if (g.dish_list.empty()) return false;
    for (const Dish& d : g.recipe)
        if (d.key == g.dish_list.back()) return std::find(d.atk.begin(), d.atk.end(), kind) != d.atk.end();
    return false;
}

DaySummary::DaySummary() {
    eng::focus_navigator().add_page(
        *this, [this] { return show; }, [this]() -> eng::Control* { return next_; });
    name = "day_summary";
    size = PAGE_SIZE;
    position = HIDDEN;
    visible = false;
    build();
}

void DaySummary::build() {
    auto* page = make_child<eng::Panel>({.name = "page", .size = PAGE_SIZE});

    const float w = PAGE_SIZE.x - 2 * PAD;
    title_ = eng::add_label(*page, "title", 24, {PAD, 16}, {w, 34});

    score_ = eng::add_label(*page, "score", 48, {PAD, 50}, {220, 64});
    score_->color = palette::EMBER;
    face_ = page->make_child<eng::Sprite>({
        .name = "face",
        .texture = FACE_SHEET,
        .hframes = 2,
        .position = {PAGE_SIZE.x - PAD - 64, 50},
        .size = {64, 64},
        .centered = false,
    });

    tags_ = page->make_child<TagRow>();
    tags_->name = "tags";
    tags_->position = {PAD, 120};
    tags_->size = {w, 56};

    base_ = eng::add_label(*page, "base", 18, {PAD, 182}, {w / 2, 26});
    rate_ = eng::add_label(*page, "rate", 18, {PAD + w / 2, 182}, {w / 2, 26});
    rate_->align = eng::HAlign::Right;

    const float box_y = 214, box_h = 148, values_w = 204;
    values_box_ = add_box(*page, "values_box", {PAD, box_y}, {values_w, box_h});
    values_ = eng::add_label(*values_box_, "values", 18, {12, 8}, {72, box_h - 16});
    for (int i = 0; i < 3; ++i) {
        stars_[i] = values_box_->make_child<StarRow>();
        stars_[i]->name = "stars" + num(i);
        // Beside the lines of portion, nutrition and taste (every second line).
        stars_[i]->scale = {STAR_SCALE, STAR_SCALE};
        // Right-aligns the row 10 from the box's edge by subtracting the scaled width of five
        // stars: four spacings and one star. The rows sit at y 12, 64 and 116.
        stars_[i]->position = {values_w - 10 - STAR_SCALE * (4 * StarRow::SPACING + StarRow::STAR_SIZE), 12 + 52.f * i};
    }
    bonus_box_ = add_box(*page, "bonus_box", {PAD + values_w + 8, box_y}, {w - values_w - 8, box_h});
    bonus_ = eng::add_label(*bonus_box_, "bonus", 18, {12, 8}, {w - values_w - 32, box_h - 16});

    loot_label_ = eng::add_label(*page, "loot_label", 14, {PAD, 370}, {w, 22});
    loot_row_ = page->make_child<eng::Control>();
    loot_row_->name = "loot";
    // Centres the icons themselves, without the gap of 4 after the last column: (355 - 352 + 4) /
    // 2 = 3.5 beyond the padding.
    loot_row_->position = {PAD + (w - LOOT_COLUMNS * LOOT_STEP + (LOOT_STEP - LOOT_ICON)) / 2, 394};
    // Two rows of eight hold the largest haul: 15 drawn ingredients and the one extra of day 8.
    loot_row_->size = {LOOT_COLUMNS * LOOT_STEP, 2 * LOOT_STEP};
    loot_row_->mouse_filter = eng::MouseFilter::Ignore;
    // The template every loot icon is copied from: a rarity backdrop and the picture.
    auto* item = loot_row_->make_child<eng::Control>();
    // Stays as child 0 of the row. show_loot() clones it and finds its parts by the names "back"
    // and "icon", so those names must not change alone.
    item->name = "item";
    item->visible = false;
    item->size = {LOOT_ICON, LOOT_ICON};
    item->make_child<eng::Shape>({
        .name = "back",
        .kind = eng::Shape::Kind::RoundedRect,
        .size = {LOOT_ICON, LOOT_ICON},
        .radius = 8,
        .outline_width = 2,
    });
    item->make_child<eng::Sprite>({
        .name = "icon",
        .hframes = icon_sheet_columns,
        .vframes = icon_sheet_rows,
        .position = {LOOT_ICON / 2, LOOT_ICON / 2},
        .size = {LOOT_ICON - 4, LOOT_ICON - 4},
    });

    const float bar_y = 494;
    level_ = eng::add_label(*page, "level", 18, {PAD, bar_y - 4}, {100, 26});
    bar_area_ = page->make_child<eng::Control>();
    bar_area_->name = "bar";
    bar_area_->position = {PAD + 100, bar_y};
    bar_area_->size = {BAR_WIDTH, BAR_HEIGHT};
    bar_area_->make_child<eng::Shape>({
        .name = "trough",
        .kind = eng::Shape::Kind::RoundedRect,
        .size = {BAR_WIDTH, BAR_HEIGHT},
        .radius = BAR_HEIGHT / 2,
        .fill = palette::INNER_LINE,
    });
    // The growing layer under the old one, so the day's gain shows in its own colour.
    for (auto [layer, layer_name, colour] :
         {std::tuple{&bar_grow_, "grow", 0xE8B44Cu}, std::tuple{&bar_old_, "old", 0x2F8C8Cu}}) {
        *layer = bar_area_->make_child<eng::Shape>({
            .name = layer_name,
            .kind = eng::Shape::Kind::RoundedRect,
            .size = {0, BAR_HEIGHT},
            .radius = BAR_HEIGHT / 2,
            .fill = eng::Color::rgb(colour),
        });
    }
    // Made after both layers, so the outline is drawn over their ends.
    bar_area_->make_child<eng::Shape>({
        .name = "rim",
        .kind = eng::Shape::Kind::RoundedRect,
        .size = {BAR_WIDTH, BAR_HEIGHT},
        .radius = BAR_HEIGHT / 2,
        .filled = false,
        .outline_width = 2,
    });
    number_ = eng::add_label(*page, "number", 14, {PAD + 100, bar_y + BAR_HEIGHT + 2}, {BAR_WIDTH, 20});
    number_->align = eng::HAlign::Center;
    // Its own line between the bar's count and the button, so the coins' unit fits.
    construct_ = eng::add_label(*page, "construct", 14, {PAD, 534}, {w, 22});

    next_ = page->make_child<eng::Button>();
    next_->name = "next_day";
    next_->size = {140, 40};
    next_->position = {PAGE_SIZE.x - PAD - 140, PAGE_SIZE.y - 8 - 40};
    next_->set_text("下一天");
    // Nothing can be handed over before a summary has run; summary() enables the button and
    // next_day() disables it again.
    next_->disabled = true;
    connections_ += next_->pressed.connect([this] { next_day(); });

    connect_tip(*values_box_, VALUES_TIP, connections_);
    connect_tip(*bonus_box_, BONUS_TIP, connections_);
    connect_tip(*bar_area_, BAR_TIP, connections_);
}

// Every call adds its score, points, coins and loot to Global again, so call it once per finished
// dish, after the dish's values and bonuses are set.
void DaySummary::summary() {
    Global& g = global();
    show = true;
    frozen = true;
    next_->disabled = false;

    // The sum of the three values is capped by difficulty: 60 at difficulty 1 counts as 50. With a
    // require bonus of 0.3 and a cooking bonus of 0.2 the rate is 1.5, the score 75 and the rate
    // label shows +50%.
    const int base = std::min(g.hunger + g.health + g.san, 50 * g.difficulty);
    const double rate = 1.0 + g.require_bonus + g.cooking_bonus;
    const int score = whole(base * rate);
    g.total_score += score;
    // Stays a fraction, so small factors add up over the days; the labels cut it to a whole number
    // just for display.
    gained = score * construction_factor();

    title_->text = "第" + num(g.day) + "天 烹饪完毕!";
    score_->text = num(score);
    tags_->show_result();
    face_->frame = g.require_percent < 1.0 ? 0 : 1;
    base_->text = "菜品基础分 " + num(base);
    const int q = whole(rate * 100 - 100);
    // A negative number brings its own minus sign, so a plus is added only from zero up.
    rate_->text = (q >= 0 ? "倍率 +" : "倍率 ") + num(q) + "%";
    values_->text = "份量 " + num(g.hunger) + "\n  +\n营养 " + num(g.health) + "\n  +\n味道 " + num(g.san);
    stars_[0]->set_num(g.hunger);
    stars_[1]->set_num(g.health);
    stars_[2]->set_num(g.san);
    const int cooking = whole(g.cooking_bonus * 100);
    bonus_->text = "满意度加成:\n+" + num(whole(g.require_bonus * 100)) + "%" +
                   (g.cooking_bonus >= 0 ? "\n\n烹饪加成:\n+" : "\n\n烹饪加成:\n") + num(cooking) + "%";

    // The bar starts where the old total stood within its level and climbs to the new one.
    const int old_level = g.explore_level;
    const double after = g.explore_score + gained;
    // Must be read before explore_score is overwritten below. Both progress values count from the
    // start of the old level, so the target may lie beyond that level's threshold; process() takes
    // the surplus over into the next levels.
    progress_cur = g.explore_score - Global::level_points(old_level);
    progress_target = after - Global::level_points(old_level);
    cur_level = old_level;
    set_bar(progress_cur / Global::level_threshold(old_level));
    // set_bar() sizes the growing layer alone. Copying its width here marks the old total, and
    // what later shows beyond it is the day's gain.
    bar_old_->size.x = bar_grow_->size.x;
    renew_bar_number();
    g.explore_level = old_level + calculate_level(old_level, after);
    g.explore_score = after;

    // Drawn before the stock is raised further down, so all draws of one summary are weighted by
    // the stock the player had before it.
    loot = get_loot();
    if (g.day == 8)
        if (std::string boss = boss_loot(g.dish_list); !boss.empty()) loot.push_back(std::move(boss));
    // One coin for each piece of loot, the day-8 extra included, and 10 more for an expensive
    // dish: 15 pieces and that bonus give 25.
    coins = static_cast<int>(loot.size()) + (last_dish_has_kind(g, "expensive") ? 10 : 0);
    g.money += coins;
    show_loot();
    for (const std::string& key : loot) ++g.res_num[key];

    loot_label_->text = "本餐后, 据点产出了以下的食材";
    construct_->text = "并使区域建设值+" + num(whole(gained)) + ", 带回来了 " + num(coins) + " 金币";
    level_->text = "据点等级" + num(old_level);

    tasks.cancel_all();  // a summary started again begins its own half second
    tasks.spawn(unfreeze());
}

// Holds the bar still for the delay: process() returns early while frozen is set. It runs in the
// page's own task list, where summary() can cancel it.
eng::Task DaySummary::unfreeze() {
    co_await eng::wait(UNFREEZE_DELAY);
    frozen = false;
    // The coins clink in as the bar starts to climb.
    Global& g = global();
    g.play_sound("coin");
    g.show_noti(construct_->global_position() + eng::Vec2{construct_->size.x - 40, -8}, "+" + num(coins),
                palette::GOLD);
}

void DaySummary::next_day() {
    show = false;
    // Disabled before the signal goes out, so a second press during the slide cannot start another
    // day.
    next_->disabled = true;
    global().emit_next_day();
}

void DaySummary::show_loot() {
    // These connections belong to the icons about to be removed, so they go first. They are kept
    // apart from connections_, whose tips last as long as the page.
    loot_connections_.clear();
    loot_row_->clear_children(1);
    const Node* item = loot_row_->child(0);
    int i = 0;
    for (const std::string& key : loot) {
        const Ingredient* res = nullptr;
        for (const Ingredient& r : global().res_list)
            if (r.key == key) res = &r;
        // A key without a table entry takes no cell, because i moves on only after an icon is
        // placed.
        if (!res) continue;
        auto* copy = static_cast<eng::Control*>(loot_row_->add_child(item->clone()));
        copy->visible = true;
        copy->name = key;
        // Pictures alone do not say which ingredient came; hovering names it.
        connect_tip(*copy, key, loot_connections_);
        // Fills row by row: i = 9 gives column 1 of row 1, at {44, 44}.
        copy->position = {float(i % LOOT_COLUMNS) * LOOT_STEP, float(i / LOOT_COLUMNS) * LOOT_STEP};
        copy->find_as<eng::Shape>("back")->fill = level_color(res->level).lightened(0.35f);
        auto* icon = copy->find_as<eng::Sprite>("icon");
        icon->texture = std::string(url_list(res->category));
        icon->frame = res->index;
        ++i;
    }
}

// Starts after the template. The pointers are good until the next show_loot(), which replaces the
// icons.
std::vector<eng::Sprite*> DaySummary::loot_icons() const {
    std::vector<eng::Sprite*> out;
    for (size_t i = 1; i < loot_row_->child_count(); ++i)
        if (auto* icon = loot_row_->child(i)->find_as<eng::Sprite>("icon")) out.push_back(icon);
    return out;
}

void DaySummary::set_bar(double width_share) {
    // The clamp keeps the layer inside the trough, even when the share passes 1 or falls below 0.
    bar_grow_->size.x = static_cast<float>(BAR_WIDTH * std::clamp(width_share, 0.0, 1.0));
}

void DaySummary::renew_bar_number() {
    number_->text = num(whole(progress_cur)) + "/" + num(Global::level_threshold(cur_level));
}

void DaySummary::process(double dt) {
    position = slide_toward(position, show ? SHOWN : HIDDEN, dt);
    // Follows the position, so the page stays drawn while it slides out and vanishes past x 1150.
    visible = position.x <= HIDE_X;
    if (frozen) return;

    int threshold = Global::level_threshold(cur_level);
    // The bar closes five times the remaining gap per second, but moves at least 15 points per
    // second, which takes over once the gap is under 3. A gap of 40 with dt 0.1 moves 20 points.
    // The min stops it exactly on the target.
    if (progress_cur < progress_target)
        progress_cur =
            std::min(progress_target, progress_cur + std::max(5 * (progress_target - progress_cur) * dt, 15 * dt));
    else progress_cur = progress_target;
    // Climbs at most one level per frame. With a threshold of 100 and a target of 130, reaching
    // 100 restarts the bar at 0 with a target of 30. The target gives up exactly one threshold, so
    // points overshot in this frame are not lost, just climbed again.
    if (progress_cur >= threshold) {
        ++cur_level;
        progress_target -= threshold;
        progress_cur = 0;
        threshold = Global::level_threshold(cur_level);
        level_->text = "据点等级" + num(cur_level);
        // The old total lay in a lower level, so everything shown from here on is the day's gain.
        bar_old_->size.x = 0;
    }
    // Uses the threshold renewed above, so the bar and its number switch to the new level in the
    // same frame.
    set_bar(progress_cur / threshold);
    renew_bar_number();
}

// ---- Rules ----

int DaySummary::calculate_level(int k, double after) {
    // Counts the levels without touching Global. Reaching a threshold exactly already climbs, as
    // in process(), so the bar ends on the level booked here. The loop relies on later levels
    // starting at higher totals.
    int levels = 0;
    // The recursion of the rule, unrolled: each level paid for climbs one more.
    while (after - Global::level_points(k) >= Global::level_threshold(k)) {
        ++levels;
        ++k;
    }
    return levels;
}

double DaySummary::construction_factor() {
    const Global& g = global();
    // Cook level 1 gives a factor of 1.0. The bonuses below are added to it and not multiplied
    // with each other: level 2 with a healthy dish gives 1.1 + 0.2 = 1.3.
    double f = 0.9 + 0.1 * g.cook_level;
    const bool cool = g.overcook_precent <= 0.5;
    if (int badge = g.scp_count("珀可徽章"); badge > 0 && g.require_percent >= 1) {
        f += 0.15;
        // Integer division grants 0.01 for every full five beyond 90: 94 badges add nothing here,
        // 97 add 0.01.
        if (badge > 90) f += 0.01 * ((badge - 90) / 5);
    }
    if (cool && g.scp_count("7209™小团扇") > 0) f += 0.05;
    if (cool && g.scp_count("柯洛™晶砾电扇") > 0) f += 0.1;
    if (cool && g.scp_count("霆岳开拓者™抽油烟机") > 0) f += 0.25;
    // Grows with each one owned and has no cap, unlike the flat bonuses above, which ask for at
    // least one.
    f += 0.05 * g.scp_count("恼人牙兽");
    if (g.explore_difficulty == 0) f += 0.5;
    if (last_dish_has_kind(g, "healthy")) f += 0.2;
    return f;
}

std::vector<std::string> DaySummary::get_loot() {
    const Global& g = global();
    const int n = std::clamp(g.hunger * 5, 0, 100);
    const double r = std::clamp(g.health * 5, 0, 100);
    // Three pieces at least and 15 at most, in whole numbers: hunger 7 gives n = 35, 12 * 35 / 100
    // = 4, so 7 pieces. From hunger 20 on the count no longer rises.
    const int items = 3 + 12 * n / 100;
    const auto level_weights = calculate_level_probabilities(r);

    std::vector<std::string> out;
    for (int i = 0; i < items; ++i) {
        const int level = select_level_by_probability(level_weights);
        std::vector<std::string> keys;
        for (const Ingredient& res : g.res_list)
            if (res.level == level && !res.locked) keys.push_back(res.key);
        // A rarity with nothing unlocked gives nothing rather than a key from elsewhere.
        if (keys.empty()) continue;
        // The index is valid because keys is not empty here; select_weighted_random() would return
        // 0 for an empty list too.
        out.push_back(keys[select_weighted_random(get_weighted_items(keys))]);
    }
    return out;
}

std::array<double, 4> DaySummary::calculate_level_probabilities(double r) {
    constexpr std::array<double, 4> at0{90, 10, 0, 0}, at100{10, 55, 25, 10};
    const double t = std::clamp(r, 0.0, 100.0) / 100;
    std::array<double, 4> w{};
    // Blends the two ends linearly: r = 50 gives 50, 32.5, 12.5 and 5. Both ends sum to 100, so
    // every blend does as well; keep that when changing them if the weights are to read as
    // percentages.
    for (size_t i = 0; i < w.size(); ++i) w[i] = at0[i] + (at100[i] - at0[i]) * t;
    return w;
}

int DaySummary::select_level_by_probability(const std::array<double, 4>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    // Picks the first level whose running sum reaches a random share of the total. With weights
    // 90, 10, 0, 0, a draw of 60 gives level 0 and 95 gives level 1. A later level of weight 0
    // does not raise the sum, so the loop never stops on it.
    const double x = total * global().randf();
    double sum = 0;
    for (int level = 0; level < 4; ++level) {
        sum += weights[level];
        if (sum >= x) return level;
    }
    return 3;
}

std::vector<double> DaySummary::get_weighted_items(const std::vector<std::string>& keys) {
    std::vector<double> w;
    w.reserve(keys.size());
    // Favours what is scarce: a stock of 0 weighs 20, 5 weighs 10 and 9 weighs 2. The floor of 1
    // keeps well-stocked ingredients in the draw from 10 pieces on.
    for (const std::string& key : keys) w.push_back(std::max(1, 10 + (5 - get_item_count(key)) * 2));
    return w;
}

size_t DaySummary::select_weighted_random(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    const double x = total * global().randf();
    double sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= x) return i;
    }
    // Also the answer for an empty list, so the caller must check for that before indexing with
    // it.
    return 0;
}

int DaySummary::get_item_count(const std::string& key) {
    const auto& stock = global().res_num;
    // Looks the key up with find, so that asking for a count does not add an entry to the stock.
    auto it = stock.find(key);
    return it == stock.end() ? 0 : it->second;
}

std::string DaySummary::boss_loot(const std::vector<std::string>& dish_list) {
    const Global& g = global();
    std::map<std::string, int> per_type;
    std::vector<std::string> types;  // one per known dish, in order
    for (const std::string& key : dish_list)
        for (const Dish& d : g.recipe)
            if (d.key == key) {
                ++per_type[d.type];
                types.push_back(d.type);
                // Each finished dish counts once, under the first recipe with its key; keys
                // without a recipe are left out.
                break;
            }
    std::vector<std::string> candidates;
    for (const std::string& type : types) {
        if (per_type[type] < 3) continue;
        // Adds one candidate per dish, not per type, so a type cooked more often is likelier: with
        // three dishes of one type and four of another the chances are 3/7 and 4/7.
        candidates.push_back(type == "碟" ? "血钻枝" : type == "盘" ? "渊拟种" : "■■■");
    }
    // Has to come before the draw, whose upper bound would be -1 for an empty list. summary() adds
    // nothing for the empty result.
    if (candidates.empty()) return "";
    return candidates[static_cast<size_t>(g.rng.randi_range(0, int64_t(candidates.size()) - 1))];
}

}  // namespace ff
