#pragma once
// A row of hints, each a few drawn keys or pad buttons and what they do. It shows the
// keyboard's keys or the pad's buttons, whichever was used last (the pointer counts as the
// keyboard's), and changes over as soon as the other is used.
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/scene/node.hpp"
#include "shell/hint_glyph.hpp"

namespace ff {

class ControlsHint : public eng::Node {
public:
    struct Glyph {
        HintGlyph::Kind kind;
        std::string text;
        eng::Color face = eng::Color::rgb(0x2F8C8C);
    };
    struct Entry {
        std::vector<Glyph> glyphs;
        std::string caption;
    };
    static constexpr float GLYPH_GAP = 3, CAPTION_GAP = 6, ENTRY_GAP = 18;

    ControlsHint(std::vector<Entry> keyboard, std::vector<Entry> pad);

    // Whether the pad's buttons are the ones shown.
    bool shows_pad() const { return pad_shown_; }
    void process(double dt) override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<ControlsHint>(*this); }

private:
    void build(bool pad);

    std::vector<Entry> keyboard_, pad_;
    bool pad_shown_ = false;
};

}  // namespace ff
