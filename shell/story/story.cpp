/*
 * Plays one chapter of dialogue and then hands over to Global's replay(). The constructor builds
 * the scenery, the cast and the skip overlay, then spawns open_chapter(), which looks up
 * cur_story, waits a moment and puts a DialogueBalloon in the dialogue layer. The balloon works
 * back on the screen through the callbacks of its Host: talk, show_c, hide_c and end. A chapter
 * that can't be opened, the dialogue's end and a confirmed skip all meet in end(), which acts
 * once. Meanwhile process() shifts the two rows with the pointer.
 */
#include "shell/story/story.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/sprite.hpp"
#include "results/run_summary.hpp"
#include "shell/palette.hpp"
#include "shell/story/dialogue_balloon.hpp"
#include "shell/story/portrait.hpp"

namespace ff {

namespace {

constexpr eng::Vec2 VIEW = eng::SceneTree::VIEW_SIZE;
constexpr eng::Vec2 BACKGROUND_SIZE{1200, 680};
// The busts stand behind the balloon, their heads above it.
constexpr float PORTRAIT_FOOT = 540, PORTRAIT_SCALE = 0.8f;

struct Cast {
    const char* name;
    const char* picture;
    float x;
};
// Left to right: 棠絮 faces the others.
constexpr Cast CAST[] = {
    {"棠絮", "tangxu_0", 230},
    {"小珀", "xiaopo", 520},
    {"禾蔓", "heman", 750},
    {"岚盏", "lanzhan", 960},
};

}  // namespace

// Each row reads story, background, variant, title: with cur_story 1 the screen shows
// background_1, gives the protagonist the sheet tangxu_2 and plays the section "story1".
const std::array<Story::Chapter, 4>& Story::chapters() {
    static const std::array<Chapter, 4> table{{
        {0, 2, -1, "story0"},
        {1, 1, 2, "story1"},
        {2, 2, 1, "story2"},
        {999, 2, 3, "story999"},
    }};
    return table;
}

// Returns a pointer into the static table, so it stays valid for good; nullptr for a number
// without a row, such as the -1 left behind after a chapter.
const Story::Chapter* Story::chapter(int story) {
    for (auto& c : chapters())
        if (c.story == story) return &c;
    return nullptr;
}

Story::Story() {
    name = "story";
    Global& g = global();
    g.settings_available = false;
    g.vc_available = false;

    background_row = make_child<eng::Node>();
    background_row->name = "backgrounds";
    for (int i = 0; i < 2; ++i) {
        auto* bg = background_row->make_child<eng::Sprite>({
            .name = "background_" + std::to_string(i + 1),
            .texture = "art/story/background_" + std::to_string(i + 1) + ".svg",
            .position = (VIEW - BACKGROUND_SIZE) / 2.f,
            .size = BACKGROUND_SIZE,
            .centered = false,
            .visible = false,
        });
        backgrounds[size_t(i)] = bg;
    }

    portrait_row = make_child<eng::Node>();
    portrait_row->name = "portraits";
    for (const Cast& c : CAST) {
        auto* p = portrait_row->make_child<Portrait>(c.name, c.picture);
        p->position = {c.x, PORTRAIT_FOOT};
        p->scale = {PORTRAIT_SCALE, PORTRAIT_SCALE};
        // The key is the name the dialogue uses; talk(), show_c() and hide_c() find their portrait
        // by it. The row owns the node, the map just points to it.
        portraits[c.name] = p;
    }

    dialogue_layer_ = make_child<eng::Node>();
    dialogue_layer_->name = "dialogue_layer";

    overlay = make_child<eng::Node>();
    overlay->name = "overlay";
    overlay->visible = false;
    skip_button = overlay->make_child<eng::Button>();
    skip_button->name = "skip";
    skip_button->set_text("跳过");
    skip_button->size = {112, 48};
    skip_button->position = {VIEW.x - 20 - 112, 20};
    connections_ += skip_button->pressed.connect([this] { _on_skip_pressed(); });
    connections_ += skip_button->mouse_exited.connect([this] { _on_skip_mouse_exited(); });
    // Its right edge is 20 from the screen's edge like the button's, and its top at 76 leaves 8
    // below the button, which ends at 68.
    skip_label = overlay->make_child<eng::Label>({
        .name = "skip_confirm",
        .text = "再按一次跳过剧情",
        .font_size = 18,
        .color = palette::CREAM,
        .outline = 2,
        .position = {VIEW.x - 20 - 240, 76},
        .size = {240, 28},
        .align = eng::HAlign::Right,
        .visible = false,
    });

    // Sets the rows to the pointer before the first process(), so they don't jump on the first
    // frame.
    apply_parallax(eng::input().pointer_position().x);
    tasks.spawn(open_chapter());
}

// Runs as a coroutine because of the opening delay. The chapter pointer survives the wait since it
// points into the static table, and cur_story is cleared after the dialogue has been opened or
// refused.
eng::Task Story::open_chapter() {
    Global& g = global();
    const Chapter* c = chapter(g.cur_story);
    if (!c) {
        // Nothing to play: go on at once rather than wait on a screen with no way out.
        eng::log_line("No story chapter " + std::to_string(g.cur_story));
        g.cur_story = -1;
        end();
        co_return;
    }
    // Backgrounds are numbered from 1 in the table and from 0 in the array.
    backgrounds[size_t(c->background - 1)]->visible = true;
    if (c->variant >= 0) portrait(PROTAGONIST)->set_picture("tangxu_" + std::to_string(c->variant));
    co_await eng::wait(OPEN_DELAY);
    const bool opened = open_dialogue(*c);
    // The skip button appears together with the balloon; before that there is nothing to skip.
    overlay->visible = opened;
    g.cur_story = -1;  // a chapter plays once
    if (!opened) end();
}

// Loads the dialogue file against the words this screen knows: its speakers, its condition names
// and the longest line the balloon takes. Returns false, with no balloon made, if the file has
// errors or lacks the chapter's title; the caller then ends the screen.
bool Story::open_dialogue(const Chapter& c) {
    Dialogue::Vocabulary words;
    for (auto& [n, p] : portraits) words.speakers.insert(n);
    words.speakers.insert(DialogueBalloon::NARRATOR);
    // The names come from the same function that later supplies the values, so a condition added
    // there is known to the loader as well.
    for (auto& [n, v] : condition_values(c.story)) words.values.insert(n);
    words.max_line_chars = DialogueBalloon::MAX_LINE_CHARS;
    Dialogue d = Dialogue::load(DIALOGUE_FILE, words);
    d.report();
    const DialogueSection* section = d.section(c.title);
    if (!section) eng::log_line(d.file + ": unknown title " + c.title);
    if (!d.ok() || !section) return false;
    DialogueBalloon::Host host{
        [this](const std::string& n, int f) { talk(n, f); },
        [this](const std::string& n) { show_c(n); },
        [this](const std::string& n) { hide_c(n); },
        [this] { end(); },
        [this](const std::string& n) {
            Portrait* p = portrait(n);
            // A speaker without a portrait, such as the narrator, gets -1 in place of a position.
            return p ? p->global_position().x : -1.f;
        },
    };
    current_dialogue =
        dialogue_layer_->make_child<DialogueBalloon>(*section, std::move(host), condition_values(c.story));
    return true;
}

// Everything is passed as text, numbers and flags included: difficulty 3 becomes "3". A missing
// summary or an empty clothing slot still gets its key, with an empty value, so the set of names
// is the same on each call.
std::map<std::string, std::string> Story::condition_values(int chapter) {
    Global& g = global();
    std::map<std::string, std::string> v;
    v["chapter"] = std::to_string(chapter);
    v["ending"] = g.end_summary ? g.end_summary->ending() : "";
    for (const char* slot : {"body", "head", "legs", "inner"}) {
        auto it = g.player_wearing.find(slot);
        v[slot] = it == g.player_wearing.end() ? "" : it->second;
    }
    v["difficulty"] = std::to_string(g.explore_difficulty);
    v["mobile"] = g.mobile ? "true" : "false";
    return v;
}

Portrait* Story::portrait(std::string_view n) const {
    // The map's std::less<> lets it search by string_view without building a string.
    auto it = portraits.find(n);
    return it == portraits.end() ? nullptr : it->second;
}

// Walks the whole cast, so one call both lights the speaker and dims the others. A name that isn't
// in the cast, like the narrator's, dims everyone.
void Story::talk(const std::string& character_name, int frame) {
    for (auto& [n, p] : portraits) {
        if (n == character_name) p->talk(frame);
        else p->dim();
    }
}

void Story::show_c(const std::string& character_name) {
    if (Portrait* p = portrait(character_name)) p->play_in();
}

void Story::hide_c(const std::string& character_name) {
    if (Portrait* p = portrait(character_name)) p->play_out();
}

void Story::end() {
    if (ended_) return;  // the last line and a skip may both get here
    ended_ = true;
    global().replay();
}

// Skipping takes two presses. The first arms it and shows the prompt, the second removes the
// balloon and ends the screen; if the pointer leaves the button in between, the count starts
// again.
void Story::_on_skip_pressed() {
    if (!current_dialogue) return;
    if (!skipping) {
        skipping = true;
        skip_label->visible = true;
        return;
    }
    current_dialogue->free();
    // Cleared at once because the balloon is gone; a further press then stops at the check at the
    // top.
    current_dialogue = nullptr;
    overlay->visible = false;
    end();
}

void Story::_on_skip_mouse_exited() {
    skip_label->visible = false;
    skipping = false;
}

// With the screen at x 0, a pointer at 0 gives 324, one at 324 gives 0 and one at 1000 gives -676.
// The clamp bounds the shift however far out the pointer is.
float Story::pointer_offset(float pointer_x) const {
    return std::clamp(position.x - pointer_x + 324.f, -1150.f, 1150.f);
}

// The rows move against the pointer, the portraits three times as far as the background, which
// gives the depth. For m = -676 that is -6.76 and -20.28; at the clamp it is 11.5 and 34.5.
void Story::apply_parallax(float pointer_x) {
    const float m = pointer_offset(pointer_x);
    background_row->position.x = BACKGROUND_FACTOR * m;
    portrait_row->position.x = ROW_FACTOR * m;
}

void Story::process(double) { apply_parallax(eng::input().pointer_position().x); }

}  // namespace ff
