#pragma once
// The story screen: one chapter of dialogue between the portraits of the characters,
// over one of two backgrounds that shift a little with the pointer. Which chapter plays
// is Global's cur_story; a chapter plays once, and its end (or a confirmed skip) goes on
// through replay to the home hub.
#include <array>
#include <map>
#include <string>

#include "engine/scene/node.hpp"

namespace eng {
class Button;
class Label;
class Sprite;
}  // namespace eng

namespace ff {

class DialogueBalloon;
class Portrait;

class Story : public eng::Node {
public:
    struct Chapter {
        int story;          // the value of cur_story
        int background;     // 1 or 2
        int variant;        // the protagonist's portrait; -1 keeps the one she has
        const char* title;  // the section of the dialogue file
    };
    static const std::array<Chapter, 4>& chapters();
    static const Chapter* chapter(int story);

    static constexpr const char* DIALOGUE_FILE = "dialogue/story.dialogue";
    static constexpr const char* PROTAGONIST = "棠絮";
    static constexpr double OPEN_DELAY = 1.0;
    static constexpr float BACKGROUND_FACTOR = 0.01f, ROW_FACTOR = 0.03f;

    Story();

    // Operations the dialogue's commands call.
    void talk(const std::string& character_name, int frame);
    void show_c(const std::string& character_name);
    void hide_c(const std::string& character_name);
    void end();

    void _on_skip_pressed();
    void _on_skip_mouse_exited();

    // The pointer's offset m that drives the parallax.
    float pointer_offset(float pointer_x) const;
    void apply_parallax(float pointer_x);
    void process(double dt) override;

    // The balloon being shown, or none.
    DialogueBalloon* current_dialogue = nullptr;
    // The skip button has been pressed once.
    bool skipping = false;

    std::array<eng::Sprite*, 2> backgrounds{};
    eng::Node* background_row = nullptr;
    eng::Node* portrait_row = nullptr;
    std::map<std::string, Portrait*, std::less<>> portraits;
    eng::Node* overlay = nullptr;
    eng::Button* skip_button = nullptr;
    eng::Label* skip_label = nullptr;

    // The values that the dialogue's conditions may test, as they stand now.
    static std::map<std::string, std::string> condition_values(int chapter);

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<Story>(); }

private:
    eng::Task open_chapter();
    bool open_dialogue(const Chapter& c);
    Portrait* portrait(std::string_view name) const;

    eng::Node* dialogue_layer_ = nullptr;
    bool ended_ = false;
    eng::Connections connections_;
};

}  // namespace ff
