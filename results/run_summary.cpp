/*
 * Builds the end page once in the constructor, hidden, then refills it on each call to
 * end_summary(). That call scales the score, picks the ending's look, fills the dish and
 * collectible lists, pays crystals, grants medals, records a pass and saves, so the order of its
 * steps matters: later ones read totals, end_ and cur_story set by earlier ones. The three grids
 * share one scheme, a hidden first child that is cloned for each entry. The medal list is filled
 * last and stacks all the lists. The continue button unlocks after a delay and leads to replay().
 */
#include "results/run_summary.hpp"

#include <algorithm>

#include "catalog/dishes.hpp"
#include "catalog/medals.hpp"
#include "core/global.hpp"
#include "engine/render/text.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/collectible_icon.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
constexpr const char* GIVE_UP = "外勤中断";
constexpr const char* CLEAR = "圆满收队";
constexpr const char* WONDER = "荒地奇遇";

constexpr eng::Vec2 VIEW = eng::SceneTree::VIEW_SIZE;
constexpr eng::Vec2 CARD_AT{40, 24}, CARD{1072, 600};
constexpr float PAD = 24, LEFT_W = 400;
constexpr float RIGHT_X = PAD + LEFT_W + PAD;
// 1072 - 448 - 24 = 600, exactly six dish cells of 100. Collectibles need 11 × 50 = 550 and medals
// 10 × 50 = 500, so a wider cell or another column must be checked against this width.
constexpr float RIGHT_W = CARD.x - RIGHT_X - PAD;
constexpr float HEADING_H = 30;
constexpr eng::Vec2 BUTTON{200, 52};
constexpr float BOWL_SIZE = 92;
constexpr float MEDAL_CELL = 50;
constexpr int MEDAL_COLUMNS = 10;
// Shrinks or grows a CollectibleIcon from its own size to one grid cell.
constexpr float SCP_SCALE = RunSummary::SCP_CELL / CollectibleIcon::SIZE;
constexpr const char* CRYSTAL_PICTURE = "art/ending/crystal.svg";
// Kept apart from the spaces so that pay_crystals() can measure where the gap for the icon begins.
constexpr const char* CRYSTAL_LEAD = "获得 [嵌晶石";
constexpr const char* CRYSTAL_ROOM = "     ";

// The key is compared with the string given to end_summary(), the tint colours the card, and the
// line is appended to the strategy text, which is why each one starts with a newline.
struct Ending {
    const char* key;
    uint32_t tint;
    const char* picture;
    const char* line;
};
// In the order of the title pictures.
constexpr std::array<Ending, 3> ENDINGS{{
    {GIVE_UP, 0xFF8080FF, "art/ending/give_up.svg",
     "\n由于对据点的建设不足, 拓荒小队无法应对即将到来的天灾, 干员们只能提前返回了"},
    {CLEAR, 0xEEFFE6FF, "art/ending/clear.svg",
     "\n通过对据点的不断建设, 小队因地制宜准备了多套应对天灾的方案, 最终圆满完成了任务"},
    {WONDER, 0xBB99FFFF, "art/ending/wonder.svg",
     "\n这片大地最不缺少的就是奇闻轶事, 通过这次的外勤任务, 小队的大家深深认识到了这点"},
}};

// The inner outfit an ending gives when it is reached wearing nothing.
const char* outfit_of(const std::string& end) {
    if (end == GIVE_UP) return "拥抱自然";
    if (end == WONDER) return "真空";
    // A clear lands here, and so does any key not tested above.
    return "最终防线";
}

// Badges whose stack count earns a medal at the end of a finished expedition.
struct BadgeMedal {
    // Both names are lookup keys: the badge for scp_count(), the medal for unlock_award() and then
    // find_medal(), so a new row needs matching entries in both catalogues.
    const char* badge;
    // Inclusive: exactly this many stacks already earns the medal.
    int stacks;
    const char* medal;
};
constexpr std::array<BadgeMedal, 7> BADGE_MEDALS{{
    {"珀可徽章", 100, "珀可奖章"},
    {"禾蔓徽章", 100, "禾蔓奖章"},
    {"岚盏徽章", 100, "岚盏奖章"},
    {"枞徽章", 600, "枞奖章"},
    {"洛维塔徽章", 200, "洛维塔奖章"},
    {"博士徽章", 100, "博士奖章"},
    {"弥途徽章", 100, "弥途奖章"},
}};
// Dishes that earn a medal when cooked in an expedition ending in a wonder.
constexpr std::array<std::pair<const char*, const char*>, 3> DISH_MEDALS{{
    {"大群之殇", "平凡喜乐奖章"},
    {"■米■■粥", "深处一瞥奖章"},
    {"涌动之餐", "再起新篇奖章"},
}};
// Compared with the number of level 1 dishes that show_dishes() counts.
constexpr int CHEAP_DISHES = 8;
constexpr int PERFECT_DAYS = 9;

std::string num(int n) { return std::to_string(n); }

// Tracks find their nodes by name, so "dim", "card" and "card/title_box" must match the names
// given in build(). The card rises 40 units in half a second and is fully opaque by 0.35 s, while
// the title starts growing at 0.15 s and settles last, at 0.6 s.
eng::Animation fade_in() {
    eng::Animation a;
    a.length = 0.6;
    auto& pos = a.add(eng::Track::position("card"));
    pos.ease_out = true;
    pos.key(0, CARD_AT + eng::Vec2{0, 40}).key(0.5, CARD_AT);
    a.add(eng::Track::modulate("card")).key(0, eng::Color(1, 1, 1, 0)).key(0.35, eng::Color(1, 1, 1, 1));
    a.add(eng::Track::modulate("dim")).key(0, eng::Color(1, 1, 1, 0)).key(0.3, eng::Color(1, 1, 1, 1));
    auto& title = a.add(eng::Track::scale("card/title_box"));
    title.ease_out = true;
    title.key(0.15, eng::Vec2{0.85f, 0.85f}).key(0.6, eng::Vec2{1, 1});
    return a;
}
}  // namespace

RunSummary::RunSummary() {
    // The lambdas read visible and button_ when they are called, so the page can be registered
    // before build() has made the button.
    eng::focus_navigator().add_page(
        *this, [this] { return visible; }, [this]() -> eng::Control* { return button_; });
    name = "end_summary";
    size = VIEW;  // takes every click meant for the camp below
    visible = false;
    build();
}

// Makes every fixed node once and keeps plain pointers to those that are refilled later. Texts,
// list heights and the crystal icon's position stay unset here, because they depend on the
// expedition.
void RunSummary::build() {
    make_child<eng::Shape>({.name = "dim", .size = VIEW, .fill = eng::Color(0, 0, 0, 0.45f)});

    card_ = make_child<eng::Panel>({
        .name = "card",
        .position = CARD_AT,
        .size = CARD,
        .mouse_filter = eng::MouseFilter::Ignore,
    });

    // The title picture of the ending, with its name over the ribbon.
    auto* title_box = card_->make_child<eng::Control>();
    title_box->name = "title_box";
    title_box->mouse_filter = eng::MouseFilter::Ignore;
    // The origin is the middle of the left column, x = 24 + 200 = 224. The title label therefore
    // starts at -200 to span the same 400 units.
    title_box->position = {PAD + LEFT_W / 2, PAD + 70};
    for (size_t i = 0; i < ENDINGS.size(); ++i) {
        auto* pic = title_box->make_child<eng::Sprite>({
            .name = std::string("title") + num(static_cast<int>(i)),
            .texture = ENDINGS[i].picture,
            .size = {LEFT_W, 140},
            .visible = false,
        });
        // Slot i must hold the picture of ENDINGS[i], since end_summary() uses an entry's place in
        // the table as the index here.
        titles_[i] = pic;
    }
    title_ = title_box->make_child<eng::Label>({
        .name = "title",
        .font_size = 36,
        .color = palette::CREAM,
        .outline = 2,
        .position = {-LEFT_W / 2, 6},
        .size = {LEFT_W, 52},
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });

    auto* text_box = card_->make_child<eng::Panel>({
        .name = "text_box",
        .position = {PAD, PAD + 156},
        .size = {LEFT_W, 196},
        .radius = 10,
        .fill = palette::CREAM,
        .outline_width = 2,
    });
    text_box->shadow_color.a = 0;
    text_ = eng::add_label(*text_box, "text", 18, {14, 12}, {LEFT_W - 28, 172});
    text_->autowrap = true;

    score_ = eng::add_label(*card_, "score", 36, {PAD, PAD + 364}, {LEFT_W, 52});
    score_->color = eng::Color::rgb(0x9E3A22);  // a deep ember that reads on all three tints

    crystal_ = eng::add_label(*card_, "crystal", 24, {PAD, PAD + 424}, {LEFT_W, 36});
    // Gets no position yet: pay_crystals() places it once the text around it can be measured.
    crystal_icon_ = crystal_->make_child<eng::Sprite>({.name = "icon", .texture = CRYSTAL_PICTURE, .size = {30, 30}});
    detail_ = eng::add_label(*card_, "detail", 18, {PAD + 12, PAD + 462}, {LEFT_W - 12, 84});
    detail_->color = eng::Color::rgb(0x5A4A40);

    // The two lists scroll together when a long expedition fills them.
    lists_ = card_->make_child<eng::ScrollContainer>();
    lists_->name = "lists";
    lists_->position = {RIGHT_X, PAD};
    // 600 - 48 - 52 - 16 = 484, so the lists end at y = 508, 16 units above the button's top edge
    // at 524.
    lists_->size = {RIGHT_W, CARD.y - 2 * PAD - BUTTON.y - 16};
    lists_content_ = lists_->make_child<eng::Control>();
    lists_content_->name = "content";
    lists_content_->mouse_filter = eng::MouseFilter::Pass;
    lists_content_->size = lists_->size;

    // The headings and grids all start at y = 0; layout_grids() stacks them when their heights are
    // known.
    dish_heading_ = eng::add_label(*lists_content_, "dish_heading", 24, {0, 0}, {RIGHT_W, HEADING_H});
    dish_grid_ = lists_content_->make_child<eng::Control>();
    dish_grid_->name = "dish_list";
    dish_grid_->mouse_filter = eng::MouseFilter::Pass;
    dish_grid_->size = {DISH_COLUMNS * DISH_CELL, GRID_PAD};
    // Template: the bowl frame with the dish picture in it.
    auto* dish = dish_grid_->make_child<eng::Control>();
    dish->name = "dish";
    // Stays hidden as child 0 of the grid. show_dishes() clears from index 1 and clones this node,
    // so nothing may be inserted before it.
    dish->visible = false;
    dish->mouse_filter = eng::MouseFilter::Pass;
    dish->size = {DISH_CELL, DISH_CELL};
    auto* bowl = dish->make_child<eng::Sprite>({
        .name = "bowl",
        .texture = "art/dishes/cookware.svg",
        .hframes = 3,
        .vframes = 3,
        .position = {DISH_CELL / 2, DISH_CELL / 2},
        .size = {BOWL_SIZE, BOWL_SIZE},
    });
    bowl->make_child<eng::Sprite>({
        .name = "picture",
        .hframes = icon_sheet_columns,
        .vframes = icon_sheet_rows,
        .size = {BOWL_SIZE, BOWL_SIZE},
    });

    scp_heading_ = eng::add_label(*lists_content_, "scp_heading", 24, {0, 0}, {RIGHT_W, HEADING_H});
    scp_grid_ = lists_content_->make_child<eng::Control>();
    scp_grid_->name = "scp_list";
    scp_grid_->mouse_filter = eng::MouseFilter::Pass;
    scp_grid_->size = {SCP_COLUMNS * SCP_CELL, GRID_PAD};
    auto* icon = scp_grid_->make_child<CollectibleIcon>();
    icon->name = "scp";
    icon->visible = false;
    icon->scale = {SCP_SCALE, SCP_SCALE};

    // The medals new to the profile, so a player knows a prize waits at home.
    medal_heading_ = eng::add_label(*lists_content_, "medal_heading", 24, {0, 0}, {RIGHT_W, HEADING_H});
    medal_row_ = lists_content_->make_child<eng::Control>();
    medal_row_->name = "medal_list";
    medal_row_->mouse_filter = eng::MouseFilter::Pass;
    // Height 0 rather than GRID_PAD: an empty medal row takes no space.
    medal_row_->size = {MEDAL_COLUMNS * MEDAL_CELL, 0};
    auto* medal = medal_row_->make_child<eng::Control>();
    medal->name = "medal";
    medal->visible = false;
    medal->size = {MEDAL_CELL, MEDAL_CELL};
    medal->make_child<eng::Sprite>({
        .name = "icon",
        .texture = std::string(medal_sheet_url),
        .hframes = medal_sheet_columns,
        .vframes = medal_sheet_rows,
        .position = {MEDAL_CELL / 2, MEDAL_CELL / 2},
        .size = {MEDAL_CELL - 4, MEDAL_CELL - 4},
    });

    button_ = card_->make_child<eng::Button>();
    button_->name = "button";
    button_->size = BUTTON;
    button_->position = CARD - BUTTON - eng::Vec2{PAD, PAD};
    button_->set_text("继续");
    // Unlocked only by the delayed task in end_summary().
    button_->disabled = true;
    connections_ += button_->pressed.connect([this] { retry(); });

    anim_ = make_child<eng::AnimationPlayer>();
    anim_->name = "anim";
    anim_->add_animation("in", fade_in());
}

// ---- Rules ----

int RunSummary::final_score(int total, int explore_difficulty) {
    // In tenths, so 1.1 and 1.2 cost no point to rounding.
    return total * (10 + explore_difficulty) / 10;
}

// Grows with difficulty: at difficulty 2 a clear gives 10 + 60 = 70 and a wonder 20 + 100 = 120.
// Any other key gives 0, which makes pay_crystals() drop the bonus line.
int RunSummary::clear_bonus(const std::string& end, int explore_difficulty) {
    if (end == CLEAR) return 10 + 30 * explore_difficulty;
    if (end == WONDER) return 20 + 50 * explore_difficulty;
    return 0;
}

// Rounds the row count up in integers: 6 dishes give 5 / 6 + 1 = 1 row and 110 units, 7 give 6 / 6
// + 1 = 2 rows and 210.
float RunSummary::dish_list_height(int n) {
    return n > 0 ? GRID_PAD + DISH_CELL * float((n - 1) / DISH_COLUMNS + 1) : GRID_PAD;
}

// The same rounding with eleven columns: 11 kinds need 60 units, 12 need 110.
float RunSummary::scp_list_height(int k) {
    return k > 0 ? GRID_PAD + SCP_CELL * float((k - 1) / SCP_COLUMNS + 1) : GRID_PAD;
}

// Only reads the state and leaves unlocking to grant_medals(). The push order is the order in
// which medals are granted and shown. Day medals add up, so day 7 earns the first two.
std::vector<std::string> RunSummary::earned_medals(const Global& g, const std::string& end, int cheap_dishes) {
    std::vector<std::string> out;
    for (auto [days, medal] : {std::pair{4, "拓荒奖章Ⅰ"}, std::pair{7, "拓荒奖章Ⅱ"}, std::pair{10, "拓荒奖章Ⅲ"}})
        if (g.day >= days) out.emplace_back(medal);
    // An expedition given up keeps its day medals and nothing below this line.
    if (end == GIVE_UP) return out;
    // The name is built from the strategy, so each style needs a medal whose key is the style
    // followed by this suffix.
    out.push_back(g.style + "奖章");
    if (cheap_dishes >= CHEAP_DISHES) out.emplace_back("成本控制奖章");
    for (const BadgeMedal& b : BADGE_MEDALS)
        if (g.scp_count(b.badge) >= b.stacks) out.emplace_back(b.medal);
    // Each dish is searched for once, so cooking it several times still adds its medal a single
    // time.
    if (end == WONDER)
        for (auto [dish, medal] : DISH_MEDALS)
            if (std::find(g.dish_list.begin(), g.dish_list.end(), dish) != g.dish_list.end()) out.emplace_back(medal);
    if (g.require_perfect_time >= PERFECT_DAYS) out.emplace_back("服务奖章Ⅰ");
    return out;
}

// ---- The summary ----

void RunSummary::end_summary(const std::string& end) {
    Global& g = global();
    // Stored before anything else because outfit_case(), pay_crystals() and grant_medals() read
    // the ending from here, not from a parameter.
    end_ = end;
    // An earlier summary may have left another picture showing.
    for (auto* t : titles_) t->visible = false;

    std::string t = "您遵循策略 [" + g.style + "] 踏上了荒地" + "\n并在[难度" + num(g.explore_difficulty) +
                    "]下坚持了 " + num(g.day) + " 天";
    // Overwrites the stored total, so this must run once per expedition and before the crystals
    // and the pass record use it. At difficulty 1 a total of 155 becomes 155 × 11 / 10 = 170.
    g.total_score = final_score(g.total_score, g.explore_difficulty);
    // Has to come before pay_crystals(), which leaves cur_story alone once the outfit chapter is
    // set.
    if (auto it = g.player_wearing.find("body"); it != g.player_wearing.end() && it->second == "光溜溜") outfit_case(g);

    const auto ending = std::find_if(ENDINGS.begin(), ENDINGS.end(), [&](const Ending& e) { return end == e.key; });
    // An unknown key takes the look of the first entry. It must stay a reference into the table,
    // because the next line gets the picture's index by subtracting addresses.
    const Ending& e = ending == ENDINGS.end() ? ENDINGS[0] : *ending;
    titles_[static_cast<size_t>(&e - ENDINGS.data())]->visible = true;
    title_->text = end;
    t += e.line;
    card_->self_modulate = eng::Color::hex(e.tint);
    text_->text = t;
    score_->text = "最终得分 " + num(g.total_score);

    // Filling the dish list also counts the cheap dishes, which grant_medals() needs below.
    const int cheap = show_dishes(g);
    show_collectibles(g);
    crystals = pay_crystals(g);
    anim_->play("in");
    grant_medals(g, cheap);
    // A give-up never enters the strategy records.
    if (end != GIVE_UP) g.pass_record.record_pass(g.style, end, g.explore_difficulty, g.total_score);
    // Written now: quitting on this page must not lose the crystals, medals and records.
    g.save();

    visible = true;
    button_->disabled = true;
    // Drops a delay still running from an earlier opening, which would otherwise unlock the button
    // too soon.
    tasks.cancel_all();
    // The page is passed as a parameter, not captured: a coroutine copies its parameters into its
    // frame, while captures would die with this temporary lambda at the first wait.
    tasks.spawn([](RunSummary* self) -> eng::Task {
        co_await eng::wait(BUTTON_DELAY);
        self->button_->disabled = false;
    }(this));
}

// Picks the outfit chapter and hands over two garments, one fixed and one chosen by the ending.
// The change of clothes is emitted only when grant_cloth() returns true.
void RunSummary::outfit_case(Global& g) {
    g.cur_story = OUTFIT_STORY;
    if (g.grant_cloth("新装")) g.emit_change_clothes("body", "新装");
    const std::string inner = outfit_of(end_);
    if (g.grant_cloth(inner)) g.emit_change_clothes("inner", inner);
}

// Rebuilds the grid from the template and returns how many of the dishes shown are level 1.
int RunSummary::show_dishes(const Global& g) {
    // Cut before the entries they belong to are removed.
    dish_connections_.clear();
    dish_grid_->clear_children(1);
    const eng::Node* tmpl = dish_grid_->child(0);
    int n = 0, cheap = 0;
    for (const std::string& key : g.dish_list) {
        const Dish* d = find_dish(key);
        // An unknown key takes no cell and is left out of both counts, so the grid has no holes.
        if (!d) continue;
        auto* entry = dish_grid_->add_child(tmpl->clone_as<eng::Control>());
        entry->visible = true;
        // n = 7 lands in column 1 of row 1, at x = 100 and y = 5 + 100 = 105; half the padding
        // goes above the first row.
        entry->position = {DISH_CELL * float(n % DISH_COLUMNS), GRID_PAD / 2 + DISH_CELL * float(n / DISH_COLUMNS)};
        auto* bowl = entry->find_as<eng::Sprite>("bowl");
        // The bowls start at frame 6 of the 3 × 3 sheet and follow the order of dish_types, so
        // reordering that list changes the bowls.
        bowl->frame =
            6 + static_cast<int>(std::find(dish_types.begin(), dish_types.end(), d->type) - dish_types.begin());
        auto* pic = bowl->find_as<eng::Sprite>("picture");
        pic->texture = std::string(dish_img_url(d->type));
        pic->frame = d->index;
        connect_tip(*entry, "[" + key + "]", dish_connections_);
        if (d->level == 1) ++cheap;
        ++n;
    }
    dish_grid_->size.y = dish_list_height(n);
    dish_heading_->text = "烹饪过的菜  " + num(n) + "道";
    return cheap;
}

void RunSummary::show_collectibles(const Global& g) {
    scp_grid_->clear_children(1);
    const eng::Node* tmpl = scp_grid_->child(0);
    int k = 0;
    for (const Collectible& c : g.scp_list) {
        // Entries with no stack left stay in scp_list but are not shown.
        if (c.num <= 0) continue;
        auto* icon = scp_grid_->add_child(tmpl->clone_as<CollectibleIcon>());
        icon->position = {SCP_CELL * float(k % SCP_COLUMNS), GRID_PAD / 2 + SCP_CELL * float(k / SCP_COLUMNS)};
        icon->init(c.key);
        ++k;
    }
    scp_grid_->size.y = scp_list_height(k);
    // Counts kinds, not stacks: a collectible held 100 times adds one.
    scp_heading_->text = "获得的藏品  " + num(k) + "个";
}

// Shows what grant_medals() has just put in medals_won. It has to be the last list filled, since
// it also lays out all three.
void RunSummary::show_medals() {
    medal_connections_.clear();
    medal_row_->clear_children(1);
    const eng::Node* tmpl = medal_row_->child(0);
    int n = 0;
    for (const std::string& key : medals_won) {
        const Medal* m = find_medal(key);
        auto* entry = medal_row_->add_child(tmpl->clone_as<eng::Control>());
        entry->visible = true;
        entry->position = {MEDAL_CELL * float(n % MEDAL_COLUMNS), MEDAL_CELL * float(n / MEDAL_COLUMNS)};
        entry->find_as<eng::Sprite>("icon")->frame = m->id;
        entry->tip = "[" + m->key + "]\n" + m->info;
        // The prize is stored in the handler, while the tip is read from the entry at hover time,
        // so the entry must outlive the connection; both are cleared together above.
        medal_connections_ +=
            entry->mouse_entered.connect([entry, prize = m->prize] { global().show_award_info(entry->tip, prize); });
        medal_connections_ += entry->mouse_exited.connect([] {
            if (has_global()) global().hide_award_info();
        });
        ++n;
    }
    medal_row_->size.y = n > 0 ? MEDAL_CELL * float((n - 1) / MEDAL_COLUMNS + 1) : 0;
    // With nothing new, both the heading and the row disappear.
    medal_heading_->visible = medal_row_->visible = n > 0;
    medal_heading_->text = "获得的新奖章  " + num(n) + "枚";
    layout_grids();  // the three lists are all filled by now
}

// Stacks headings and grids from the top by their current heights, with 8 extra units after the
// dish and collectible grids. With 7 dishes, the collectible heading lands at 30 + 210 + 8 = 248.
void RunSummary::layout_grids() {
    float y = 0;
    for (eng::Control* c :
         {static_cast<eng::Control*>(dish_heading_), dish_grid_, static_cast<eng::Control*>(scp_heading_), scp_grid_,
          static_cast<eng::Control*>(medal_heading_), medal_row_}) {
        c->position.y = y;
        y += c->size.y + (c == dish_grid_ || c == scp_grid_ ? 8.f : 0.f);
    }
    // Never shorter than the visible box, even when the lists are.
    lists_content_->size.y = std::max(y, lists_->size.y);
    // Back to the top, wherever the last summary was left.
    lists_->scroll_to({});
}

// Pays ten crystals a day, a tenth of the scaled score rounded down, and the ending's bonus. Day
// 10 with 170 points and a clear at difficulty 1 gives 100 + 17 + 40 = 157.
int RunSummary::pay_crystals(Global& g) {
    const int days = 10 * g.day, score = g.total_score / 10;
    int gain = days + score;
    std::string detail = "天数奖励 " + num(days) + "\n分数奖励 " + num(score);
    // The outfit chapter outranks the ordinary ones, and a give-up leaves the story as it is.
    if ((end_ == CLEAR || end_ == WONDER) && g.cur_story != OUTFIT_STORY) g.cur_story = end_ == CLEAR ? 1 : 2;
    if (const int bonus = clear_bonus(end_, g.explore_difficulty); bonus > 0) {
        gain += bonus;
        detail += "\n通关奖励 " + num(bonus);
    }
    g.diamond += gain;
    crystal_->text = std::string(CRYSTAL_LEAD) + CRYSTAL_ROOM + "] ×" + num(gain);
    detail_->text = detail;
    // The icon sits in the room the spaces leave.
    // (Measured between brackets: a run of spaces alone measures nothing.)
    const int px = crystal_->font_size;
    const float lead = eng::measure_text(CRYSTAL_LEAD, px).x;
    // Must use the same pieces as the label text above, or the icon drifts out of the gap.
    const float room =
        eng::measure_text(std::string(CRYSTAL_LEAD) + CRYSTAL_ROOM + "]", px).x - lead - eng::measure_text("]", px).x;
    crystal_icon_->position = {lead + room / 2, crystal_->font_size * 0.72f};
    return gain;
}

// Every earned medal is offered to the record, but only those for which unlock_award() returns
// true count as new and are shown.
void RunSummary::grant_medals(Global& g, int cheap_dishes) {
    medals_won.clear();
    for (const std::string& m : earned_medals(g, end_, cheap_dishes))
        if (g.pass_record.unlock_award(m)) medals_won.push_back(m);
    show_medals();
}

void RunSummary::close() {
    visible = false;
    button_->disabled = true;
    // Without this, the pending delay would unlock the button of a page already closed.
    tasks.cancel_all();
}

void RunSummary::retry() {
    // Covers direct calls too, not just clicks, so replay() cannot start before the delay ends or
    // twice from one page.
    if (button_->disabled) return;
    button_->disabled = true;
    global().replay();
}

}  // namespace ff
