#pragma once
// The wardrobe page, in the camp's tent and at home: four slot tabs, the grid of the
// shown slot's outfits and, beside the page, 棠絮's illustration wearing them. Ordinary
// outfits are always listed (greyed until available), hidden ones only once available
// and never under the strict content filter. The body tab is locked for an expedition
// that started in nothing but a towel.
//
// The screen opens and closes it (show) and hears its exit button (exit_pressed).
#include <array>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace ff {

class CharacterIllustration;
class OutfitButton;

class Wardrobe : public eng::Control {
public:
    static constexpr eng::Vec2 SHOWN_POSITION{737, 20}, HIDDEN_POSITION{737 + 450, 20};
    static constexpr float DRAW_LIMIT_X = 1150;
    static constexpr eng::Vec2 SIZE{395, 608};
    // The illustration's place relative to the page: it glides in from the far left.
    static constexpr eng::Vec2 ILLUSTRATION_SHOWN{-575, 500}, ILLUSTRATION_HIDDEN{-575 - 1000, 500};
    static constexpr float ILLUSTRATION_SCALE = 0.8f;
    static constexpr int COLUMNS = 5;

    Wardrobe();
    ~Wardrobe() override;

    bool show = false;
    std::string type = "head";  // the shown slot
    // The body outfit cannot change in this expedition.
    bool no_cloth = false;

    void change_type(const std::string& slot);
    // Tabs, grid, cover and the worn outfit's text; also on every change_clothes.
    void refresh();

    eng::Signal<> exit_pressed;

    CharacterIllustration* illustration() const { return illustration_; }
    eng::Button* tab(const std::string& slot) const;
    eng::Button* exit_button() const { return exit_; }
    // Child 0 is the hidden template; the outfits follow in table order.
    eng::Node* grid() const { return grid_; }
    // The outfit `key` in the grid, or nullptr when it is not listed.
    OutfitButton* outfit(const std::string& key) const;
    eng::Node* cover() const { return cover_; }
    eng::Label* worn_label() const { return worn_; }

    void process(double dt) override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<Wardrobe>(); }

private:
    void build();

    CharacterIllustration* illustration_ = nullptr;
    std::array<eng::Button*, 4> tabs_{};
    eng::Button* exit_ = nullptr;
    eng::Node* grid_ = nullptr;
    eng::Node* cover_ = nullptr;
    eng::Label* worn_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
