#pragma once
// A scrollable, wrapping list of tag labels: a dish's tags, or the customer's required tags
// against them.
#include <string>
#include <vector>

#include "catalog/tags.hpp"
#include "engine/scene/scroll_container.hpp"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace ff {

class TagLabel;

class TagRow : public eng::ScrollContainer {
public:
    static constexpr float GAP = 6;

    TagRow();

    std::string type = "normal";  // handed to every label
    double require_percent = 0.0;
    int achived_tag = 0;
    // The requirement state widgets beside the row, set by whoever places it (may be null).
    eng::Sprite* emoji = nullptr;
    eng::Label* state_label = nullptr;

    // One label per tag, highest level first; equal levels keep the map's order.
    void show_tags(const TagList& tags);
    // The required tags of Global against `tags`: met ones in colour, then the missing in grey.
    void show_requires(const TagList& tags);
    // Global's dish tags in their order, then the required tags the dish lacks, in grey.
    void show_result();

    // The labels shown, in order (the hidden template excluded).
    std::vector<TagLabel*> labels() const;
    void clear();

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<TagRow>(*this); }

private:
    eng::Control* list() const;
    TagLabel* add_label(const std::string& id, int level, bool achive);
    // Places the labels in lines that wrap at the row's width.
    void layout();
};

}  // namespace ff
