/*
 * Builds the medal grid, the records text and a scrolling record of collectibles and ingredients,
 * all filled from Global. build makes the fixed nodes once, with a template as child 0 of each
 * grid; init clones the templates into icons and lays the grids out; refresh then updates the
 * existing icons from the profile. That order matters, since init needs the templates and refresh
 * walks the clones. Code that walks a grid starts at child 1 to skip the template.
 */
#include "home/medal_panel.hpp"

#include <algorithm>
#include <tuple>

#include "catalog/medals.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/sprite.hpp"
#include "home/medal_button.hpp"
#include "shell/collectible_icon.hpp"
#include "shell/icon_template.hpp"

namespace ff {

namespace {
// Card coordinates: the medals and the records text under them on the left, the record of
// what was ever obtained right of them, level with the medals.
constexpr float PAD = HomePanel::PAD;
constexpr float MEDAL_STEP = MedalButton::SIZE + 6;
constexpr eng::Vec2 MEDALS_AT{PAD, 68};
constexpr int MEDAL_ROWS = 5;
// No gap follows the last column: 5 * 62 - 6 = 304.
constexpr float MEDALS_W = MedalPanel::MEDAL_COLUMNS * MEDAL_STEP - 6;
constexpr float RECORDS_Y = MEDALS_AT.y + MEDAL_ROWS * MEDAL_STEP + 6;
constexpr float RECORD_STEP = 29, RECORD_ICON = 27, RECORD_GAP = 4;
constexpr eng::Vec2 RECORD_BOX{MedalPanel::RECORD_COLUMNS * RECORD_STEP, MedalPanel::SIZE.y - MEDALS_AT.y - PAD / 2};
constexpr eng::Vec2 RECORD_AT{MedalPanel::SIZE.x - PAD - RECORD_BOX.x, MEDALS_AT.y};
static_assert(MEDALS_AT.x + MEDALS_W + 16 <= RECORD_AT.x, "the medals and the record sit side by side");
constexpr float HEADING_H = 28;

bool listed(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Fills row by row from the top left: with 5 columns and a step of 62, index 7 lands at {124, 62}.
eng::Vec2 cell(size_t i, int columns, float step) { return {step * float(i % columns), step * float(i / columns)}; }
}  // namespace

MedalPanel::MedalPanel() : frame_(*this, "medal_panel", "奖章") {
    // The first medal is looked up on each call, because init replaces the buttons and a kept
    // pointer could dangle.
    eng::focus_navigator().add_page(
        *this, [this] { return show; },
        [this]() -> eng::Control* {
            auto medals = medal_buttons();
            return medals.empty() ? nullptr : medals.front();
        });
    build();
    init();
    refresh();
}

void MedalPanel::build() {
    eng::Panel* bg = frame_.background;
    medals_ = bg->make_child<eng::Control>();
    medals_->name = "medals";
    medals_->mouse_filter = eng::MouseFilter::Pass;
    medals_->position = MEDALS_AT;
    medals_->size = {MEDALS_W, MEDAL_ROWS * MEDAL_STEP};
    auto* tmpl = medals_->make_child<MedalButton>();
    tmpl->name = "medal";
    tmpl->visible = false;

    records_ = eng::add_label(*bg, "records", 18, {PAD, RECORDS_Y}, {MEDALS_W, SIZE.y - RECORDS_Y - PAD / 2});
    records_->autowrap = true;

    record_box_ = bg->make_child<eng::ScrollContainer>();
    record_box_->name = "record_box";
    record_box_->position = RECORD_AT;
    record_box_->size = RECORD_BOX;
    record_content_ = record_box_->make_child<eng::Control>();
    record_content_->name = "content";
    record_content_->mouse_filter = eng::MouseFilter::Pass;
    record_content_->size = RECORD_BOX;
    scp_heading_ = eng::add_label(*record_content_, "scp_heading", 18, {0, 0}, {RECORD_BOX.x, HEADING_H});
    scp_record_ = record_content_->make_child<eng::Control>();
    scp_record_->name = "scp_record";
    scp_record_->mouse_filter = eng::MouseFilter::Pass;
    scp_record_->position = {0, HEADING_H};
    auto* scp = scp_record_->make_child<CollectibleIcon>();
    scp->name = "scp";
    scp->type = "record";
    scp->visible = false;
    const float s = RECORD_ICON / CollectibleIcon::SIZE;
    scp->scale = {s, s};
    res_heading_ = eng::add_label(*record_content_, "res_heading", 18, {0, 0}, {RECORD_BOX.x, HEADING_H});
    res_record_ = record_content_->make_child<eng::Control>();
    res_record_->name = "res_record";
    res_record_->mouse_filter = eng::MouseFilter::Ignore;
    res_record_->make_child<eng::Sprite>(icon_template("res", RECORD_ICON));

    connections_ += frame_.exit->pressed.connect([this] { _on_exit_pressed(); });
}

std::vector<std::string> MedalPanel::record_order(const std::vector<Collectible>& scp_list,
                                                  const std::vector<std::string>& scp_got) {
    std::vector<const Collectible*> order;
    for (const Collectible& c : scp_list) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [&](const Collectible* a, const Collectible* b) {
        // false sorts before true, which puts unlocked and obtained ones first, and the negated
        // level puts higher levels ahead: of two that are both unlocked and obtained, level 3
        // comes before level 1, and equal levels fall back to the id. The pointers lead into
        // scp_list, which must stay unchanged until the keys are copied out.
        return std::tuple(a->locked, !listed(scp_got, a->key), -a->level, a->id) <
               std::tuple(b->locked, !listed(scp_got, b->key), -b->level, b->id);
    });
    std::vector<std::string> keys;
    for (const Collectible* c : order) keys.push_back(c->key);
    return keys;
}

void MedalPanel::init() {
    Global& g = global();
    // Keeps child 0, the template, so init can run again without doubling the medals.
    medals_->clear_children(1);
    const auto* medal_tmpl = static_cast<const MedalButton*>(medals_->child(0));
    for (const Medal& m : award_table()) {
        auto* b = medals_->add_child(medal_tmpl->clone_as<MedalButton>());
        b->name = m.key;
        // These fields come before b->init(), which returns early while id is still -1 and reads
        // the name, text and prize.
        b->id = m.id;
        b->award_name = m.key;
        b->info = m.info;
        b->prize = m.prize;
        b->owner = this;
        // The count includes the template and the medal just added, so the first gets cell 2 - 2 =
        // 0. The hidden medal keeps its cell while invisible.
        b->position = cell(medals_->child_count() - 2, MEDAL_COLUMNS, MEDAL_STEP);
        b->init();
    }

    scp_record_->clear_children(1);
    const auto* scp_tmpl = scp_record_->child(0);
    const auto keys = record_order(g.scp_list, g.pass_record.scp_got);
    for (size_t i = 0; i < keys.size(); ++i) {
        auto* icon = scp_record_->add_child(scp_tmpl->clone_as<CollectibleIcon>());
        icon->position = cell(i, RECORD_COLUMNS, RECORD_STEP);
        icon->init(keys[i]);
    }
    // Rounds up to whole rows: 20 icons give (20 + 8) / 9 = 3 rows, 87 high, and no icons give 0.
    scp_record_->size = {RECORD_COLUMNS * RECORD_STEP,
                         RECORD_STEP * float((keys.size() + RECORD_COLUMNS - 1) / RECORD_COLUMNS)};

    res_record_->clear_children(1);
    const auto* res_tmpl = res_record_->child(0);
    // Groups the icons by category in the order of res_types, keeping the order of res_list within
    // each; an ingredient whose category isn't in res_types gets no icon.
    for (const std::string_view category : res_types)
        for (const Ingredient& r : g.res_list) {
            if (r.category != category) continue;
            auto* icon = res_record_->add_child(res_tmpl->clone_as<eng::Sprite>());
            // renew_res_marks finds the ingredient again by this name.
            icon->name = r.key;
            icon->texture = std::string(url_list(category));
            icon->frame = r.index;
            icon->position = cell(res_record_->child_count() - 2, RECORD_COLUMNS, RECORD_STEP);
            icon->visible = true;
        }
    const size_t n_res = res_record_->child_count() - 1;
    res_record_->size = {RECORD_COLUMNS * RECORD_STEP,
                         RECORD_STEP * float((n_res + RECORD_COLUMNS - 1) / RECORD_COLUMNS)};

    // The ingredients hang below the collectible grid, whose height depends on its count: with 3
    // rows the heading sits at 28 + 87 + 4 = 119 and the icons start at 147.
    res_heading_->position.y = scp_record_->position.y + scp_record_->size.y + RECORD_GAP;
    res_record_->position.y = res_heading_->position.y + HEADING_H;
    // The content is at least as tall as the box and grows past it only when the two grids need
    // more room.
    record_content_->size.y = std::max(RECORD_BOX.y, res_record_->position.y + res_record_->size.y);
    renew_records();
}

void MedalPanel::refresh() {
    Global& g = global();
    // Unlocked before the buttons are set up below, so the medal shows as won and hands out its
    // prize in the same refresh.
    if (g.unlocked_upgrade.size() >= LEARNED_FOR_MEDAL) g.pass_record.unlock_award("知识学爆奖章");
    for (size_t i = 1; i < scp_record_->child_count(); ++i) {
        auto* icon = static_cast<CollectibleIcon*>(scp_record_->child(i));
        // Each icon is set up again from the key it already holds, so the icons stay in the places
        // init gave them even if record_order would now sort them differently.
        icon->init(icon->id_name);
    }
    renew_records();
    for (MedalButton* b : medal_buttons()) b->init();
}

std::string MedalPanel::endings_text(const Global& g) {
    std::vector<std::string> seen;
    // Endings shared by several styles are listed once, in the order first met: A and B under one
    // style, then B and C under another, give "[A] [B] [C] ".
    for (const auto& [style, record] : g.pass_record.style_record)
        for (const std::string& end : record.pass_end)
            if (!listed(seen, end)) seen.push_back(end);
    if (seen.empty()) return "[无]";
    std::string out;
    for (const std::string& end : seen) out += "[" + end + "] ";
    return out;
}

// The records text, the headings and the ingredient marks: all follow the profile.
void MedalPanel::renew_records() {
    const Global& g = global();
    const PassRecord& r = g.pass_record;
    // Passes are kept per style, so the total is summed here.
    int passes = 0;
    for (const auto& [style, record] : r.style_record) passes += record.pass_time;
    records_->text = "历史最高分: " + std::to_string(r.best_score) + "\n通关次数: " + std::to_string(passes) +
                     "\n最高通关难度: " + std::to_string(r.best_difficulty) + "\n已达成结局: " + endings_text(g);
    scp_heading_->text =
        "获得过的藏品 (" + std::to_string(r.scp_got.size()) + "/" + std::to_string(g.scp_list.size()) + ")";
    // The mystery ingredient is left out of the count.
    res_heading_->text = "获得过的食材 (" + std::to_string(r.res_got.size()) + "/" +
                         std::to_string(g.res_list.empty() ? 0 : g.res_list.size() - 1) + ")";
    renew_res_marks();
}

// Locked ones black, never obtained ones grey, both half transparent.
void MedalPanel::renew_res_marks() {
    const Global& g = global();
    for (eng::Sprite* icon : res_icons()) {
        // Locked wins over obtained: an ingredient that is both is still drawn black. If the name
        // matches nothing in res_list, r stays null and the obtained list alone decides.
        const Ingredient* r = nullptr;
        for (const Ingredient& i : g.res_list)
            if (i.key == icon->name) r = &i;
        if (r && r->locked) icon->tint = {0, 0, 0, 0.5f};
        else if (!listed(g.pass_record.res_got, icon->name)) icon->tint = {0.5f, 0.5f, 0.5f, 0.5f};
        else icon->tint = {1, 1, 1, 1};
    }
}

void MedalPanel::process(double dt) { frame_.process(*this, show, exit_pressed, dt); }

// The hub closes the panel on exit_pressed; without a hub it closes itself.
void MedalPanel::_on_exit_pressed() {
    // Set before the signal, so listeners already find it true.
    global().vc_available = true;
    exit_pressed.emit();
    show = false;
}

// These are plain pointers into the tree; the next init clears the buttons, so fetch them again
// after it.
std::vector<MedalButton*> MedalPanel::medal_buttons() const {
    std::vector<MedalButton*> out;
    for (size_t i = 1; i < medals_->child_count(); ++i) out.push_back(static_cast<MedalButton*>(medals_->child(i)));
    return out;
}

// Also finds medals that are locked or invisible; gives null when no medal has the key.
MedalButton* MedalPanel::medal(std::string_view key) const {
    for (MedalButton* b : medal_buttons())
        if (b->award_name == key) return b;
    return nullptr;
}

std::vector<CollectibleIcon*> MedalPanel::scp_icons() const {
    std::vector<CollectibleIcon*> out;
    for (size_t i = 1; i < scp_record_->child_count(); ++i)
        out.push_back(static_cast<CollectibleIcon*>(scp_record_->child(i)));
    return out;
}

// The cast relies on init adding nothing but sprites after the template.
std::vector<eng::Sprite*> MedalPanel::res_icons() const {
    std::vector<eng::Sprite*> out;
    for (size_t i = 1; i < res_record_->child_count(); ++i)
        out.push_back(static_cast<eng::Sprite*>(res_record_->child(i)));
    return out;
}

}  // namespace ff
