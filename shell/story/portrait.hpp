#pragma once
// One character of the story's portrait row: a bust from a sheet of expression frames
// ("art/story/<picture>.svg"), brought in and out, bobbing while it talks, dimmed while
// someone else does.
#include <string>

#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Sprite;
}  // namespace eng

namespace ff {

class Portrait : public eng::Node {
public:
    static constexpr int FRAMES = 5;  // calm, happy, surprised, worried, flustered
    static constexpr eng::Vec2 FRAME_SIZE{420, 560};
    static constexpr float TALKING = 1.0f, LISTENING = 0.75f;

    // `character` is the name the dialogue uses; `picture` the sheet under art/story/.
    Portrait(std::string character, const std::string& picture);

    void set_picture(const std::string& picture);
    // Full brightness, the talk bob, expression `frame` (kept within the sheet).
    void talk(int frame);
    void dim();
    void play_in();
    void play_out();

    float brightness() const;
    int frame() const;
    // True once "in" has played and "out" has not.
    bool shown() const { return shown_; }
    eng::Sprite* picture() const { return picture_; }
    eng::AnimationPlayer* motion() const { return motion_; }    // "in" and "out"
    eng::AnimationPlayer* talking() const { return talking_; }  // "talk"

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    std::string picture_name_;
    eng::Node* body_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::AnimationPlayer* motion_ = nullptr;
    eng::AnimationPlayer* talking_ = nullptr;
    bool shown_ = false;
};

}  // namespace ff
