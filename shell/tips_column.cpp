/*
 * Shows short messages in a centred column and removes each after a fixed time. show_tip clones
 * the hidden template, sizes the copy to its text, puts it at its slot and starts a task that
 * later fades it out and frees it. process moves the messages toward their slots, so when one is
 * freed those below it slide up. Slots are not stored: they are worked out anew from the order and
 * heights of the children.
 */
#include "shell/tips_column.hpp"

#include <algorithm>

#include "engine/scene/animation_player.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "shell/palette.hpp"
#include "shell/slide.hpp"

namespace ff {

namespace {

constexpr double IN_TIME = 0.2;

eng::Animation tip_in() {
    eng::Animation a;
    a.length = IN_TIME;
    auto& fade = a.add(eng::Track::modulate(""));
    fade.ease_out = true;
    fade.key(0, eng::Color{1, 1, 1, 0}).key(IN_TIME, eng::Color{1, 1, 1, 1});
    return a;
}

eng::Animation tip_out() {
    eng::Animation a;
    a.length = TipsColumn::OUT_TIME;
    a.add(eng::Track::modulate("")).key(0, eng::Color{1, 1, 1, 1}).key(TipsColumn::OUT_TIME, eng::Color{1, 1, 1, 0});
    return a;
}

}  // namespace

TipsColumn::TipsColumn() {
    name = "tips";
    process_mode = eng::ProcessMode::Always;  // messages come and go while paused too

    auto* tip = make_child<eng::Panel>({
        .name = "tip",
        .radius = 10,
        .fill = palette::CHARCOAL.with_alpha(0.92f),
        .outline_color = palette::OUTLINE,
        .outline_width = 2,
        .inner_line = eng::Color{0, 0, 0, 0},
        .mouse_filter = eng::MouseFilter::Ignore,  // a message never blocks the button under it
        .visible = false,
    });

    auto* text = tip->make_child<eng::Label>({
        .name = "text",
        .font_size = FONT_SIZE,
        .color = palette::CREAM,
        .outline = 2,
        .outline_color = palette::OUTLINE,
        .align = eng::HAlign::Center,
        .autowrap = true,
    });
    // The wrap width must be in place before text is measured; show_tip also centres by it.
    text->size.x = MAX_TEXT_WIDTH;

    auto* anim = tip->make_child<eng::AnimationPlayer>();
    anim->name = "anim";
    anim->add_animation("in", tip_in());
    anim->add_animation("out", tip_out());
}

eng::Panel* TipsColumn::tip_template() const { return static_cast<eng::Panel*>(child(0)); }
// Child 0 is the template, so message i is child i + 1.
eng::Panel* TipsColumn::tip(size_t i) const { return static_cast<eng::Panel*>(child(i + 1)); }
eng::Label* TipsColumn::tip_label(const eng::Panel* tip) { return tip->find_as<eng::Label>("text"); }
eng::AnimationPlayer* TipsColumn::tip_animation(const eng::Panel* tip) {
    return tip->find_as<eng::AnimationPlayer>("anim");
}

// Walks the messages in order with a running top edge. A first message 136 wide and 36 high gets
// the slot (508, 96), and the next one starts at 96 + 36 + 8 = 140.
template <class F>
void TipsColumn::for_each_slot(F&& f) const {
    float y = TOP;
    for (size_t i = 0; i < tip_count(); ++i) {
        eng::Panel* t = tip(i);
        f(t, eng::Vec2{CENTRE_X - t->size.x / 2, y});
        y += t->size.y + GAP;
    }
}

eng::Panel* TipsColumn::show_tip(const std::string& text) {
    auto copy = tip_template()->clone_as<eng::Panel>();
    eng::Label* label = tip_label(copy.get());
    label->text = text;
    eng::Vec2 ts = label->text_size();
    // Text 100 wide gives a panel 136 wide. The label, 600 wide, then starts at 68 - 300 = -232,
    // which puts its centre at 68, the middle of the panel.
    copy->size = {std::max(ts.x, 0.f) + 2 * PAD_X, ts.y + 2 * PAD_Y};
    // The label box is the full wrap width, centred on the message.
    label->position = {copy->size.x / 2 - MAX_TEXT_WIDTH / 2, PAD_Y};
    label->size.y = ts.y;

    // The copy has to be a child before the slots are walked, or it would get none.
    eng::Panel* tip = add_child(std::move(copy));
    // A new message appears in its slot; only later moves are animated.
    for_each_slot([tip](eng::Panel* t, eng::Vec2 slot) {
        if (t == tip) t->position = slot;
    });
    tip_animation(tip)->play("in");
    tip->visible = true;
    tip->tasks.spawn(tip_life(tip));
    return tip;
}

// A leaving message holds its slot until it is freed, so the others move up only after its fade.
eng::Task TipsColumn::tip_life(eng::Panel* tip) {
    co_await eng::wait(SHOW_TIME);
    tip_animation(tip)->play("out");
    co_await eng::wait(OUT_TIME);
    tip->queue_free();
}

void TipsColumn::process(double dt) {
    for_each_slot([dt](eng::Panel* t, eng::Vec2 slot) { t->position = slide_toward(t->position, slot, dt); });
}

}  // namespace ff
