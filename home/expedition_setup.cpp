/*
 * Lets the player choose a strategy and a difficulty for a run, then starts it. build() wires each
 * button to set_style() or set_difficulty(), which store the choice both here and in Global and
 * redraw the page to match; play() then calls new_game() without arguments. refresh() decides
 * which strategies can be pressed, from the collectibles recorded as unlocked. The style buttons
 * and the locks table run in parallel, so index i means the same strategy in both.
 */
#include "home/expedition_setup.hpp"

#include <algorithm>

#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "home/panel_slide.hpp"
#include "shell/collectible_icon.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/icon_template.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

// Page coordinates on the 395 x 608 card.
constexpr float PAD = 16;
constexpr eng::Vec2 STYLE_BUTTON{173, 40};
constexpr float STYLE_TOP = 92, STYLE_STEP = 48;
constexpr float STOCK_TOP = 322, ICON = 48, ICON_STEP = 56;
constexpr eng::Vec2 DIFFICULTY_BUTTON{112, 40};
constexpr float DIFFICULTY_TOP = 428, DIFFICULTY_STEP = 120;
constexpr float INFO_TOP = 478;
constexpr eng::Vec2 BOTTOM_BUTTON{170, 52};
constexpr float BOTTOM_TOP = 540;

// The box is one and a half times the font size high: 36 for the 24-pixel title.
eng::Label* heading(eng::Node& parent, const char* name, const char* text, int px, float y) {
    return parent.make_child<eng::Label>({
        .name = name,
        .text = text,
        .font_size = px,
        .position = {PAD, y},
        .size = {ExpeditionSetup::SIZE.x - 2 * PAD, px * 1.5f},
    });
}

eng::Button* button(eng::Node& parent, const std::string& text, eng::Vec2 at, eng::Vec2 box) {
    auto* b = parent.make_child<eng::Button>();
    b->name = text;
    b->position = at;
    b->size = box;
    b->set_text(text);
    return b;
}

}  // namespace

// Indexed by the difficulty number, so the order here is the order of the buttons.
const std::array<const char*, ExpeditionSetup::DIFFICULTIES> ExpeditionSetup::difficulty_info{
    "厨具更坚固, 烹饪更轻松, 拓荒更顺利",
    "标准的外勤任务,结算得分+10%",
    "厨具更易损坏,结算得分+20%",
};

// The style text is at once the button's label, its node name and the key given to find_style, so
// it must match the strategy table exactly. An entry marked true is open whatever the record says;
// for the others the tip is shown while they are closed.
const std::array<ExpeditionSetup::Lock, 8> ExpeditionSetup::locks{{
    {"最爱蘑菇", true, "解锁条件:\n初始解锁"},
    {"烹饪好手", true, "解锁条件:\n初始解锁"},
    {"头号顾客", true, "解锁条件:\n初始解锁"},
    {"春种秋收", false, "解锁条件:\n在菜谱中解锁任意10道菜品"},
    {"荒野猎手", false, "解锁条件:\n达成任意结局"},
    {"博士甄选", false, "解锁条件:\n外勤时把食材全部耗尽后,烹饪一道泡面"},
    {"神之恩惠", false, "解锁条件:\n在学习界面点亮任意9个节点"},
    {"御守赠礼", false, "解锁条件:\n解锁任意10个收藏品"},
}};

ExpeditionSetup::ExpeditionSetup() {
    eng::focus_navigator().add_page(*this, [this] { return show; });
    name = "setup_page";
    size = SIZE;
    position = SIDE_PANEL.hidden;
    visible = false;
    build();
    // The last choice comes back preselected.
    set_difficulty(global().explore_difficulty);
    refresh();
}

void ExpeditionSetup::build() {
    heading(*this, "title", "外勤准备", 24, PAD)->align = eng::HAlign::Center;
    heading(*this, "style_heading", "选择策略", 18, 60);
    for (size_t i = 0; i < locks.size(); ++i) {
        // The bracket is the gap left between two columns: 395 - 32 - 346 = 17. The second column
        // thus starts at 206 and ends at 379, one PAD from the right edge.
        const float x = PAD + float(i % 2) * (STYLE_BUTTON.x + (SIZE.x - 2 * PAD - 2 * STYLE_BUTTON.x));
        const float y = STYLE_TOP + float(i / 2) * STYLE_STEP;
        auto* b = button(*this, locks[i].style, {x, y}, STYLE_BUTTON);
        b->toggle_mode = true;
        // A copy of the name, captured by value, so that the handler does not depend on the loop.
        const std::string key = locks[i].style;
        connections_ += b->pressed.connect([this, key] { set_style(key); });
        connect_tip(*b, connections_);
        style_buttons_.push_back(b);
    }

    heading(*this, "stock_heading", "初始物资", 18, 290);
    badge_ = make_child<CollectibleIcon>();
    badge_->name = "badge";
    // Moved up by half the size difference, which centres the badge on the row of ingredient
    // icons.
    badge_->position = {PAD, STOCK_TOP - (CollectibleIcon::SIZE - ICON) / 2};
    badge_->visible = false;
    res_icons_ = make_child<eng::Node>();
    res_icons_->name = "res_icons";
    res_icons_->position = {PAD + ICON_STEP + 16, STOCK_TOP};
    // The first child is the template that set_style() clones; it must stay first.
    res_icons_->make_child<eng::Sprite>(icon_template("template", ICON));

    heading(*this, "difficulty_heading", "外勤难度", 18, 396);
    for (int n = 0; n < DIFFICULTIES; ++n) {
        const eng::Vec2 at{PAD + float(n) * DIFFICULTY_STEP, DIFFICULTY_TOP};
        // Each ring is 4 larger than its button on every side, so 120 wide. That equals
        // DIFFICULTY_STEP, and neighbouring rings meet without overlapping: 12 to 132, then 132 to
        // 252.
        auto* ring = make_child<eng::Shape>({
            .name = "highlight_" + std::to_string(n),
            .kind = eng::Shape::Kind::RoundedRect,
            .position = at - eng::Vec2{4, 4},
            .size = DIFFICULTY_BUTTON + eng::Vec2{8, 8},
            .radius = 13,
            .filled = false,
            .outline_width = 3,
            .outline_color = palette::GOLD,
            .visible = false,
        });
        highlights_[size_t(n)] = ring;
        auto* b = button(*this, "难度" + std::to_string(n), at, DIFFICULTY_BUTTON);
        b->toggle_mode = true;
        connections_ += b->pressed.connect([this, n] { set_difficulty(n); });
        difficulty_buttons_[size_t(n)] = b;
    }
    info_ = heading(*this, "info", "", 18, INFO_TOP);
    info_->autowrap = true;
    // Taller than a heading, for two wrapped lines; it ends at 526, above the bottom buttons at
    // 540.
    info_->size.y = 48;

    start_button_ = button(*this, "出发", {PAD, BOTTOM_TOP}, BOTTOM_BUTTON);
    start_button_->name = "start";
    // Stays disabled until set_style() is given a strategy that find_style knows.
    start_button_->disabled = true;
    connections_ += start_button_->pressed.connect([this] { play(); });
    exit_button_ = button(*this, "离开", {SIZE.x - PAD - BOTTOM_BUTTON.x, BOTTOM_TOP}, BOTTOM_BUTTON);
    exit_button_->name = "exit";
    exit_button_->fill = palette::CLAY;
    connections_ += exit_button_->pressed.connect([this] { exit_pressed.emit(); });
}

// An out-of-range number is pulled in and written back, so a stored 5 becomes 2 here and in
// Global. All the buttons are set and not just the new one, because a toggle pressed a second time
// would otherwise go out while still being the choice.
void ExpeditionSetup::set_difficulty(int n) {
    n = std::clamp(n, 0, DIFFICULTIES - 1);
    difficulty = n;
    global().explore_difficulty = n;
    info_->text = difficulty_info[size_t(n)];
    for (int i = 0; i < DIFFICULTIES; ++i) {
        difficulty_buttons_[size_t(i)]->set_pressed(i == n, false);
        highlights_[size_t(i)]->visible = i == n;
    }
}

// Stores the name first, then redraws. An empty name clears the choice and returns before the
// start button is touched, so play() has to test for it as well.
void ExpeditionSetup::set_style(const std::string& s) {
    Global& g = global();
    style = s;
    g.style = s;
    if (s.empty()) return;
    const Strategy* strategy = find_style(s);
    start_button_->disabled = !strategy;
    if (!strategy) return;

    badge_->visible = !strategy->badge.empty();
    if (badge_->visible) badge_->init(strategy->badge);

    // Keeps the first child, the template, and drops the icons of the strategy shown before.
    res_icons_->clear_children(1);
    auto* tmpl = static_cast<eng::Sprite*>(res_icons_->children().front().get());
    float x = 0;
    for (const std::string& key : strategy->res) {
        // Drawn from the sheet of the stock category that holds it; a key none holds is
        // left out.
        const Ingredient* res = g.find_res(key);
        // Skipping happens before x advances, so a missing key leaves no gap: with the second of
        // three keys left out, the icons stand at 0 and 56.
        if (!res || !g.res_num.count(key)) continue;
        auto icon = tmpl->clone_as<eng::Sprite>();
        icon->name = key;
        icon->texture = std::string(url_list(res->category));
        icon->frame = res->index;
        icon->position = {x, 0};
        icon->visible = true;
        res_icons_->add_child(std::move(icon));
        x += ICON_STEP;
    }
    for (size_t i = 0; i < style_buttons_.size(); ++i) {
        const bool chosen = locks[i].style == s;
        style_buttons_[i]->set_pressed(chosen, false);
        style_buttons_[i]->outline_color = chosen ? palette::GOLD : palette::CHARCOAL;
    }
}

// The button is disabled and the page told to close before the game starts, so a second press does
// nothing.
void ExpeditionSetup::play() {
    if (start_button_->disabled || style.empty()) return;
    start_button_->disabled = true;
    show = false;
    global().new_game();
}

// A strategy that is not always open needs its badge among the unlocked collectibles, the list
// that a purchase on the clue board also adds to. One that find_style does not know stays closed.
// Only the buttons' state and tips change here; the current choice is kept.
void ExpeditionSetup::refresh() {
    const auto& unlocked = global().pass_record.scp_unlocked;
    for (size_t i = 0; i < locks.size(); ++i) {
        const Strategy* s = find_style(locks[i].style);
        const bool open =
            locks[i].always_open || (s && std::find(unlocked.begin(), unlocked.end(), s->badge) != unlocked.end());
        style_buttons_[i]->disabled = !open;
        style_buttons_[i]->tip = open ? "" : locks[i].tip;
    }
}

// The sliding follows show, so opening or closing the page takes no more than setting that flag.
void ExpeditionSetup::process(double dt) { SIDE_PANEL.step(*this, show, dt); }

}  // namespace ff
