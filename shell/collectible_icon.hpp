#pragma once
// One collectible's picture with its rarity outline and count; hovering it opens the
// collectible's hover panel, whose text is the icon's tip. "normal" icons show what is held, "record" icons the
// collection (locked ones as black silhouettes, ones never found greyed).
#include <string>

#include "engine/scene/control.hpp"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace ff {

class CollectibleIcon : public eng::Control {
public:
    static constexpr float SIZE = 56, PICTURE_SIZE = 48;
    static constexpr uint32_t GREY_OUTLINE = 0xBEBEBEFF;

    CollectibleIcon();
    CollectibleIcon(const CollectibleIcon& o);

    std::string type = "normal";  // "normal" or "record"
    std::string id_name;          // collectible key
    int id = 0, level = 0, num = 0;
    // This icon's own drawing settings: outline colour and a brightness shift (-1 is black).
    eng::Color outline_color;
    float brightness = 0;

    // Reads the collectible from Global and shows it; an unknown key hides the icon.
    void init(const std::string& key);

    eng::Sprite* picture() const;
    eng::Label* count_label() const;

    void _on_mouse_entered();
    void _on_mouse_exited();

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<CollectibleIcon>(*this); }

private:
    enum class Look { Known, Locked, Unseen };
    Look look() const;
    // What the hover card is opened with: its colour and the key it explains ("" unseen).
    struct Card {
        eng::Color color;
        std::string key;
    };
    Card card() const;
    eng::Connections connections_;
};

}  // namespace ff
