/*
 * Assembles the shopkeeper from layered sprites and makes him react to the avatar. An area around
 * him reports bodies; when the one that enters is player, chosen turns on, and while it lasts the
 * physics step turns the figure toward her and lets "use" start a chat. When she leaves, he keeps
 * facing the side she left by. The screen has to set player, or the area callbacks ignore every
 * body.
 */
#include "camp/shop_keeper.hpp"

#include "camp/avatar.hpp"
#include "camp/customer.hpp"
#include "core/global.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/area.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"
#include "shell/speech_balloon.hpp"

namespace ff {

namespace {

// Gives the item worn in a slot. The static empty string lets a reference be returned for a
// missing slot too, without adding an entry to the map.
const std::string& worn(const char* slot) {
    static const std::string none;
    auto& w = global().player_wearing;
    auto it = w.find(slot);
    return it == w.end() ? none : it->second;
}

constexpr eng::Vec2 SIZE{120, 200};

}  // namespace

const std::array<const char*, 3> ShopKeeper::lines{
    "货都是今早才到的\n随便看看",
    "金币不够?\n那就多做几道好菜嘛",
    "锅子用旧了记得修\n我这儿有工具",
};

const std::array<const char*, 3> ShopKeeper::refusal_lines{
    "这、这位客人...\n先穿好衣服再来",
    "衣冠不整, 恕不接待!",
    "我这是正经铺子\n你懂的吧?",
};

ShopKeeper::ShopKeeper() {
    name = "shop_keeper";
    figure_ = make_child<eng::Node>();
    figure_->name = "figure";
    // The sprites hang under one node so that a single x scale mirrors them all; the balloons are
    // outside it and stay unmirrored.
    figure_->scale = {float(facing_setting), 1};
    auto add = [this](const char* name, const char* sheet, int hframes) {
        return figure_->make_child<eng::Sprite>({
            .name = name,
            .texture = sheet,
            .hframes = hframes,
            .size = SIZE,
            .outline_color = palette::CREAM,
        });
    };
    add("legs", "art/camp/keeper_legs.svg", 6);
    add("base", "art/camp/keeper_base.svg", 1);
    outfit_ = add("outfit", "art/camp/keeper_outfit.svg", 1);
    arms_ = add("arms", "art/camp/keeper_arms.svg", 2);
    arms_->frame = 1;
    add("face", "art/camp/keeper_face.svg", 2);
    add("eyes", "art/camp/keeper_eyes.svg", 4);

    state_ = make_child<eng::Sprite>({
        .name = "state",
        .texture = "art/camp/state_balloon.svg",
        .hframes = 3,
        .position = {34, -SIZE.y * 0.5f - 10},
        .size = {48, 40},
        .visible = false,
    });

    area_ = make_child<eng::Area>();
    area_->name = "area";
    area_->shapes.push_back(eng::CollisionShape::circle(120));
    area_->monitor_areas = false;  // it waits for the avatar's body
    connections_ += area_->body_entered.connect([this](eng::Node* b) { _on_area_body_entered(b); });
    connections_ += area_->body_exited.connect([this](eng::Node* b) { _on_area_body_exited(b); });

    add_footprint(*this, {0, SIZE.y / 2 - 10});

    balloon_ = make_child<SpeechBalloon>();
    balloon_->position = {0, -SIZE.y * 0.5f - 6};
    balloon_->width = 220;
}

// A clone is built from scratch, with its own children and connections; player and the current
// state do not carry over.
std::unique_ptr<eng::Node> ShopKeeper::clone_self() const { return std::make_unique<ShopKeeper>(); }

void ShopKeeper::set_outline(float size) {
    for (auto& c : figure_->children())
        if (auto* s = dynamic_cast<eng::Sprite*>(c.get())) s->outline_size = size;
}

void ShopKeeper::physics_process(double dt) {
    const float step = float(TURN_SPEED * dt);
    if (chosen && player) {
        facing = player->global_position().x > global_position().x ? 1 : -1;
        // Turning runs the scale through 0 instead of flipping: from -1 to 1 is a distance of 2,
        // which at 10 per second takes 0.2 s.
        figure_->scale.x = eng::approach(figure_->scale.x, float(facing), step);
        if (eng::input().is_action_just_pressed("use")) talk();
    } else {
        figure_->scale.x = eng::approach(figure_->scale.x, float(facing_setting), step);
    }
    // Outfit and arms change together, frame 0 of the arms going with the hidden outfit.
    bool bare = !global().sfw && worn("head") == "隐形眼镜";
    outfit_->visible = !bare;
    arms_->frame = bare ? 0 : 1;
}

void ShopKeeper::_on_area_body_entered(eng::Node* body) {
    if (!body || body != player) return;
    set_outline(5.0f);
    chosen = true;
}

void ShopKeeper::_on_area_body_exited(eng::Node* body) {
    if (!body || body != player) return;
    set_outline(0);
    facing_setting = body->global_position().x > global_position().x ? 1 : -1;
    chosen = false;
}

void ShopKeeper::talk() {
    const auto& set = bare_outfit(worn("body")) ? refusal_lines : lines;
    // The index moves on before it is used and wraps after 2, so from 0 the chats run 1, 2, 0.
    // Both sets share it, which works because both hold three lines.
    line_index = line_index >= 2 ? 0 : line_index + 1;
    say(set[size_t(line_index)]);
}

void ShopKeeper::set_state(const std::string& state) {
    if (state == "...") {
        state_->frame = 2;
        state_->visible = true;
    } else {
        state_->visible = false;
    }
}

void ShopKeeper::say(const std::string& text, const std::string&) { balloon_->show_dialogue(text); }

}  // namespace ff
