#pragma once
// The small card that follows the pointer and explains what is under it. Four of them
// live on the interface layer: tags, collectibles, plain tips and medals.
//
// The card's origin is its top-left corner and its text box is the child label "text":
// the per-frame placement keeps the card on screen from that box's height. The card
// follows the pointer even while hidden, so it never shows up where it was last time.
#include <string>
#include <string_view>

#include "engine/scene/control.hpp"

namespace eng {
class Label;
class Panel;
class Sprite;
}  // namespace eng

namespace ff {

struct Collectible;

// What the tag and collectible cards say. The controls that open them keep the same text
// as their tip, so the node tree reads what the card shows.
std::string tag_card_text(std::string_view effect);
// `c` is nullptr for a collectible not discovered yet (or one no table knows).
std::string collectible_card_text(const Collectible* c);

class HoverPanel : public eng::Control {
public:
    enum class Kind { Tag, Collectible, Tip, Medal };

    static constexpr int FONT_SIZE = 16;
    static constexpr float WIDTH = 300;  // with x at most 830 the card ends 22 px from the edge
    static constexpr float PAD_X = 12, PAD_Y = 8;
    static constexpr float PICTURE_SIZE = 48;
    // Where the card sits relative to the pointer, and how far right and down it may go.
    static constexpr float POINTER_OFFSET = 20;
    static constexpr float MAX_X = 830, MAX_TEXT_BOTTOM = 630;

    explicit HoverPanel(Kind kind = Kind::Tip);

    Kind kind() const { return kind_; }

    // Both text labels take the text; the card grows to fit it.
    void set_text(const std::string& text);
    const std::string& text() const;
    // A background of this colour, with a text colour that reads on it.
    void set_background(eng::Color c);
    // Only the hue changes (0..1); saturation and brightness stay the card's own.
    void set_hue(float hue);
    eng::Color background_color() const;

    // Tag card: the row of ingredient pictures under "[来源]".
    void clear_icons();
    void add_icon(std::string_view sheet, int frame, float width);

    // Top-left corner for a pointer at `pointer`; process() applies it every frame.
    eng::Vec2 place_for(eng::Vec2 pointer) const;
    void process(double dt) override;

    eng::Panel* background() const;
    eng::Label* text_label() const;
    eng::Label* text_over() const;
    eng::Node* icon_row() const;   // nullptr but on the tag card
    eng::Sprite* picture() const;  // nullptr but on the medal card

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<HoverPanel>(*this); }

private:
    void layout();
    float text_width() const;

    Kind kind_;
    eng::Vec2 placed_for_{-1e9f, -1e9f};  // the pointer it was last placed for
};

}  // namespace ff
