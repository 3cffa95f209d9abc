/*
 * Plays the customer at the camp: she draws a request, puts it into words and speaks it when the
 * avatar stands near and presses "use". draw_require picks the tags, generate_description turns
 * them into a phrase and request_sentences wraps that in three sentences, which new_require stores
 * shuffled. The area's signals set chosen and facing; process reads the first to allow talking,
 * and physics_process reads both to turn her. Global's finish_cook and next_day bring the eating
 * reaction and the next request, so Global must exist before she is made.
 */
#include "camp/customer.hpp"

#include <algorithm>
#include <cmath>

#include "camp/avatar.hpp"
#include "core/global.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/area.hpp"
#include "engine/physics/kinematic_body.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"
#include "shell/speech_balloon.hpp"

namespace ff {

// The tier has to be 1, 2 or 3, as draw_require uses tier - 1 as an array index. A type other than
// "adj" is treated as a noun. The tiers hold 4, 8 and 4 words.
const std::array<RequireWord, 16> require_list{{
    {"素菜", 1, "n", "蔬菜"},
    {"肉类", 1, "n", "肉"},
    {"甜味", 1, "adj", "甜"},
    {"果味", 1, "n", "水果"},
    {"辣味", 2, "adj", "辣"},
    {"鲜味", 2, "adj", "鲜香"},
    {"谷物", 2, "n", "粮食"},
    {"水产", 2, "n", "海鲜"},
    {"油脂", 2, "adj", "油滋滋"},
    {"菌类", 2, "n", "蘑菇"},
    {"香料", 2, "adj", "香喷喷"},
    {"明胶", 2, "adj", "软软滑滑"},
    {"蛋", 3, "n", "蛋"},
    {"乳制品", 3, "adj", "有奶香"},
    {"鳞肉", 3, "n", "鳞"},
    {"翎貘肉", 3, "n", "翎貘"},
}};

const std::array<const char*, 3> clothes_remarks{
    "诶? 你的衣服呢?\n小珀可不要这样的厨师!",
    "快去帐篷里穿好衣服啦!",
    "光着身子做饭会被烫到的哦?",
};

// Points into the constant table, so the result stays valid for good; an unknown tag gives null,
// which callers must test.
const RequireWord* find_require_word(std::string_view tag) {
    auto it =
        std::find_if(require_list.begin(), require_list.end(), [&](const RequireWord& w) { return w.tag == tag; });
    return it == require_list.end() ? nullptr : &*it;
}

// The camp's page covers and her own remarks both ask here, so they agree on what counts as
// undressed.
bool bare_outfit(std::string_view body) { return body == "光溜溜" || body == "新装"; }

// Takes tags from the tiers in turn. With base 1, day 2 gives one tag of tier 1, day 6 one from
// each tier, and day 9 adds a second from tier 1. The outcome can be shorter than n: at n = 13 the
// last turn asks tier 1 for a fifth word, it has four, and 12 tags come back.
std::vector<std::string> draw_require(int day, int base, eng::Random& rng) {
    std::array<std::vector<std::string>, 3> tiers;
    for (const RequireWord& w : require_list) tiers[static_cast<size_t>(w.tier - 1)].emplace_back(w.tag);
    for (auto& t : tiers) rng.shuffle(t);
    std::vector<std::string> out;
    const int n = std::max(0, day / 3 + base);
    for (int i = 0; i < n; ++i) {
        const auto& tier = tiers[static_cast<size_t>(i % 3)];
        // A tier that has run out adds nothing: a tag is never asked for twice.
        if (static_cast<size_t>(i / 3) < tier.size()) out.push_back(tier[static_cast<size_t>(i / 3)]);
    }
    return out;
}

// Adjectives go first, nouns after them in the order given, and unknown tags are skipped. "甜味"
// with "素菜" gives " [甜] 的 [蔬菜] "; "辣味" with "甜味" gives "又 [甜] 又 [辣] 的东西 ". With no known tag the
// text is empty.
std::string generate_description(const std::vector<std::string>& keys) {
    std::vector<std::string> adjectives, nouns;
    for (const std::string& k : keys) {
        const RequireWord* w = find_require_word(k);
        if (!w) continue;
        (w->type == "adj" ? adjectives : nouns).emplace_back(w->word);
    }
    std::string text;
    if (adjectives.size() == 1) {
        text = " [" + adjectives[0] + "]";
    } else if (adjectives.size() > 1) {
        std::sort(adjectives.begin(), adjectives.end());  // byte order is code-point order in UTF-8
        text = "又";
        for (size_t i = 0; i < adjectives.size(); ++i) {
            if (i > 0) text += " 又";
            text += " [" + adjectives[i] + "]";
        }
    }
    if (!nouns.empty()) {
        if (!text.empty()) text += " 的";
        for (size_t i = 0; i < nouns.size(); ++i) {
            if (i > 0) text += "和 ";
            text += " [" + nouns[i] + "] ";
        }
    } else if (!adjectives.empty()) {
        text += " 的东西 ";
    }
    return text;
}

std::array<std::string, 3> request_sentences(const std::string& p) {
    return {"小珀饿了, \n小珀想吃" + p + "。", "有没有" + p + "？\n小珀想吃。", "今天有" + p + "吃吗？"};
}

namespace {

// Her layers share one 160 x 200 cell, feet at the bottom middle.
constexpr eng::Vec2 CELL_SIZE{160, 200};
constexpr float AREA_RADIUS = 120;
// Arm frames: 0 bare, 1 in sleeves. Head frames: calm, happy, shaking.
enum { ARM_BARE = 0, ARM_SLEEVE = 1 };
enum { HEAD_CALM = 0, HEAD_HAPPY = 1, HEAD_SHAKE = 2 };
constexpr eng::Vec2 HEAD_POS{0, -110};

eng::Sprite* layer(eng::Node& parent, const char* name, const char* picture, int hframes = 1) {
    return parent.make_child<eng::Sprite>({
        .name = name,
        .texture = std::string("art/customer/") + picture,
        .hframes = hframes,
        .size = CELL_SIZE,
        .offset = {0, -CELL_SIZE.y / 2},  // feet on the node's origin
    });
}

// The frame number travels as a float and is cut to a whole one. The moods below give this track a
// single key, so no blend between two frames can show up.
eng::Track head_frame(eng::Node* head) {
    return eng::Track::custom(eng::AnimTarget(head), [](eng::Node& n, float f) {
        if (auto* s = dynamic_cast<eng::Sprite*>(&n)) s->frame = static_cast<int>(f);
    });
}

}  // namespace

Customer::Customer() {
    name = "customer";
    build();
    Global& g = global();
    connections_ += g.finish_cook.connect([this] { eat(); });
    connections_ += g.next_day.connect([this] { new_require_daily(); });
    new_require(1);
}

void Customer::build() {
    picture_ = make_child<eng::Node>();
    picture_->name = "picture";
    picture_->scale = {static_cast<float>(face_direction), 1};
    arms_[0] = layer(*picture_, "arm_back", "arm.svg", 2);
    arms_[0]->flip_h = true;
    body_ = layer(*picture_, "body", "body.svg");
    clothes_ = layer(*picture_, "clothes", "clothes.svg");
    arms_[1] = layer(*picture_, "arm_front", "arm.svg", 2);
    for (auto* a : arms_) a->frame = ARM_SLEEVE;
    auto* head = layer(*picture_, "head", "head.svg", 3);
    // The head turns about her neck, not her feet.
    head->position = HEAD_POS;
    // The neck at -110 plus 10 puts the picture's centre at -100, where the other layers have
    // theirs, so the shared cell still lines up. Change one and the other must follow.
    head->offset = {0, 10};
    head_ = head;
    outlined_ = {body_, clothes_, arms_[0], arms_[1], head};
    for (auto* s : outlined_) s->outline_color = palette::CREAM;

    head_player_ = make_child<eng::AnimationPlayer>();
    head_player_->name = "head_player";
    // Needs head_ and head_player_ set, since the tracks hold the head node and are added to that
    // player.
    build_head_animations();

    area_ = make_child<eng::Area>();
    area_->name = "area";
    area_->shapes.push_back(eng::CollisionShape::circle(AREA_RADIUS));
    area_->monitor_areas = false;  // it waits for the avatar's body
    area_->position = {0, -40};
    connections_ += area_->body_entered.connect([this](eng::Node* b) { body_entered(b); });
    connections_ += area_->body_exited.connect([this](eng::Node* b) { body_exited(b); });

    // She stands her ground: 棠絮 walks round her.
    add_footprint(*this, {0, -10});

    auto* arrow = make_child<eng::Sprite>({.name = "arrow", .texture = "art/customer/arrow.svg", .size = {32, 32}});
    arrow_ = arrow;

    balloon_ = make_child<SpeechBalloon>();
    balloon_->position = {0, -CELL_SIZE.y - 4};
    balloon_->z_index = 50;
    balloon_->z_relative = false;
}

void Customer::build_head_animations() {
    // The head is the node that shows her mood: a bob when idle, a hop when happy, a
    // shake of the head when she does not like something.
    eng::Animation idle;
    // The three moods each key frame, position and rotation, even where a value stands still. A
    // track left out would keep what the mood before had left, such as the tilt of 0.12 from a
    // shake.
    idle.length = 2.0;
    idle.loop = true;
    idle.add(head_frame(head_)).key(0, float(HEAD_CALM));
    idle.add(eng::Track::position(head_)).key(0, HEAD_POS).key(1.0, HEAD_POS + eng::Vec2{0, 3}).key(2.0, HEAD_POS);
    idle.add(eng::Track::rotation(head_)).key(0, 0.f);
    head_player_->add_animation("idle", std::move(idle));

    eng::Animation happy;
    happy.length = 0.6;
    happy.loop = true;
    happy.add(head_frame(head_)).key(0, float(HEAD_HAPPY));
    // Back at rest after 0.4 s of 0.6, which leaves a short pause between hops.
    happy.add(eng::Track::position(head_)).key(0, HEAD_POS).key(0.2, HEAD_POS + eng::Vec2{0, -8}).key(0.4, HEAD_POS);
    happy.add(eng::Track::rotation(head_)).key(0, 0.f);
    head_player_->add_animation("happy", std::move(happy));

    eng::Animation shake;
    shake.length = 0.5;
    shake.loop = true;
    shake.add(head_frame(head_)).key(0, float(HEAD_SHAKE));
    shake.add(eng::Track::position(head_)).key(0, HEAD_POS);
    shake.add(eng::Track::rotation(head_)).key(0, 0.f).key(0.12, 0.12f).key(0.37, -0.12f).key(0.5, 0.f);
    head_player_->add_animation("shake", std::move(shake));

    head_player_->autoplay = "idle";
}

void Customer::play_head(const std::string& anim) {
    // Asking for the mood already shown does nothing; playing it again would jump the loop back to
    // its start.
    if (head_player_->current_animation() != anim) head_player_->play(anim);
}

void Customer::set_outline(float size) {
    for (auto* s : outlined_) s->outline_size = size;
}

void Customer::new_require(int base) {
    Global& g = global();
    g.require = draw_require(g.day, base, g.rng);
    auto sentences = request_sentences(generate_description(g.require));
    require_text.assign(sentences.begin(), sentences.end());
    // Shuffled once per request; talk then goes through the sentences in that order.
    g.rng.shuffle(require_text);
}

void Customer::eat() {
    // Exactly half burnt still pleases her; the shake needs more than 0.5.
    play_head(global().overcook_precent > 0.5 ? "shake" : "happy");
    // Passed as a parameter because the coroutine outlives the lambda and its captures.
    tasks.spawn([](Customer* self) -> eng::Task {
        co_await eng::wait(1.5);
        self->play_head("idle");
    }(this));
}

void Customer::say(const std::string& text) {
    balloon_->show_dialogue(text);
    play_head("happy");
}

void Customer::body_entered(eng::Node* body) {
    if (!dynamic_cast<eng::KinematicBody*>(body)) return;  // walls and props are not the avatar
    Global& g = global();
    // Remembered so that body_exited can tell the avatar from other bodies leaving.
    avatar_body_ = body;
    set_outline(OUTLINE);
    facing = body->global_position().x > global_position().x ? 1 : -1;
    chosen = true;
    g.va_available = true;
    if (bare_outfit(g.player_wearing["body"])) play_head("shake");
}

void Customer::body_exited(eng::Node* body) {
    // The camp tearing down also takes the avatar out of her area: nothing to answer then.
    if (body != avatar_body_ || !has_global()) return;
    avatar_body_ = nullptr;
    set_outline(0);
    chosen = false;
    // Sent even if no page was opened; the camp ignores a close it has no page for.
    require_close.emit();
    global().va_available = false;
    play_head("idle");
}

void Customer::talk() {
    Global& g = global();
    g.va_available = false;
    // Steps on before speaking and wraps round: with three sentences, 2 is followed by 0. The test
    // for an empty list keeps the remainder from dividing by zero.
    cur_text = require_text.empty() ? 0 : (cur_text + 1) % static_cast<int>(require_text.size());
    if (bare_outfit(g.player_wearing["body"])) {
        balloon_->show_dialogue(clothes_remarks[static_cast<size_t>(cur_text) % clothes_remarks.size()]);
        play_head("shake");
    } else {
        if (!require_text.empty()) balloon_->show_dialogue(require_text[static_cast<size_t>(cur_text)]);
        play_head("happy");
    }
    // Sent undressed or not: the camp opens the page either way and lays a cover over it when she
    // is undressed.
    require_open.emit();
}

void Customer::physics_process(double dt) {
    const float target = static_cast<float>(chosen ? facing : face_direction);
    const float step = static_cast<float>(10.0 * dt);
    float& sx = picture_->scale.x;
    // Turns by running the picture's width scale through zero: from 1 to -1 at 10 per second takes
    // 0.2 s. The last part step lands on the target, so the scale does not swing about it.
    sx = std::abs(target - sx) <= step ? target : sx + (target > sx ? step : -step);
}

void Customer::process(double dt) {
    Global& g = global();
    // Talking needs the avatar free to walk (not cooking, eating or choosing) and no page open.
    const bool busy = g.fighting || !g.player_moveable || (acting && *acting);
    // Asks for a fresh press, so holding the key down does not run through her sentences.
    if (chosen && !busy && eng::input().is_action_just_pressed("use")) talk();

    // Her look follows the content filter and what the avatar wears on her head.
    const bool bare = !g.sfw && g.player_wearing["head"] == "隐形眼镜";
    clothes_->visible = !bare;
    for (auto* a : arms_) a->frame = bare ? ARM_BARE : ARM_SLEEVE;

    arrow_time_ += dt;
    // Swings 4 either way around -224, from -228 to -220, about once in 1.6 s.
    arrow_->position.y = -CELL_SIZE.y - 24 + static_cast<float>(std::sin(arrow_time_ * 4.0) * 4.0);
}

}  // namespace ff
