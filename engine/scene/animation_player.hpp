#pragma once
// Named animations of node properties, with callbacks at set times.
//
// play(name) starts from 0, also when that animation is already playing. Values of
// the first keys are applied at once; callbacks (also those at time 0) fire from the
// next advance on, each exactly once per pass over its time, however large the step.
// A non-looping animation stops at its end, leaves its last values and then emits
// `finished(name)`; a listener may free the player or the animated nodes.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/node.hpp"

namespace eng {

using AnimValue = std::variant<float, Vec2, Color, bool>;

enum class Interpolation { Linear, Step };

struct Keyframe {
    double time = 0;
    AnimValue value;
};

// A track's node: a path from the player's parent ("" is the parent itself), or a
// node given directly. A direct node must stay in a tree while it is animated; it is
// forgotten once it leaves.
struct AnimTarget {
    std::string path;
    Node* node = nullptr;
    AnimTarget(const char* p = "") : path(p) {}
    AnimTarget(std::string p) : path(std::move(p)) {}
    AnimTarget(Node* n) : node(n) {}
};

struct Track {
    AnimTarget target;
    std::function<void(Node&, const AnimValue&)> apply;
    std::vector<Keyframe> keys;  // kept in time order
    Interpolation interpolation = Interpolation::Linear;
    bool ease_out = false;

    Track& key(double time, AnimValue value);
    // The value at time t; nullopt without keys. Keys of different types, and bools,
    // change in steps.
    std::optional<AnimValue> sample(double t) const;

    static Track position(AnimTarget t);
    static Track rotation(AnimTarget t);
    static Track scale(AnimTarget t);  // Vec2, or a float for both axes
    static Track modulate(AnimTarget t);
    static Track self_modulate(AnimTarget t);
    static Track visible(AnimTarget t);  // always in steps
    static Track custom(AnimTarget t, std::function<void(Node&, float)> set);
    static Track custom(AnimTarget t, std::function<void(Node&, Vec2)> set);
    static Track custom(AnimTarget t, std::function<void(Node&, Color)> set);
};

struct AnimCall {
    double time = 0;
    std::function<void()> fn;
};

struct Animation {
    double length = 1;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<AnimCall> calls;

    Track& add(Track t);
    Animation& call_at(double time, std::function<void()> fn);
};

class AnimationPlayer : public Node {
public:
    AnimationPlayer() { set_process(false); }
    AnimationPlayer(const AnimationPlayer& o);

    double speed_scale = 1;  // negative counts as 0
    std::string autoplay;    // played when the player enters the tree

    Signal<std::string> finished;

    // Replacing the playing animation stops it.
    void add_animation(std::string name, Animation anim);
    bool has_animation(const std::string& name) const { return animations_.count(name) > 0; }
    const Animation* animation(const std::string& name) const;

    // Unknown names are logged and ignored.
    void play(const std::string& name);
    // Stops where it is; the nodes keep their current values.
    void stop();
    bool is_playing() const { return playing_; }
    // Empty when nothing plays.
    const std::string& current_animation() const { return current_; }
    double position() const { return pos_; }
    // Jump within the playing animation, applying its values; no callbacks fire.
    void seek(double time);
    // Move the playing animation on by dt seconds of animation time.
    void advance(double dt);

    void process(double dt) override { advance(dt * std::max(0.0, speed_scale)); }
    void enter_tree() override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<AnimationPlayer>(*this); }

private:
    struct Binding {
        Node* node = nullptr;
        Connection gone;
    };
    void bind();
    Node* target(size_t track);
    void apply_at(double t);
    // Fires the calls in (from, to], or [from, to] when include_from; false when a
    // callback stopped, restarted or freed the player.
    bool fire_calls(double from, double to, bool include_from);

    std::map<std::string, Animation> animations_;
    std::string current_;
    const Animation* anim_ = nullptr;
    double pos_ = 0;
    bool playing_ = false;
    bool at_start_ = false;    // calls at time 0 are still due
    uint64_t generation_ = 0;  // changes on every play and stop
    std::vector<Binding> bound_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace eng
