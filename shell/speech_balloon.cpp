#include "shell/speech_balloon.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "shell/story/dialogue.hpp"

namespace ff {

namespace {

constexpr float PAD = 12;
constexpr float TAIL = 12;  // the tail's height; the node's origin is its tip

}  // namespace

SpeechBalloon::SpeechBalloon() {
    name = "speech_balloon";
    visible = false;
    process_mode = eng::ProcessMode::Always;  // typing is real time: a pause does not hold it
    build();
    hide_conn_ = hide_timer.timeout.connect([this] { _on_hide_timer_timeout(); });
}

void SpeechBalloon::build() {
    bubble = make_child<eng::Panel>({.name = "bubble", .radius = 12, .mouse_filter = eng::MouseFilter::Ignore});
    make_child<eng::Shape>({
        .name = "tail",
        .kind = eng::Shape::Kind::Polygon,
        .points = {{-9, -TAIL - 2}, {9, -TAIL - 2}, {0, 0}},
        .fill = bubble->fill,
        .outline_width = 3,
        .outline_color = bubble->outline_color,
    });
    // Covers the tail's top edge so tail and bubble read as one outline.
    make_child<eng::Shape>({
        .name = "seam",
        .kind = eng::Shape::Kind::Rect,
        .position = {-6.5f, -TAIL - 4},
        .size = {13, 4},
        .fill = bubble->fill,
    });
    label = bubble->make_child<eng::Label>({.name = "text", .font_size = 18, .position = {PAD, PAD}, .autowrap = true});
    layout();
}

void SpeechBalloon::layout() {
    // Sized to the whole line, so the bubble does not grow while it types.
    eng::Label probe;
    probe.text = text.empty() ? " " : text;
    probe.font_size = label->font_size;
    probe.autowrap = true;
    probe.size = {width - 2 * PAD, 0};
    eng::Vec2 t = probe.text_size();
    t.x = std::max(t.x, 24.f);
    t.y = std::max(t.y, float(label->font_size) * 1.4f);
    label->size = {width - 2 * PAD, t.y};
    bubble->size = {std::min(t.x, width - 2 * PAD) + 2 * PAD, t.y + 2 * PAD};
    bubble->position = {-bubble->size.x / 2, -TAIL - bubble->size.y};
}

void SpeechBalloon::show_dialogue(const std::string& line) {
    visible = true;
    hide_timer.stop();
    text = line;
    shown = 0;
    label->text.clear();
    layout();
    if (text.empty()) hide_timer.start(hide_after);  // nothing to type: it is already whole
}

size_t SpeechBalloon::shown_chars() const { return size_t(shown); }
size_t SpeechBalloon::text_chars() const { return utf8_chars(text); }

void SpeechBalloon::process(double dt) {
    const size_t total = text_chars();
    if (shown_chars() >= total) return;
    const size_t before = shown_chars();
    shown = std::min(shown + chars_per_second * dt, double(total));
    const size_t now = shown_chars();
    if (now == before) return;
    label->text = utf8_prefix(text, now);
    if (is_visible_in_tree()) global().play_sound("type_out");
    if (now == total) hide_timer.start(hide_after);
}

void SpeechBalloon::_on_hide_timer_timeout() {
    visible = false;
    text.clear();
    label->text.clear();
    shown = 0;
}

}  // namespace ff
