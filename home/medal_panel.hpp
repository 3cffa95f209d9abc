#pragma once
// The medal panel of the home hub: the 24 medals with their conditions and prizes, the
// profile's records, and which collectibles and ingredients were ever obtained. It is the
// home panels' card and rises as the others do; the hub opens and closes it through `show`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"
#include "home/home_panel.hpp"

namespace eng {
class Button;
class Label;
class ScrollContainer;
class Sprite;
}  // namespace eng

namespace ff {

class CollectibleIcon;
class Global;
class MedalButton;
struct Collectible;

class MedalPanel : public eng::Control {
public:
    static constexpr eng::Vec2 SIZE = HomePanel::SIZE;
    static constexpr int MEDAL_COLUMNS = 5, RECORD_COLUMNS = 9;
    static constexpr int LEARNED_FOR_MEDAL = 9;

    // Runs init and refresh: a prize won at the end of a run reaches the wardrobe as soon
    // as the home screen is made again.
    MedalPanel();

    bool show = false;
    // The exit button; also raised when the recipe book opens over the panel.
    eng::Signal<> exit_pressed;

    void init();
    void refresh();
    void process(double dt) override;

    // The collectible record's order: unlocked first, then ever obtained, rarer, smaller id.
    static std::vector<std::string> record_order(const std::vector<Collectible>& scp_list,
                                                 const std::vector<std::string>& scp_got);
    // "[无]" without any ending, else each distinct ending once.
    static std::string endings_text(const Global& g);

    // ---- What a player sees ----
    std::vector<MedalButton*> medal_buttons() const;  // template excluded, table order
    MedalButton* medal(std::string_view key) const;
    std::vector<CollectibleIcon*> scp_icons() const;
    std::vector<eng::Sprite*> res_icons() const;
    eng::Label* records_label() const { return records_; }
    eng::Label* scp_heading() const { return scp_heading_; }
    eng::Label* res_heading() const { return res_heading_; }
    eng::Button* exit_button() const { return frame_.exit; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<MedalPanel>(); }

private:
    void build();
    void renew_records();
    void renew_res_marks();
    void _on_exit_pressed();

    HomePanel frame_;
    eng::Control* medals_ = nullptr;
    eng::Label* records_ = nullptr;
    eng::ScrollContainer* record_box_ = nullptr;
    eng::Control* record_content_ = nullptr;
    eng::Label* scp_heading_ = nullptr;
    eng::Control* scp_record_ = nullptr;
    eng::Label* res_heading_ = nullptr;
    eng::Control* res_record_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
