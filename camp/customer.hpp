#pragma once
// The customer 小珀: she stands in the camp and wants certain tags in today's dish. She
// draws Global's require each day and after each feeding, phrases it as three request
// sentences, talks when the avatar presses "use" beside her (the camp then opens the
// requirements page) and reacts to the cooked dish.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Area;
class Sprite;
}  // namespace eng

namespace ff {

class SpeechBalloon;

// A tag she can ask for: its tier (1 to 3) and, for "pok", her word for it.
struct RequireWord {
    std::string_view tag;
    int tier = 1;
    std::string_view type;  // "n" noun or "adj" adjective
    std::string_view word;
};
// The 16 ordinary tags in table order; the mystery tags are never asked for.
extern const std::array<RequireWord, 16> require_list;
const RequireWord* find_require_word(std::string_view tag);

// Today's required tags: (day / 3) + base of them, rotating through the three tiers, each
// tier shuffled, never twice the same tag.
std::vector<std::string> draw_require(int day, int base, eng::Random& rng);
// The phrase for a list of tags, e.g. " [辣] 的 [肉] 和  [蛋] ".
std::string generate_description(const std::vector<std::string>& keys);
// The three request sentences around a phrase, in their fixed order.
std::array<std::string, 3> request_sentences(const std::string& phrase);

// What she says instead while the avatar wears nothing over her inner outfit.
extern const std::array<const char*, 3> clothes_remarks;
// Body outfits that count as wearing nothing.
bool bare_outfit(std::string_view body);

inline constexpr const char* FED_LINE = "好吃! \n小珀想吃更多!";
inline constexpr const char* REFUSED_FEED_LINE = "这个还是煮熟了再吃吧？\n有别的零食吃吗？";

class Customer : public eng::Node {
public:
    static constexpr float OUTLINE = 5.0f;

    Customer();

    int face_direction = -1;  // the way she faces while the avatar is away
    std::string character = "pok";
    bool chosen = false;  // the avatar's body is inside her area
    int facing = 1;       // toward the avatar while chosen
    int cur_text = 0;
    std::vector<std::string> require_text;
    // The screen's flag for a page being open (the camp's acting): while it is set she
    // does not answer "use", so a press where her area meets a building's opens one page.
    const bool* acting = nullptr;

    void new_require(int base);
    void new_require_daily() { new_require(1); }
    // The listener of finish_cook.
    void eat();
    void say(const std::string& text);

    // The avatar's body entering and leaving her area (the area's signals call these).
    void body_entered(eng::Node* body);
    void body_exited(eng::Node* body);

    // The camp opens and closes the requirements page on these.
    eng::Signal<> require_open;
    eng::Signal<> require_close;

    eng::Node* picture() const { return picture_; }
    eng::Sprite* clothes() const { return clothes_; }
    eng::Sprite* arm(int i) const { return arms_[static_cast<size_t>(i)]; }
    eng::Sprite* body_sprite() const { return body_; }
    eng::AnimationPlayer* head_player() const { return head_player_; }
    eng::Area* area() const { return area_; }
    SpeechBalloon* balloon() const { return balloon_; }
    // The bouncing marker over her head; the camp hides it while she eats.
    eng::Node* arrow() const { return arrow_; }

    void physics_process(double dt) override;
    void process(double dt) override;

private:
    void build();
    void build_head_animations();
    void talk();
    void play_head(const std::string& name);
    void set_outline(float size);

    eng::Node* picture_ = nullptr;
    eng::Sprite* body_ = nullptr;
    eng::Sprite* clothes_ = nullptr;
    std::array<eng::Sprite*, 2> arms_{};
    eng::Node* head_ = nullptr;
    std::vector<eng::Sprite*> outlined_;
    eng::AnimationPlayer* head_player_ = nullptr;
    eng::Area* area_ = nullptr;
    SpeechBalloon* balloon_ = nullptr;
    eng::Node* arrow_ = nullptr;
    eng::Node* avatar_body_ = nullptr;
    double arrow_time_ = 0;
    eng::Connections connections_;
};

}  // namespace ff
