#pragma once
// A row of hints, each a few drawn keys or pad buttons and what they do. It shows the
// keyboard's keys or the pad's buttons, whichever was used last, and changes over as soon
// as the other is used. After the pointer it shows the keys, or nothing where the page says
// in words what the pointer does (`keys_for_pointer` off).
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/scene/node.hpp"
#include "shell/hint_glyph.hpp"
#include "shell/palette.hpp"

namespace ff {

class ControlsHint : public eng::Node {
public:
    struct Glyph {
        HintGlyph::Kind kind;
        std::string text;
        eng::Color face = palette::TEAL;
    };
    struct Entry {
        std::vector<Glyph> glyphs;
        std::string caption;
    };
    static constexpr float GLYPH_GAP = 3, CAPTION_GAP = 6, ENTRY_GAP = 18;
    // Captions are cream with an outline over the map; a card gives its own colour.
    void set_caption_style(eng::Color color, int outline);

    ControlsHint(std::vector<Entry> keyboard, std::vector<Entry> pad, bool keys_for_pointer = true);

    // Whether the pad's buttons are the ones shown; whether anything is.
    bool shows_pad() const { return shown_ == eng::Input::Device::Pad; }
    bool empty() const { return child_count() == 0; }
    float width() const { return width_; }
    void process(double dt) override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<ControlsHint>(*this); }

private:
    // Which set a device shows: the pointer's is the keyboard's or none.
    eng::Input::Device shows_for(eng::Input::Device d) const;
    void build(eng::Input::Device d);

    std::vector<Entry> keyboard_, pad_;
    bool keys_for_pointer_;
    eng::Input::Device shown_ = eng::Input::Device::Keyboard;
    float width_ = 0;
    eng::Color caption_color_ = palette::CREAM;
    int caption_outline_ = 2;
};

}  // namespace ff
