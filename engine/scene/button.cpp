/*
 * Turns pointer events into a press, its signals and the toggle flag, and draws the look that
 * follows. state() works the look out afresh from the flags, and body_color(), press_offset(),
 * layout() and draw() all build on it, so the parts agree. layout() places the caption and icon
 * children and notes in laid_ what it placed them for; process() compares that note each frame and
 * lays out again when it is stale. Signals go out after the members are updated, because a
 * listener may free the button.
 */
#include "engine/scene/button.hpp"

#include "engine/render/canvas.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/sprite.hpp"

namespace eng {

namespace {
const std::string NO_TEXT;
constexpr const char* LABEL_NAME = "text";
constexpr const char* ICON_NAME = "icon";

// Moves the colour 60% of the way to its own brightness and halves its alpha: opaque red (1, 0, 0)
// becomes about (0.58, 0.18, 0.18) at alpha 0.5.
Color greyed(Color c) {
    float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    Color g = lerp(c, Color{luma, luma, luma, c.a}, 0.6f);
    return g.with_alpha(c.a * 0.5f);
}

bool starts_press(const PointerEvent& e) { return e.touch_index >= 0 || e.button == PointerEvent::Button::Left; }
}  // namespace

Button::Button() {
    set_rests_while_hidden(true);  // its process only lays out the look
    auto* l = make_child<Label>();
    l->name = LABEL_NAME;
    l->font_size = 18;
    l->color = Color::rgb(0xFFF7E8);
    l->outline = 2;
    l->outline_color = Color::rgb(0x2A211D);
    l->align = HAlign::Center;
    l->valign = VAlign::Center;
}

// The caption and icon come along as cloned children; a press in progress does not.
Button::Button(const Button& o)
    : Control(o),
      fill(o.fill),
      fill_hover(o.fill_hover),
      fill_pressed(o.fill_pressed),
      fill_disabled(o.fill_disabled),
      outline_color(o.outline_color),
      outline_width(o.outline_width),
      radius(o.radius),
      flat(o.flat),
      dimmed(o.dimmed),
      toggle_mode(o.toggle_mode),
      button_pressed(o.button_pressed) {}

// Looked up by name on each call, not kept as a pointer, so a cloned button finds its own child;
// callers must cope with null.
Label* Button::label() const { return find_as<Label>(LABEL_NAME); }
Sprite* Button::icon_sprite() const { return find_as<Sprite>(ICON_NAME); }

void Button::set_text(std::string text) {
    Label* l = label();
    if (!l) return;  // the caption was removed on purpose
    l->text = std::move(text);
    layout();
}

const std::string& Button::text() const {
    Label* l = label();
    return l ? l->text : NO_TEXT;
}

void Button::set_icon(std::string path) {
    Sprite* s = icon_sprite();
    if (!s) {
        if (path.empty()) return;
        s = make_child<Sprite>();
        s->name = ICON_NAME;
    }
    s->texture = std::move(path);
    layout();
}

const std::string& Button::icon() const {
    Sprite* s = icon_sprite();
    return s ? s->texture : NO_TEXT;
}

void Button::set_pressed(bool on, bool notify) {
    // Returning on an unchanged value also ends the recursion when a `toggled` listener sets the
    // same state again.
    if (button_pressed == on) return;
    button_pressed = on;
    layout();
    if (notify) toggled.emit(on);
}

void Button::cancel_press() {
    if (!pressing_) return;
    // With the flag down, the pointer's later Up is refused in pointer(), so no click can follow.
    pressing_ = false;
    layout();
    button_up.emit();
}

Button::State Button::state() const {
    // The order matters: disabled hides a press or a set toggle. A press dragged outside stops
    // looking pressed, unless the toggle holds it down.
    if (disabled || dimmed) return State::Disabled;
    if ((pressing_ && inside_) || (toggle_mode && button_pressed)) return State::Pressed;
    if (hovered()) return State::Hover;
    return State::Normal;
}

Color Button::body_color() const {
    switch (state()) {
        case State::Hover: return fill_hover.value_or(fill.lightened(0.08f));
        case State::Pressed: return fill_pressed.value_or(fill.darkened(0.10f));
        case State::Disabled: return fill_disabled.value_or(greyed(fill));
        case State::Normal: break;
    }
    return fill;
}

void Button::layout() {
    laid_ = {state(), size, child_count()};
    float dy = press_offset();
    Color look = state() == State::Disabled ? greyed(Color{}) : Color{};
    Sprite* icon = icon_sprite();
    Label* l = label();
    bool has_text = l && !l->text.empty();
    float text_x = 0;
    if (icon) {
        icon->centered = true;
        icon->self_modulate = look;
        if (has_text) {
            // Icon in a square on the left, the caption centred in what is left.
            float side = size.y;
            icon->position = {side / 2, size.y / 2 + dy};
            // On a 120 x 40 button the icon's centre is at x = 20 and the caption gets 30 to 120,
            // reaching a little into the icon's square.
            text_x = side * 0.75f;
        } else {
            icon->position = {size.x / 2, size.y / 2 + dy};
        }
    }
    if (l) {
        l->position = {text_x, dy};
        // A button narrower than text_x would otherwise give the label a negative width.
        l->size = {std::max(0.f, size.x - text_x), size.y};
        l->self_modulate = look;
    }
}

void Button::process(double) {
    // Disabled in the middle of a press: the press is simply gone.
    if (disabled) pressing_ = false;
    // Hover, `disabled`, `dimmed` and `size` can change without a call to layout(), so they are
    // caught here.
    if (laid_ != Laid{state(), size, child_count()}) layout();
}

bool Button::pointer(const PointerEvent& e) {
    using T = PointerEvent::Type;
    if (disabled) return false;
    // A local copy, so it can still be asked once the button and its members are gone.
    std::weak_ptr<char> life = life_;
    switch (e.type) {
        case T::Down:
            // One press at a time: a second finger is refused while the first holds the button.
            if (pressing_ || !starts_press(e) || !has_point(e.pos)) return false;
            pressing_ = true;
            inside_ = true;
            press_id_ = e.touch_index;
            layout();
            button_down.emit();
            return true;
        case T::Move:
            if (!pressing_ || e.touch_index != press_id_) return false;
            inside_ = has_point(e.pos);
            layout();
            return true;
        case T::Up: {
            if (!pressing_ || e.touch_index != press_id_) return false;
            // Every mouse button shares index -1, so releasing the right one must not end a left
            // press.
            if (press_id_ < 0 && e.button != PointerEvent::Button::Left) return false;
            pressing_ = false;
            bool click = has_point(e.pos);
            // Flipped before any signal, so `button_up` listeners already see the new toggle
            // state.
            if (click && toggle_mode) button_pressed = !button_pressed;
            layout();
            // Any listener may free this button: check before each further signal.
            button_up.emit();
            if (!click || life.expired()) return true;
            if (toggle_mode) {
                toggled.emit(button_pressed);
                if (life.expired()) return true;
            }
            pressed.emit();
            return true;
        }
        case T::Wheel: break;
    }
    return false;
}

void Button::draw(Canvas& canvas, const Transform2D& xf, Color mod) const {
    // The same offset as in layout(), so body and caption sink together.
    Transform2D body_xf = xf * Transform2D::make({0, press_offset()}, 0, {1, 1});
    RoundedRect body({0, 0}, size, radius);
    canvas.fill_polygon(body.points(), body_xf, body_color() * mod);
    if (outline_width > 0) {
        Color oc = state() == State::Disabled ? outline_color.with_alpha(outline_color.a * 0.5f) : outline_color;
        canvas.polyline(body.points(), body_xf, outline_width, oc * mod, true);
    }
}

}  // namespace eng
