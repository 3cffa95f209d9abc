#pragma once
// A full-screen page of the first expedition's tutorial: pictures and words for the
// controls of the device in use (keyboard and mouse, or touch), over the paused game,
// until its button (or "use") is pressed. The pages are "camp" 1 to 3, "home" 1 and 2
// and "battle" 1.
#include <string>
#include <vector>

#include "engine/scene/node.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace ff {

class TutorialPage : public eng::CanvasLayer {
public:
    // One picture with its caption: key caps (rows of key names) or a drawing.
    struct Cell {
        std::vector<std::vector<std::string>> keys;
        std::string picture;
        std::string caption;
        // A picture from a sheet: its frame count, the frame shown, and its drawn size
        // (zero: the page's picture box).
        int frames = 1, frame = 0;
        eng::Vec2 size{};
    };
    struct Content {
        std::string title;
        std::vector<Cell> cells;
        std::string footer;
    };
    // The page's content for a device: touch or not, and the battle's control mode.
    static Content content(const std::string& where, int page, bool mobile, int controller);

    static constexpr int LAYER = 90;          // over every screen's interface, under the fades
    static constexpr double MIN_SHOWN = 0.4;  // a held "use" does not close it at once

    TutorialPage(std::string where, int page);

    // Shows the page and pauses the game.
    void start();
    // Hides it, unpauses and lets the page go.
    void end();
    // Makes a page under `parent` and starts it.
    static TutorialPage* start_on(eng::Node& parent, const std::string& where, int page);

    const std::string& where() const { return where_; }
    int page() const { return page_; }
    eng::Button* button = nullptr;
    eng::Label* title = nullptr;

    void process(double dt) override;
    // A page that goes with its screen (a change of screens from the settings) still
    // lets the game run again.
    void exit_tree() override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<TutorialPage>(where_, page_); }

private:
    void build(const Content& c);
    void add_cell(eng::Node& card, const Cell& cell, eng::Vec2 at, float width);

    std::string where_;
    int page_ = 0;
    double shown_for_ = 0;
    bool ended_ = false;
    eng::Connections connections_;
};

}  // namespace ff
