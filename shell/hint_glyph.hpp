#pragma once
// One key or pad button drawn in a hint: a key cap with its name, a round face button with
// its letter, the d-pad's cross, the stick or a shoulder tab. Drawn shapes, so a hint reads
// as the thing under the thumb rather than a letter in brackets.
#include <string>

#include "engine/scene/control.hpp"
#include "shell/palette.hpp"

namespace eng {
class Label;
}

namespace ff {

class HintGlyph : public eng::Control {
public:
    enum class Kind { Key, FaceButton, DPad, Stick, Shoulder };
    static constexpr float HEIGHT = 22;

    HintGlyph(Kind kind, std::string text = "", eng::Color face = palette::TEAL);

    Kind kind() const { return kind_; }
    const std::string& text() const;

    bool draws() const override { return true; }
    void draw(eng::Canvas& canvas, const eng::Transform2D& xf, eng::Color mod) const override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<HintGlyph>(*this); }

private:
    Kind kind_;
    eng::Color face_;
    eng::Label* label_ = nullptr;
};

}  // namespace ff
