/*
 * Shows a placeholder panel with a title, a note and an exit button. It starts at its hidden place
 * and process slides it according to show. Leaving only raises exit_pressed, so whoever listens
 * has to clear show.
 */
#include "home/panel_stand_in.hpp"

#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"

namespace ff {

PanelStandIn::PanelStandIn(std::string title, const PanelSlide& slide, eng::Vec2 box)
    : title_text_(std::move(title)), slide_(slide) {
    size = box;
    position = slide_.hidden;
    visible = false;

    title_ = make_child<eng::Label>();
    title_->name = "title";
    title_->font_size = 36;
    // Reads the member, since the parameter has been moved from.
    title_->text = title_text_;
    title_->size = {box.x, 60};
    title_->position = {0, 40};
    title_->align = eng::HAlign::Center;

    auto* note = make_child<eng::Label>();
    note->name = "note";
    note->font_size = 18;
    note->text = "这里还在建设中";
    note->size = {box.x, 30};
    note->position = {0, 130};
    note->align = eng::HAlign::Center;

    exit_button_ = make_child<eng::Button>();
    exit_button_->name = "exit";
    exit_button_->size = {160, 52};
    // Centred, 32 above the bottom edge: a box of 400 by 500 puts it at {120, 416}.
    exit_button_->position = {(box.x - 160) / 2, box.y - 52 - 32};
    exit_button_->set_text("离开");
    connections_ += exit_button_->pressed.connect([this] { exit_pressed.emit(); });
}

std::unique_ptr<eng::Node> PanelStandIn::clone_self() const {
    // Goes through the constructor, so the copy builds its own children and starts hidden.
    return std::make_unique<PanelStandIn>(title_text_, slide_, size);
}

void PanelStandIn::process(double dt) {
    slide_.step(*this, show, dt);
    // The recipe book takes the middle of the view: a rising panel makes way for it.
    if (show && !slide_.across() && has_global() && global().cur_ui_page == "recipe") exit_pressed.emit();
}

}  // namespace ff
