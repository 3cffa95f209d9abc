#pragma once
// One medal on the medal panel: its icon, what it asks for on hover, and its prize. An
// unlocked medal hands its prize outfit to the wardrobe the first time it is set up, and
// its presses feed the access buffer that switches the content filter.
#include <string>

#include "engine/scene/button.hpp"

namespace ff {

class MedalPanel;

class MedalButton : public eng::Button {
public:
    static constexpr float SIZE = 56;

    MedalButton();
    MedalButton(const MedalButton& o);

    int id = -1;  // icon frame; -1 for the template, which does nothing
    std::string award_name;
    std::string info;
    std::string prize;
    MedalPanel* owner = nullptr;  // refreshed when the access sequence is found

    bool unlocked() const;
    void init();
    void _on_pressed();
    void _on_mouse_entered();
    void _on_mouse_exited();

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<MedalButton>(*this); }

private:
    void connect_handlers();
    eng::Connections connections_;
};

}  // namespace ff
