#pragma once
// One tag as a coloured label; hovering it opens the tag's hover panel, whose text is the
// label's tip.
#include <string>

#include "engine/scene/control.hpp"

namespace eng {
class Label;
class Shape;
}  // namespace eng

namespace ff {

class TagLabel : public eng::Control {
public:
    static constexpr float HEIGHT = 26;
    static constexpr int FONT_SIZE = 14;

    TagLabel();
    TagLabel(const TagLabel& o);

    std::string id;               // tag key
    int level = 0;                // 0: no level shown
    std::string type = "normal";  // "normal", "requirement" or "black_list"
    bool achive = true;           // false: greyed out

    // Builds the text, colour, width and tip, then shows the label.
    void init();

    eng::Label* text_label() const;
    eng::Shape* body() const;
    // The body colour: the tag's hue, or grey when not achieved.
    eng::Color tint() const;

    void _on_mouse_entered();
    void _on_mouse_exited();

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<TagLabel>(*this); }

private:
    eng::Connections connections_;
};

}  // namespace ff
