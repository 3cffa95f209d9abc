#pragma once
// Short messages stacked top-centre, newest at the bottom, each gone after 2.3 s.
// The first child is the hidden template tip; every message is a copy of it.
#include <string>

#include "engine/core/task.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Label;
class Panel;
}  // namespace eng

namespace ff {

class TipsColumn : public eng::Node {
public:
    static constexpr double SHOW_TIME = 2.0;  // then "out" plays
    static constexpr double OUT_TIME = 0.3;   // then the message is removed
    static constexpr int FONT_SIZE = 18;
    static constexpr float TOP = 96, CENTRE_X = 576, GAP = 8;
    static constexpr float PAD_X = 18, PAD_Y = 8, MAX_TEXT_WIDTH = 600;

    TipsColumn();

    // Appends a copy of the template showing `text` and starts its life.
    eng::Panel* show_tip(const std::string& text);

    eng::Panel* tip_template() const;
    // The messages on screen in order of arrival, leaving ones included.
    size_t tip_count() const { return child_count() - 1; }
    eng::Panel* tip(size_t i) const;
    static eng::Label* tip_label(const eng::Panel* tip);
    static eng::AnimationPlayer* tip_animation(const eng::Panel* tip);

    // Messages slide up into the room left by ones that leave.
    void process(double dt) override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<TipsColumn>(*this); }

private:
    // Where each message belongs: stacked under the top, centred.
    template <class F>
    void for_each_slot(F&& f) const;
    static eng::Task tip_life(eng::Panel* tip);
};

}  // namespace ff
