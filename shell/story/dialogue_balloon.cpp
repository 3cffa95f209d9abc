/*
 * Plays one dialogue section as a small interpreter over its steps. run() carries out steps from
 * pc_ until it shows a line or finishes; process() then types the line and reads the keys, and
 * press() or choose() sends control back to run(). line_ and choices_ point into section_.steps,
 * so that vector must not change once the balloon is built. After finish(), presses, choices and
 * frames have no effect.
 */
#include "shell/story/dialogue_balloon.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/global.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

constexpr eng::Vec2 VIEW = eng::SceneTree::VIEW_SIZE;
constexpr eng::Vec2 BUBBLE_AT{96, 452}, BUBBLE_SIZE{960, 168};
constexpr float TEXT_PAD = 28;
constexpr float RESPONSE_W = 460, RESPONSE_H = 48, RESPONSE_GAP = 12;
// A section that jumps round without ever reaching a line is a broken file, not a hang.
constexpr int MAX_STEPS_WITHOUT_LINE = 10000;

// The parser lets through one to three digits only, so the conversion succeeds; 0 stands if no
// digit is found.
int frame_of(const std::string& arg) {
    int f = 0;
    std::from_chars(arg.data(), arg.data() + arg.size(), f);
    return f;
}

}  // namespace

DialogueBalloon::DialogueBalloon(DialogueSection section, Host host, std::map<std::string, std::string> values)
    : section_(std::move(section)), host_(std::move(host)), values_(std::move(values)) {
    name = "dialogue";
    size = VIEW;  // a click anywhere goes on
    process_mode = eng::ProcessMode::Always;

    bubble_ = make_child<eng::Panel>({
        .name = "bubble",
        .position = BUBBLE_AT,
        .size = BUBBLE_SIZE,
        .radius = 16,
        .mouse_filter = eng::MouseFilter::Ignore,
    });

    name_tag_ = make_child<eng::Panel>({
        .name = "name_tag",
        .position = BUBBLE_AT + eng::Vec2{24, -26},
        .size = {160, 44},
        .fill = palette::TEAL,
        .inner_line = eng::Color(0, 0, 0, 0),
        .mouse_filter = eng::MouseFilter::Ignore,
    });
    name_ = name_tag_->make_child<eng::Label>({
        .name = "speaker",
        .font_size = 24,
        .color = palette::CREAM,
        .outline = 2,
        .position = {0, 4},
        .size = {160, 36},
        .align = eng::HAlign::Center,
    });

    text_ =
        eng::add_label(*bubble_, "text", 24, {TEXT_PAD, TEXT_PAD}, BUBBLE_SIZE - eng::Vec2{2 * TEXT_PAD, 2 * TEXT_PAD});
    text_->autowrap = true;

    next_mark_ = bubble_->make_child<eng::Shape>({
        .name = "next",
        .kind = eng::Shape::Kind::Polygon,
        .position = BUBBLE_SIZE - eng::Vec2{34, 26},
        .points = {{-10, -6}, {10, -6}, {0, 8}},
        .fill = palette::TEAL,
        .outline_width = 2,
        .outline_color = palette::CHARCOAL,
    });

    response_box_ = make_child<eng::Node>();
    response_box_->name = "responses";
    // Comes last because it needs the widgets above. It can call the host, even its end, before
    // the caller has the balloon in hand.
    run();
}

std::unique_ptr<eng::Node> DialogueBalloon::clone_self() const {
    // The copy starts at the first step again instead of copying line_ and choices_, which would
    // point into this object's section_. Its constructor also repeats the commands before the
    // first line on the same host.
    return std::make_unique<DialogueBalloon>(section_, host_, values_);
}

const std::string& DialogueBalloon::shown_text() const { return text_->text; }

bool DialogueBalloon::complete() const { return !line_ || shown_chars() >= utf8_chars(line_->text); }

void DialogueBalloon::run() {
    for (int guard = 0; pc_ < section_.steps.size(); ++guard) {
        // Skipped steps count too. The count starts afresh on each call, so it measures a single
        // stretch without a line.
        if (guard > MAX_STEPS_WITHOUT_LINE) {
            eng::log_line("Dialogue " + section_.title + " goes round without a line; it ends here");
            break;
        }
        // pc_ moves on before the step acts, so go_to() can overwrite it and a later run() starts
        // after this step.
        const DialogueStep& s = section_.steps[pc_++];
        if (!holds(s.condition, values_)) continue;
        switch (s.kind) {
            case DialogueStep::Kind::Label:
            case DialogueStep::Kind::Response: continue;  // a response whose line was skipped
            case DialogueStep::Kind::Jump:
                if (!go_to(s.target)) return finish();
                continue;
            case DialogueStep::Kind::Command:
                if (s.command == "end") return finish();
                if (s.command == "talk" && host_.talk) host_.talk(s.args[0], frame_of(s.args[1]));
                if (s.command == "show_c" && host_.show_c) host_.show_c(s.args[0]);
                if (s.command == "hide_c" && host_.hide_c) host_.hide_c(s.args[0]);
                continue;
            case DialogueStep::Kind::Line: show_line(s); return;
        }
    }
    finish();  // a section without @end still ends
}

bool DialogueBalloon::go_to(const std::string& label) {
    auto it = section_.labels.find(label);
    if (it == section_.labels.end()) return false;  // a parsed file has every label it names
    pc_ = it->second;
    return true;
}

void DialogueBalloon::show_line(const DialogueStep& step) {
    line_ = &step;
    shown_ = 0;
    text_->text.clear();
    const bool narrated = step.speaker == NARRATOR;
    name_tag_->visible = !narrated;
    name_->text = narrated ? "" : step.speaker;
    const float x = host_.speaker_x ? host_.speaker_x(step.speaker) : -1;
    const float left = BUBBLE_AT.x + 24, right = BUBBLE_AT.x + BUBBLE_SIZE.x - 24 - name_tag_->size.x;
    // The tag is centred on the speaker and kept 24 inside the bubble's ends: with a tag 160 wide,
    // x = 600 gives 520 and x = 1100 stops at 872.
    name_tag_->position.x = x < 0 ? left : std::clamp(x - name_tag_->size.x / 2, left, right);
    choices_.clear();
    // Passes over each response of this line, whether its condition holds or not, so pc_ ends up
    // behind the choice. If none holds, the line goes on like a plain one.
    while (pc_ < section_.steps.size() && section_.steps[pc_].kind == DialogueStep::Kind::Response) {
        const DialogueStep& r = section_.steps[pc_++];
        if (holds(r.condition, values_)) choices_.push_back(&r);
    }
    // offer_responses() does nothing while old buttons are still listed.
    drop_buttons();
}

void DialogueBalloon::drop_buttons() {
    for (eng::Button* b : buttons_) b->queue_free();  // one of them may be mid-press
    buttons_.clear();
    button_connections_.clear();
}

void DialogueBalloon::offer_responses() {
    if (choices_.empty() || !buttons_.empty()) return;
    const float total = float(choices_.size()) * (RESPONSE_H + RESPONSE_GAP) - RESPONSE_GAP;
    // Stacks the buttons above the bubble with 40 to spare. Three take 3 * 60 - 12 = 168, so y
    // starts at 452 - 40 - 168 = 244 and the last ends at 412.
    float y = BUBBLE_AT.y - 40 - total;
    for (size_t i = 0; i < choices_.size(); ++i, y += RESPONSE_H + RESPONSE_GAP) {
        auto* b = response_box_->make_child<eng::Button>();
        b->name = "response";
        b->set_text(choices_[i]->text);
        b->size = {RESPONSE_W, RESPONSE_H};
        b->position = {(VIEW.x - RESPONSE_W) / 2, y};
        button_connections_ += b->pressed.connect([this, i] { choose(i); });
        button_connections_ += b->mouse_entered.connect([this, i] {
            selected_ = int(i);
            highlight();
        });
        buttons_.push_back(b);
    }
    selected_ = 0;
    highlight();
}

void DialogueBalloon::highlight() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const bool on = int(i) == selected_;
        buttons_[i]->outline_color = on ? palette::GOLD : palette::CHARCOAL;
        buttons_[i]->outline_width = on ? 5 : 3;
    }
}

void DialogueBalloon::select(int step) {
    if (buttons_.empty()) return;
    const int n = int(buttons_.size());
    // In C++ % keeps the sign, so n is added before the second one: from 0 with step -1 and n = 3,
    // -1 becomes 2.
    selected_ = ((selected_ + step) % n + n) % n;
    highlight();
}

void DialogueBalloon::press() {
    if (finished_ || !line_) return;
    if (!complete()) {
        // Makes complete() true, so process() types no further and the next press can go on.
        shown_ = double(utf8_chars(line_->text));
        text_->text = line_->text;
        offer_responses();
        return;
    }
    if (choices_.empty()) run();  // a choice waits for its answer
}

void DialogueBalloon::choose(size_t index) {
    if (finished_ || !complete() || index >= choices_.size()) return;
    global().play_sound("click");
    if (go_to(choices_[index]->target)) run();
    else finish();
}

void DialogueBalloon::finish() {
    if (finished_) return;
    // Set before the host is called, so a press or choice made from within end does nothing, and
    // end is called once at most.
    finished_ = true;
    drop_buttons();
    choices_.clear();
    if (host_.end) host_.end();
}

void DialogueBalloon::process(double dt) {
    if (finished_ || !line_) return;
    blink_ += dt;
    next_mark_->visible = complete() && choices_.empty() && std::fmod(blink_, 1.0) < 0.6;
    auto& in = eng::input();
    // Movement is read before "use", so if both arrive in one frame the newly highlighted response
    // is taken.
    if (in.is_action_just_pressed("up") || in.is_action_just_pressed("left")) select(-1);
    if (in.is_action_just_pressed("down") || in.is_action_just_pressed("right")) select(1);
    if (in.is_action_just_pressed("use")) {
        if (complete() && !buttons_.empty()) choose(size_t(selected_));
        else press();
        // The line may have changed or its typing may be over, so this frame types nothing.
        return;
    }
    const std::u32string letters = utf8_decode(line_->text);
    const size_t before = shown_chars();
    if (before >= letters.size()) return;
    // The fraction carries over between frames: at 60 frames a second each adds 0.5, so a letter
    // appears every second frame.
    shown_ = std::min(shown_ + CHARS_PER_SECOND * dt, double(letters.size()));
    const size_t now = shown_chars();
    if (now == before) return;
    int sounding = 0;
    for (size_t i = before; i < now; ++i) sounding += sounds_when_typed(letters[i]);
    if (sounding > 0) {
        ticks_ += sounding;
        global().play_sound("type_out");  // one tick a frame, however many letters came
    }
    text_->text = utf8_prefix(line_->text, now);
    if (now == letters.size()) offer_responses();
}

bool DialogueBalloon::pointer(const eng::PointerEvent& e) {
    const bool primary = e.button == eng::PointerEvent::Button::Left || e.touch_index >= 0;
    if (!primary) return false;
    // Only claims the event; the action waits for the release, so one click acts once.
    if (e.type == eng::PointerEvent::Type::Down) return true;
    if (e.type == eng::PointerEvent::Type::Up) {
        press();
        return true;
    }
    return false;
}

}  // namespace ff
