#pragma once
// The story's speech balloon: plays one section of a dialogue file. It types each line
// letter by letter (real time, with the "type_out" tick on letters, not on spaces or
// punctuation); "use" or a click completes the line or, once complete, goes on. A line
// followed by responses offers them as buttons, picked by click, touch, or the movement
// keys and "use". Commands go to the host, and so does the end of the section.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/control.hpp"
#include "shell/story/dialogue.hpp"

namespace eng {
class Button;
class Label;
class Panel;
class Shape;
}  // namespace eng

namespace ff {

class DialogueBalloon : public eng::Control {
public:
    // What the lines call: the story screen's operations.
    struct Host {
        std::function<void(const std::string&, int)> talk;
        std::function<void(const std::string&)> show_c, hide_c;
        std::function<void()> end;
        // Where the speaker stands across the view, so the name tag sits under them;
        // empty, or a negative answer, keeps the tag at the balloon's left.
        std::function<float(const std::string&)> speaker_x;
    };

    static constexpr double CHARS_PER_SECOND = 30;
    static constexpr size_t MAX_LINE_CHARS = 64;  // two rows of the balloon
    static constexpr const char* NARRATOR = "旁白";

    // Plays a copy of `section`; conditions read `values`.
    DialogueBalloon(DialogueSection section, Host host, std::map<std::string, std::string> values);

    // "use" or a click: completes the typing, or goes on to the next line.
    void press();
    // Picks a shown response (0 is the first shown).
    void choose(size_t index);
    // Moves the highlighted response by one (the movement keys).
    void select(int step);

    // What tests and the screen look at.
    const DialogueStep* line() const { return line_; }
    const std::string& shown_text() const;
    size_t shown_chars() const { return size_t(shown_); }
    bool complete() const;
    bool finished() const { return finished_; }
    // Typing ticks played so far.
    int ticks() const { return ticks_; }
    const std::vector<eng::Button*>& response_buttons() const { return buttons_; }
    int selected() const { return selected_; }

    void process(double dt) override;
    bool pointer(const eng::PointerEvent& e) override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    // Runs steps from pc_ until a line is shown or the section ends.
    void run();
    bool go_to(const std::string& label);
    void show_line(const DialogueStep& step);
    void offer_responses();
    void drop_buttons();
    void finish();
    void highlight();

    DialogueSection section_;
    Host host_;
    std::map<std::string, std::string> values_;
    size_t pc_ = 0;
    const DialogueStep* line_ = nullptr;
    std::vector<const DialogueStep*> choices_;  // the responses after the line, shown ones only
    double shown_ = 0;
    int ticks_ = 0;
    int selected_ = 0;
    bool finished_ = false;

    eng::Panel* bubble_ = nullptr;
    eng::Panel* name_tag_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Shape* next_mark_ = nullptr;
    eng::Node* response_box_ = nullptr;
    std::vector<eng::Button*> buttons_;
    double blink_ = 0;
    eng::Connections button_connections_;
};

}  // namespace ff
