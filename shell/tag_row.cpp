/*
 * Fills a scrolling row with tag labels and wraps them into lines. The show methods empty the row,
 * clone one label per tag from a hidden template and then run the layout, since a new label has no
 * place of its own until then. The template stays the list's first child, and clearing, cloning
 * and listing all rely on that position.
 */
#include "shell/tag_row.hpp"

#include "core/global.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/tag_label.hpp"

namespace ff {

TagRow::TagRow() {
    size = {360, TagLabel::HEIGHT};
    auto* content = make_child<eng::Control>();
    content->name = "list";
    content->mouse_filter = eng::MouseFilter::Pass;
    auto* tmpl = content->make_child<TagLabel>();
    tmpl->name = "template";
    tmpl->hide();
}

eng::Control* TagRow::list() const { return static_cast<eng::Control*>(content()); }

std::vector<TagLabel*> TagRow::labels() const {
    std::vector<TagLabel*> out;
    const auto& kids = list()->children();
    for (size_t i = 1; i < kids.size(); ++i) out.push_back(static_cast<TagLabel*>(kids[i].get()));
    return out;
}

void TagRow::clear() {
    // Keeps child 0, the template that add_label clones.
    list()->clear_children(1);
    layout();
}

TagLabel* TagRow::add_label(const std::string& id, int level, bool achive) {
    auto copy = list()->child(0)->clone_as<TagLabel>();
    copy->name = id;
    copy->id = id;
    copy->level = level;
    copy->type = type;
    copy->achive = achive;
    copy->init();
    return list()->add_child(std::move(copy));
}

void TagRow::layout() {
    float x = 0, y = 0;
    bool any = false;
    for (TagLabel* l : labels()) {
        // The x > 0 test keeps a label wider than the row from leaving an empty line above it.
        // With labels 100 wide in a row of 360, three sit at 0, 106 and 212; a fourth would end at
        // 418, so it wraps.
        if (x > 0 && x + l->size.x > size.x) {
            x = 0;
            y += TagLabel::HEIGHT + GAP;
        }
        l->position = {x, y};
        x += l->size.x + GAP;
        any = true;
    }
    list()->size = {size.x, any ? y + TagLabel::HEIGHT : 0};
    scroll_to({0, 0});
}

void TagRow::show_tags(const TagList& tags) {
    clear();
    // The clear above has already laid out the empty list.
    if (tags.empty()) return;
    for (const auto& [id, level] : sorted_by_level(tags)) add_label(id, level, true);
    layout();
}

void TagRow::show_requires(const TagList& tags) {
    clear();
    const auto& require = global().require;
    RequireMatch m = match_requires(tags, require);
    for (const auto& id : m.met) add_label(id, 0, true);
    for (const auto& id : m.missing) add_label(id, 0, false);
    layout();
    if (emoji) emoji->frame = m.all_met() ? 1 : 0;
    if (state_label) state_label->text = m.all_met() ? "需求已满足" : "需求未满足";
    // With nothing required the row keeps what it last measured.
    if (!require.empty()) {
        require_percent = m.percent();
        achived_tag = static_cast<int>(m.met.size());
    }
}

void TagRow::show_result() {
    clear();
    const Global& g = global();
    for (const auto& [id, level] : g.dish_tags) add_label(id, level, true);
    // Only the missing half of the match is needed, as the met tags are already among the dish's
    // own.
    for (const auto& id : match_requires(g.dish_tags, g.require).missing) add_label(id, 0, false);
    layout();
}

}  // namespace ff
