#include "shell/hover_panel.hpp"

#include <algorithm>

#include "catalog/collectibles.hpp"
#include "catalog/ingredients.hpp"
#include "engine/input/input.hpp"
#include "engine/render/fonts.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/icon_template.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

constexpr std::string_view unknown_scp_text = "[未知藏品]\n此藏品还藏匿于荒野之中";

struct Hsv {
    float h, s, v;
};

Hsv to_hsv(eng::Color c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    float h = 0;
    if (d > 0) {
        if (hi == c.r) h = (c.g - c.b) / d;
        else if (hi == c.g) h = 2 + (c.b - c.r) / d;
        else h = 4 + (c.r - c.g) / d;
        h /= 6;
        if (h < 0) h += 1;
    }
    return {h, hi > 0 ? d / hi : 0, hi};
}

bool is_dark(eng::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.45f; }

}  // namespace

// The blank lines leave room for the row of carrier pictures under "[来源]".
std::string tag_card_text(std::string_view effect) { return "[来源]\n\n\n[效果]\n" + std::string(effect); }

std::string collectible_card_text(const Collectible* c) {
    if (!c) return std::string(unknown_scp_text);
    if (c->locked) return "[锁定的藏品]\n" + c->unlock_info;
    return "[" + c->key + "]\n" + c->info;
}

HoverPanel::HoverPanel(Kind kind) : kind_(kind) {
    name = kind == Kind::Tag           ? "tag_panel"
           : kind == Kind::Collectible ? "scp_panel"
           : kind == Kind::Medal       ? "award_panel"
                                       : "tip_panel";
    visible = false;
    mouse_filter = eng::MouseFilter::Ignore;  // never steal the hover from what it explains
    process_mode = eng::ProcessMode::Always;

    make_child<eng::Panel>({.name = "background", .mouse_filter = eng::MouseFilter::Ignore});

    // The text box is drawn twice, the second copy exactly over the first: a firmer
    // stroke that stays legible on tinted cards at small print.
    for (const char* label_name : {"text", "text_over"}) {
        auto* l = make_child<eng::Label>({
            .name = label_name,
            .font_size = FONT_SIZE,
            .position = {PAD_X, PAD_Y},
            .autowrap = true,
        });
        l->size.x = text_width();
    }

    if (kind == Kind::Tag) {
        auto* row = make_child<eng::Node>();
        row->name = "icons";
        row->make_child<eng::Sprite>(icon_template("icon"));
    }
    if (kind == Kind::Medal) {
        make_child<eng::Sprite>({
            .name = "picture",
            // Outfit icon sheets share the grid of the ingredient sheets.
            .hframes = icon_sheet_columns,
            .vframes = icon_sheet_rows,
            .size = {PICTURE_SIZE, PICTURE_SIZE},
            .centered = false,
        });
    }
    // A tag card is tinted by the tag's hue: a pale wash of it, strong enough to tell tags apart.
    set_background(kind == Kind::Tag ? eng::Color::hsv(38.f / 360, 0.26f, 0.97f) : palette::PANEL);
    layout();
}

eng::Panel* HoverPanel::background() const { return find_as<eng::Panel>("background"); }
eng::Label* HoverPanel::text_label() const { return find_as<eng::Label>("text"); }
eng::Label* HoverPanel::text_over() const { return find_as<eng::Label>("text_over"); }
eng::Node* HoverPanel::icon_row() const { return find("icons"); }
eng::Sprite* HoverPanel::picture() const { return find_as<eng::Sprite>("picture"); }

const std::string& HoverPanel::text() const { return text_label()->text; }

void HoverPanel::set_text(const std::string& text) {
    text_label()->text = text;
    text_over()->text = text;
    layout();
}

void HoverPanel::set_background(eng::Color c) {
    auto* bg = background();
    bg->fill = c;
    bg->inner_line = c.darkened(0.08f);
    eng::Color ink = is_dark(c) ? palette::CREAM : palette::CHARCOAL;
    for (eng::Label* l : {text_label(), text_over()}) l->color = ink;
}

void HoverPanel::set_hue(float hue) {
    Hsv now = to_hsv(background_color());
    set_background(eng::Color::hsv(hue, now.s, now.v));
}

eng::Color HoverPanel::background_color() const { return background()->fill; }

void HoverPanel::clear_icons() {
    if (auto* row = icon_row()) row->clear_children(1);
}

void HoverPanel::add_icon(std::string_view sheet, int frame, float width) {
    eng::Node* row = icon_row();
    if (!row) return;
    auto icon = row->child(0)->clone_as<eng::Sprite>();
    icon->texture = std::string(sheet);
    icon->frame = frame;
    icon->size = {width, width};
    icon->position = {static_cast<float>(row->child_count() - 1) * width, 0};
    icon->visible = true;
    row->add_child(std::move(icon));
    layout();
}

float HoverPanel::text_width() const { return WIDTH - 2 * PAD_X - (kind_ == Kind::Medal ? PICTURE_SIZE + PAD_X : 0); }

void HoverPanel::layout() {
    eng::Label* text = text_label();
    if (!text) return;  // still being built
    eng::Vec2 ts = text->text_size();
    float content_w = std::min(ts.x, text_width());
    float content_h = ts.y;

    if (eng::Node* row = icon_row()) {
        // The two blank lines under "[来源]" hold the row; icons sit centred in them.
        float line = static_cast<float>(eng::fonts().line_height(FONT_SIZE));
        float icon = row->child_count() > 1 ? static_cast<eng::Sprite*>(row->child(1))->size.x : 0;
        row->position = {PAD_X, PAD_Y + line + std::max(0.f, (2 * line - icon) / 2)};
        content_w = std::max(content_w, icon * static_cast<float>(row->child_count() - 1));
    }
    if (eng::Sprite* pic = picture()) {
        pic->position = {PAD_X + content_w + PAD_X, PAD_Y};
        content_w += PAD_X + PICTURE_SIZE;
        content_h = std::max(content_h, PICTURE_SIZE);
    }
    // The text box spans the content, so a medal card taller than its text stays on screen too.
    text->size.y = content_h;
    text_over()->size.y = content_h;
    size = {content_w + 2 * PAD_X, content_h + 2 * PAD_Y};
    background()->size = size;
}

eng::Vec2 HoverPanel::place_for(eng::Vec2 pointer) const {
    return {std::min(pointer.x + POINTER_OFFSET, MAX_X),
            std::min(pointer.y + POINTER_OFFSET, MAX_TEXT_BOTTOM - text_label()->size.y)};
}

void HoverPanel::process(double) {
    const eng::Vec2 pointer = eng::focus_navigator().hover_point();
    if (!visible && pointer == placed_for_) return;  // hidden and still: already where it would show
    placed_for_ = pointer;
    position = place_for(pointer);
}

}  // namespace ff
