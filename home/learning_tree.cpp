/*
 * Lays out the upgrade table as chains of buttons on the shared card and lets the player buy nodes
 * with crystals. build() makes the buttons once, in table order, and refresh() derives their
 * states, the links' colours and the skill text from the profile. A press is either refused or
 * passed to learn(), which changes the profile, refreshes the whole tree and saves. The desk's
 * sign outside the panel is updated from here too, when something can be bought.
 */
#include "home/learning_tree.hpp"

#include <algorithm>
#include <cstdio>

#include "catalog/upgrades.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "home/upgrade_button.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

// Panel coordinates. Two columns of equal width: the main grid's three chains on the left,
// the skill's description and its two chains on the right, level with the grid's lower two.
// Each chain is its title over its three nodes.
constexpr float PAD = HomePanel::PAD;
constexpr float NODE_GAP = 12, CHAIN_TITLE_H = 28;
constexpr float COLUMN_W = 3 * UpgradeButton::SIZE.x + 2 * NODE_GAP;
// The last 8 is the space under a row. The height check below takes it off once, since nothing
// follows the third row.
constexpr float GRID_TOP = 92, ROW_STEP = CHAIN_TITLE_H + UpgradeButton::SIZE.y + 8;
constexpr float DIVIDER_X = LearningTree::SIZE.x / 2;
constexpr float SKILL_X = LearningTree::SIZE.x - PAD - COLUMN_W;
static_assert(PAD + COLUMN_W < DIVIDER_X && DIVIDER_X < SKILL_X, "the columns fit the card");
static_assert(GRID_TOP + 3 * ROW_STEP - 8 <= LearningTree::SIZE.y - PAD / 2, "the chains fit the card");
constexpr float SKILL_ROWS[2] = {GRID_TOP + ROW_STEP, GRID_TOP + 2 * ROW_STEP};
// Titles are matched to chains by index, so their order must follow the table's. A chain added
// without a title would leave a null pointer here.
constexpr const char* GRID_TITLES[upgrade_grid_chains] = {"资金管理", "厨具护理", "施术理论"};
constexpr const char* SKILL_TITLES[2] = {"基础", "专精"};
constexpr const char* SKILL_TEXT =
    "使狐火向前冲刺一段距离, \n直接烧熟路径上的素材并获得少量烹饪值\n长按可以延长冲刺距离\n\n初始技力：";
const eng::Color LINE = eng::Color::rgb(0xC9B79C);

std::string real(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

// For 10, 20 and 2 the text ends in "初始技力：10.0", ten spaces, "技力消耗：20.0", then "最大充能：2" on its own
// line.
std::string skill_description(double init_sp, double sp, int max_charge) {
    return SKILL_TEXT + real(init_sp) + std::string(10, ' ') + "技力消耗：" + real(sp) + "\n最大充能：" +
           std::to_string(max_charge);
}

LearningTree::LearningTree(eng::Label* desk_label) : frame_(*this, "learning_tree", "学习"), desk_label_(desk_label) {
    // Both callbacks read the members when they are called, not now, so registering before build()
    // is fine; until nodes exist there is no first control to offer.
    eng::focus_navigator().add_page(
        *this, [this] { return show; },
        [this]() -> eng::Control* { return nodes_.empty() ? nullptr : nodes_.front(); });
    // build() has to come first: refresh() walks the buttons and writes to the skill label that it
    // creates.
    build();
    refresh();
}

LearningTree::~LearningTree() = default;

void LearningTree::build() {
    eng::Panel* bg = frame_.background;

    bg->make_child<eng::Label>({
        .name = "grid_caption",
        .text = "外勤学识 · 学会前一项才能学后一项",
        .font_size = 14,
        .color = palette::CLAY,
        .position = {PAD, 60},
        .size = {COLUMN_W, 24},
    });

    bg->make_child<eng::Shape>({
        .name = "divider",
        .kind = eng::Shape::Kind::Line,
        .points = {{DIVIDER_X, 68}, {DIVIDER_X, SIZE.y - PAD}},
        .outline_width = 2,
        .outline_color = palette::INNER_LINE,
    });

    const Global& g = global();
    auto* skill_title = eng::add_label(*bg, "skill_title", 18, {SKILL_X, 56}, {COLUMN_W, 28});
    skill_title->text = "技能 · " + (g.skill_list.empty() ? std::string() : g.skill_list[0].name);
    skill_info_ = bg->make_child<eng::Label>({
        .name = "skill_info",
        .font_size = 14,
        .color = palette::CLAY,
        .position = {SKILL_X, 86},
        .size = {COLUMN_W, SKILL_ROWS[0] - 86 - 4},
        .autowrap = true,
    });

    for (size_t c = 0; c < upgrade_grid_chains; ++c)
        build_chain(*bg, c * upgrade_chain_length, GRID_TITLES[c], {PAD, GRID_TOP + ROW_STEP * float(c)});
    // The table is flat, with the grid's chains first and the skill's after them. With three grid
    // chains of three nodes, the grid starts at 0, 3 and 6 and the skill at 9 and 12.
    for (size_t c = 0; c < 2; ++c)
        build_chain(*bg, (upgrade_grid_chains + c) * upgrade_chain_length, SKILL_TITLES[c], {SKILL_X, SKILL_ROWS[c]});
    connections_ += frame_.exit->pressed.connect([this] { _on_exit_pressed(); });
}

void LearningTree::build_chain(eng::Node& bg, size_t first, const char* title, eng::Vec2 at) {
    bg.make_child<eng::Label>({
        .name = "chain_title",
        .text = title,
        .font_size = 16,
        .position = at,
        .size = {COLUMN_W, CHAIN_TITLE_H},
        .valign = eng::VAlign::Center,
    });
    const float top = at.y + CHAIN_TITLE_H;
    const auto& table = upgrade_tree();
    // A table that ends early gives a shorter or empty chain instead of a read past its end.
    for (size_t i = 0; i < upgrade_chain_length && first + i < table.size(); ++i) {
        const float x = at.x + float(i) * (UpgradeButton::SIZE.x + NODE_GAP);
        // The first node of a chain has no link. The others' links carry the node's id in their
        // name, which is how refresh() finds them again.
        if (i > 0) {
            // The link from the node before: gold once that one is learned.
            auto* link = bg.make_child<eng::Shape>({
                .name = "link_" + table[first + i].id,
                .kind = eng::Shape::Kind::Line,
            });
            const float y = top + 42;
            link->points = {{x - NODE_GAP, y}, {x, y}};
            link->outline_width = 4;
            link->outline_color = LINE;
        }
        auto* b = bg.make_child<UpgradeButton>();
        b->name = table[first + i].id;
        b->position = {x, top};
        b->set_node(table[first + i].id);
        connections_ += b->pressed.connect([this, b] { _on_node_pressed(*b); });
        nodes_.push_back(b);
    }
}

// Gives null for an id that has no button, so callers must check.
UpgradeButton* LearningTree::node(std::string_view id) const {
    for (UpgradeButton* b : nodes_)
        if (b->type == id) return b;
    return nullptr;
}

void LearningTree::refresh() {
    const Global& g = global();
    bool affordable = false;
    for (UpgradeButton* b : nodes_) {
        const UpgradeNode* n = find_upgrade(b->type);
        // A node without prerequisites is open from the start, as all_of is true for an empty
        // list. An id missing from the table counts as closed.
        const bool open = n && std::all_of(n->prerequisites.begin(), n->prerequisites.end(),
                                           [&](const std::string& p) { return g.learned(p); });
        // Prerequisites are tested before learning, so a learned node with an unlearned
        // prerequisite still shows as unavailable.
        if (!open) b->set_state(UpgradeButton::UNAVAILABLE);
        else if (g.learned(b->type)) b->set_state(UpgradeButton::UNLOCKED);
        else {
            b->set_state(UpgradeButton::LOCKED);
            // Only open, unlearned nodes count, and an exact balance is enough: 30 crystals afford
            // a cost of 30.
            affordable = affordable || g.diamond >= b->cost;
        }
        if (auto* link = b->parent()->find_as<eng::Shape>("link_" + b->type))
            link->outline_color = open ? palette::GOLD : LINE;
    }
    // This only ever raises the "new" label. The hub puts the plain one back when the panel
    // closes, and a tree built without a desk label skips the step.
    if (affordable && desk_label_) desk_label_->text = DESK_LABEL_NEW;
    skill_refresh();
}

void LearningTree::skill_refresh() {
    Global& g = global();
    g.skill_init();
    // With no skill the label keeps the text it had.
    if (g.skill_list.empty()) return;
    const Skill& s = g.skill_list[0];
    skill_info_->text = skill_description(s.init_sp, s.sp, s.max_charge);
}

void LearningTree::_on_node_pressed(UpgradeButton& b) {
    Global& g = global();
    if (b.state == UpgradeButton::UNLOCKED) {
        // Pressing a learned node costs nothing; the button is just put back into its pressed
        // look.
        b.set_pressed(true, false);
        return;
    }
    if (b.state == UpgradeButton::LOCKED && g.diamond >= b.cost) {
        learn(b);
        return;
    }
    // Reached both by an unavailable node and by one that costs too much; the two get the same
    // message, sound and shake, and the profile is left alone.
    b.set_pressed(false, false);
    g.show_noti(b.global_position() + eng::Vec2{b.size.x + REFUSAL_OFFSET, 0}, REFUSAL, eng::Color::hex(REFUSAL_COLOR));
    g.play_sound("disabled");
    shake(b);
}

// Relies on _on_node_pressed() having checked the state and the balance; called without that, it
// could push the balance below zero or list a node twice.
void LearningTree::learn(UpgradeButton& b) {
    Global& g = global();
    g.diamond -= b.cost;
    g.unlocked_upgrade.push_back(b.type);
    auto& unlocked = g.pass_record.scp_unlocked;
    const bool badge_new = std::find(unlocked.begin(), unlocked.end(), BADGE) == unlocked.end();
    // Using >= instead of an exact count means a profile already past the threshold without the
    // badge gets it on its next purchase, while badge_new keeps it from being added twice.
    if (g.unlocked_upgrade.size() >= BADGE_NODES && badge_new) {
        g.show_tips(BADGE_TIP);
        unlocked.push_back(BADGE);
    }
    // Runs after the payment so that affordability is judged on what is left: with 50 crystals, a
    // node costing 30 leaves 20, and a second one at 30 no longer counts.
    refresh();
    g.play_sound("coin");
    // Saving comes last so that the payment, the node and any new badge are stored together.
    g.save();
}

void LearningTree::_on_exit_pressed() {
    // The hub's close sets this as well, but only if it is listening and the panel is shown.
    global().vc_available = true;
    exit_pressed.emit();
}

// When the recipe page opens, the frame emits exit_pressed directly and bypasses
// _on_exit_pressed(), so vc_available is then restored by the hub's close.
void LearningTree::process(double dt) { frame_.process(*this, show, exit_pressed, dt); }

}  // namespace ff
