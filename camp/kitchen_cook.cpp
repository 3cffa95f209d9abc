/*
 * Draws the cook from sprites stacked under one body node and moves her with two animation
 * players, one stepping the eye frames and one breathing with the head. A new dish arrives through
 * renew_dish and passes through dish_info and say to the speech balloon and the eyes; talk ends in
 * say as well, with a line from one of two lists. What the player wears, read from Global, picks
 * the list and decides on each physics step whether the outfit is drawn.
 */
#include "camp/kitchen_cook.hpp"

#include <map>

#include "camp/customer.hpp"
#include "core/global.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/speech_balloon.hpp"

namespace ff {

namespace {

// An unworn slot gives a reference to one static empty string, so callers can compare the result
// without a check. For a worn slot the reference points into Global's map and must not be kept
// across a change of outfit.
const std::string& worn(const char* slot) {
    static const std::string none;
    auto& w = global().player_wearing;
    auto it = w.find(slot);
    return it == w.end() ? none : it->second;
}

bool avatar_undressed() { return bare_outfit(worn("body")); }

eng::Sprite* part(eng::Node* parent, const char* name, const char* sheet, int hframes, eng::Vec2 size) {
    return parent->make_child<eng::Sprite>({.name = name, .texture = sheet, .hframes = hframes, .size = size});
}

}  // namespace

const std::array<const char*, 3> KitchenCook::greeting_lines{
    "来啦, 棠絮?\n灶火我替你看着呢",
    "今天想做点什么?\n锅都刷干净了",
    "小珀刚才又在门口转悠\n八成是饿了",
};

const std::array<const char*, 3> KitchenCook::undressed_lines{
    "你、你先把衣服穿上!",
    "灶边溅油的\n光着可不行...",
    "我什么都没看见\n快去换身衣服吧",
};

const char* KitchenCook::dish_comment(const std::string& dish) {
    static const std::map<std::string, const char*> comments{
        {"荒地沙拉", "拌一拌就能吃\n荒地上也讲究个新鲜"},
        {"蔬菜浓汤", "小火慢慢熬\n汤底才会稠"},
        {"鲜蔬满贯", "这么多菜叶子\n小珀怕是要挑食了"},
        {"椰果奶笼包", "奶香配椰果\n蒸的时候别掀盖!"},
        {"营养海鲜糊", "糊糊虽丑\n营养可是一点不少"},
        {"■米■■粥", "这锅粥...\n在冒什么颜色的泡?"},
        {"酸笋卷粉", "酸笋的味儿冲\n我去开窗"},
        {"博识泡面", "泡面也算菜?\n...好吧, 算"},
        {"金汤鲜菌", "菌子一定要煮透\n不然会看见小人跳舞"},
        {"家常小炒", "家常的最难做好\n火候看你的了"},
        {"素炖兽肉", "炖肉得有耐心\n急不得"},
        {"四季团圆", "团团圆圆的\n今天是什么好日子?"},
        {"汀国手握寿司", "捏饭团要轻\n像捧着小鸟一样"},
        {"填馅蛋包", "蛋皮要一次翻过来\n别犹豫!"},
        {"深海果冻", "它刚才...\n是不是动了一下?"},
        {"两面夹芝士堡", "芝士拉丝的样子\n最好看了"},
        {"涌动之餐", "锅里的东西在往外爬\n看紧它!"},
        {"荒地肉串", "串子一烤\n整个营地都闻得到"},
        {"炙烤肋排", "肋排要烤出焦边\n那才香"},
        {"焦香金腿", "金腿别烤糊了\n那可是好东西"},
        {"哈基蜜馕焙绿豆", "这名字真长...\n味道倒是不错"},
        {"很好吃的蜜饼", "名字都说了很好吃\n那肯定很好吃"},
        {"香炸蕈菇", "油温起来了\n下锅要快"},
        {"香辣烤鳞", "辣得冒汗\n小珀最爱这口"},
        {"炸羽薯条", "薯条要炸两遍\n才够脆"},
        {"大群之殇", "...这么多\n真的要全下锅吗?"},
    };
    auto it = comments.find(dish);
    return it == comments.end() ? "这道菜我还没见过\n做给我尝尝?" : it->second;
}

KitchenCook::KitchenCook() {
    name = "kitchen_cook";
    body_ = make_child<eng::Node>();
    body_->name = "body";
    body_->scale = {float(facing), 1};
    constexpr eng::Vec2 SIZE{120, 200};
    legs_ = part(body_, "legs", "art/camp/cook_legs.svg", 6, SIZE);
    part(body_, "base", "art/camp/cook_base.svg", 1, SIZE);
    outfit_ = part(body_, "outfit", "art/camp/cook_outfit.svg", 1, SIZE);
    arms_ = part(body_, "arms", "art/camp/cook_arms.svg", 2, SIZE);
    arms_->frame = 1;
    hands_ = part(body_, "hands", "art/camp/cook_hands.svg", 1, SIZE);
    hands_->visible = false;
    head_ = body_->make_child<eng::Node>();
    head_->name = "head";
    face_ = part(head_, "face", "art/camp/cook_face.svg", 2, SIZE);
    eye_ = part(head_, "eyes", "art/camp/cook_eyes.svg", 4, SIZE);

    eyes_ = make_child<eng::AnimationPlayer>();
    eyes_->name = "eye_player";
    eng::Animation idle;
    idle.length = 3.2;
    idle.loop = true;
    // Step holds a frame until the next key: frame 1 shows from 2.9 s to 3.05 s, 0.15 s of the 3.2
    // s loop. Blended values would be cut to int, and frame 1 would be gone right after 2.9 s.
    idle.add(eng::Track::custom(eye_, [](eng::Node& n, float f) { static_cast<eng::Sprite&>(n).frame = int(f); }))
        .key(0, 0.0f)
        .key(2.9, 1.0f)
        .key(3.05, 0.0f)
        .interpolation = eng::Interpolation::Step;
    eyes_->add_animation("idle", std::move(idle));
    eng::Animation amazed;
    amazed.length = 1.0;
    amazed.add(eng::Track::custom(eye_, [](eng::Node& n, float f) { static_cast<eng::Sprite&>(n).frame = int(f); }))
        .key(0, 3.0f)
        .interpolation = eng::Interpolation::Step;
    eyes_->add_animation("amazed", std::move(amazed));
    eyes_->autoplay = "idle";

    // A slow breath while she waits at the stove.
    auto* motion = make_child<eng::AnimationPlayer>();
    motion->name = "motion_player";
    eng::Animation breathe;
    breathe.length = 2.4;
    breathe.loop = true;
    breathe.add(eng::Track::scale(head_))
        .key(0, eng::Vec2{1, 1})
        .key(1.2, eng::Vec2{1, 1.015f})
        .key(2.4, eng::Vec2{1, 1});
    breathe.call_at(0, [this] { animation_motion(); });
    motion->add_animation("act", std::move(breathe));
    motion->autoplay = "act";

    balloon_ = make_child<SpeechBalloon>();
    balloon_->position = {0, -SIZE.y * 0.5f - 6};
    balloon_->width = 220;
    connections_ += global().renew_dish.connect([this] { dish_info(); });
}

// Builds a new cook instead of copying, because copied part pointers would still refer to the old
// cook's nodes. The clone therefore starts with the default facing, line_index and last_dish.
std::unique_ptr<eng::Node> KitchenCook::clone_self() const { return std::make_unique<KitchenCook>(); }

void KitchenCook::physics_process(double) {
    const Global& g = global();
    // The contact lenses show what the outfits hide; the strict setting never does.
    bool bare = !g.sfw && worn("head") == "隐形眼镜";
    outfit_->visible = !bare;
    arms_->frame = bare ? 0 : 1;
    body_->scale.x = float(facing);
}

void KitchenCook::say(const std::string& line, const char* eye_animation) {
    balloon_->show_dialogue(line);
    eyes_->play(eye_animation);
}

void KitchenCook::talk() {
    line_index = line_index >= 2 ? 0 : line_index + 1;
    if (avatar_undressed()) say(undressed_lines[size_t(line_index)], "amazed");
    else say(greeting_lines[size_t(line_index)], "idle");
}

void KitchenCook::end_talk() { eyes_->play("idle"); }

void KitchenCook::dish_info() {
    const std::string& dish = global().cur_dish;
    // A repeated signal for the same dish says nothing. last_dish is kept while there is no dish,
    // so going from a dish to none and back to it stays silent too.
    if (dish.empty() || dish == last_dish) return;
    last_dish = dish;
    if (avatar_undressed()) say("...", "amazed");
    else say(dish_comment(dish), "idle");
}

void KitchenCook::set_face_direction(double direction) { head_->rotation = float(direction); }

void KitchenCook::animation_move() {
    legs_->frame = step_ == 0 ? 3 : 5;
    step_ ^= 1;
}

void KitchenCook::animation_eyes() { eye_->frame = 2; }

// Restores the waiting pose. The breath animation calls this at its time 0, which also takes the
// eyes from amazed back to idle.
void KitchenCook::animation_motion() {
    face_->frame = 0;
    arms_->visible = true;
    hands_->visible = false;
    eyes_->play("idle");
}

}  // namespace ff
