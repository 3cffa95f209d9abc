/*
 * Builds one character as three nested layers, so that separate effects never write the same
 * property. The motion player fades the root and slides "body"; the talk player scales the picture
 * inside it. Brightness goes through the picture's own self_modulate, which leaves the fade alone.
 * A portrait starts transparent, is brought in by play_in(), and then switches between talk() and
 * dim() until play_out().
 */
#include "shell/story/portrait.hpp"

#include <algorithm>

#include "engine/scene/animation_player.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

namespace {

constexpr float RISE = 40;  // how far a portrait slides up as it comes in
constexpr double FADE = 0.3;

}  // namespace

Portrait::Portrait(std::string character, const std::string& picture) {
    name = std::move(character);
    modulate.a = 0;  // out of sight until "in"
    body_ = make_child<eng::Node>();
    body_->name = "body";
    body_->position = {0, RISE};
    picture_ = body_->make_child<eng::Sprite>({
        .name = "picture",
        .hframes = FRAMES,
        .position = {-FRAME_SIZE.x / 2, -FRAME_SIZE.y},  // the node stands at the bust's foot
        .size = FRAME_SIZE,
        .centered = false,
    });
    // Needs picture_ to exist already, because it writes the texture straight into that sprite.
    set_picture(picture);

    motion_ = make_child<eng::AnimationPlayer>();
    motion_->name = "motion";
    eng::Animation in;
    in.length = FADE;
    in.add(eng::Track::modulate("")).key(0, eng::Color(1, 1, 1, 0)).key(FADE, eng::Color(1, 1, 1, 1)).ease_out = true;
    in.add(eng::Track::position("body")).key(0, eng::Vec2{0, RISE}).key(FADE, eng::Vec2{0, 0}).ease_out = true;
    motion_->add_animation("in", std::move(in));
    eng::Animation out;
    out.length = FADE;
    out.add(eng::Track::modulate("")).key(0, eng::Color(1, 1, 1, 1)).key(FADE, eng::Color(1, 1, 1, 0));
    out.add(eng::Track::position("body")).key(0, eng::Vec2{0, 0}).key(FADE, eng::Vec2{0, RISE});
    motion_->add_animation("out", std::move(out));

    talking_ = make_child<eng::AnimationPlayer>();
    talking_->name = "talk";
    eng::Animation talk;
    talk.length = 0.3;
    talk.add(eng::Track::scale("body/picture"))
        .key(0, eng::Vec2{1, 1})
        .key(0.1, eng::Vec2{1.02f, 0.98f})
        .key(0.2, eng::Vec2{0.99f, 1.01f})
        .key(0.3, eng::Vec2{1, 1});
    talking_->add_animation("talk", std::move(talk));
}

// The copy is built afresh from the name and the current sheet; frame, brightness and shown_ start
// over.
std::unique_ptr<eng::Node> Portrait::clone_self() const { return std::make_unique<Portrait>(name, picture_name_); }

void Portrait::set_picture(const std::string& picture) {
    picture_name_ = picture;
    picture_->texture = "art/story/" + picture + ".svg";
}

void Portrait::talk(int frame) {
    picture_->self_modulate = eng::Color(TALKING, TALKING, TALKING, 1);
    // With five frames, a request for 7 shows frame 4 and -1 shows frame 0.
    picture_->frame = std::clamp(frame, 0, FRAMES - 1);
    talking_->play("talk");
}

void Portrait::dim() { picture_->self_modulate = eng::Color(LISTENING, LISTENING, LISTENING, 1); }

void Portrait::play_in() {
    shown_ = true;
    motion_->play("in");
}

// Both players stop first, so neither a half-done "in" nor the talk bob runs on into the fade.
void Portrait::play_out() {
    shown_ = false;
    motion_->stop();
    talking_->stop();
    motion_->play("out");
}

float Portrait::brightness() const { return picture_->self_modulate.r; }
int Portrait::frame() const { return picture_->frame; }

}  // namespace ff
