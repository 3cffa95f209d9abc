/*
 * Plays keyframed animations on scene nodes. An Animation holds tracks, each a sorted list of keys
 * with a setter for one property, and callbacks at given times. play() finds the target nodes and
 * applies the first values; advance() then moves the position, writes the sampled values and fires
 * the callbacks it passed. Callbacks may restart, stop or even destroy the player, so generation_
 * and life_ are checked after each one before any member is touched again.
 */
#include "engine/scene/animation_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace eng {

// Tracks

Track& Track::key(double time, AnimValue value) {
    // Keeps keys sorted, with a new key after those of equal time. Two keys at one time therefore
    // make a jump: with 10 and then 50 at time 1 and other keys around them, sampling just before
    // 1 approaches 10 and at 1 gives 50.
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, {time, std::move(value)});
    return *this;
}

// Outside the keys the nearest end value holds. Without keys there is no value, and apply_at
// leaves the node alone.
std::optional<AnimValue> Track::sample(double t) const {
    if (keys.empty()) return std::nullopt;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // t lies strictly between the first and last key here, so next has a predecessor and is not
    // end(), and b.time > a.time keeps the division below from hitting zero.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](double x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // Values of different types cannot be blended, so the earlier key holds until the next one.
    if (interpolation == Interpolation::Step || a.value.index() != b.value.index() ||
        std::holds_alternative<bool>(a.value))
        return a.value;
    float u = static_cast<float>((t - a.time) / (b.time - a.time));
    // Fast at first, then slowing: halfway between two keys, 0.5 becomes 1 - 0.5 * 0.5 = 0.75.
    if (ease_out) u = 1 - (1 - u) * (1 - u);
    return std::visit(
        [&](const auto& from) -> AnimValue {
            using V = std::decay_t<decltype(from)>;
            // Bools have already returned above, but std::visit must compile for every type in the
            // variant.
            if constexpr (std::is_same_v<V, bool>) return from;
            else return lerp(from, std::get<V>(b.value), u);
        },
        a.value);
}

namespace {
template <class V, class F>
Track make_track(AnimTarget t, F set) {
    Track tr;
    tr.target = std::move(t);
    tr.apply = [set = std::move(set)](Node& n, const AnimValue& v) {
        // A key whose value is of another type than the track expects is skipped.
        if (auto* x = std::get_if<V>(&v)) set(n, *x);
    };
    return tr;
}
}  // namespace

Track Track::position(AnimTarget t) {
    return make_track<Vec2>(std::move(t), [](Node& n, Vec2 v) { n.position = v; });
}
Track Track::rotation(AnimTarget t) {
    return make_track<float>(std::move(t), [](Node& n, float v) { n.rotation = v; });
}
Track Track::scale(AnimTarget t) {
    Track tr;
    tr.target = std::move(t);
    // Accepts a Vec2 or a single float for both axes, which the one-type make_track cannot do.
    tr.apply = [](Node& n, const AnimValue& v) {
        if (auto* s = std::get_if<Vec2>(&v)) n.scale = *s;
        else if (auto* f = std::get_if<float>(&v)) n.scale = {*f, *f};
    };
    return tr;
}
Track Track::modulate(AnimTarget t) {
    return make_track<Color>(std::move(t), [](Node& n, Color v) { n.modulate = v; });
}
Track Track::self_modulate(AnimTarget t) {
    return make_track<Color>(std::move(t), [](Node& n, Color v) { n.self_modulate = v; });
}
Track Track::visible(AnimTarget t) {
    Track tr = make_track<bool>(std::move(t), [](Node& n, bool v) { n.visible = v; });
    tr.interpolation = Interpolation::Step;
    return tr;
}
Track Track::custom(AnimTarget t, std::function<void(Node&, float)> set) {
    return make_track<float>(std::move(t), std::move(set));
}
Track Track::custom(AnimTarget t, std::function<void(Node&, Vec2)> set) {
    return make_track<Vec2>(std::move(t), std::move(set));
}
Track Track::custom(AnimTarget t, std::function<void(Node&, Color)> set) {
    return make_track<Color>(std::move(t), std::move(set));
}

// Animations

Track& Animation::add(Track t) {
    tracks.push_back(std::move(t));
    return tracks.back();
}

Animation& Animation::call_at(double time, std::function<void()> fn) {
    auto at =
        std::upper_bound(calls.begin(), calls.end(), time, [](double t, const AnimCall& c) { return t < c.time; });
    calls.insert(at, {time, std::move(fn)});
    return *this;
}

// Player

AnimationPlayer::AnimationPlayer(const AnimationPlayer& o)
    : Node(o), speed_scale(o.speed_scale), autoplay(o.autoplay), animations_(o.animations_) {
    // Playback is not copied, so the copy sits idle until play() or autoplay. Its path targets are
    // looked up under its own parent, while targets given as a node still refer to the same node.
    set_process(false);
}

void AnimationPlayer::enter_tree() {
    if (!autoplay.empty() && !playing_) play(autoplay);
}

void AnimationPlayer::add_animation(std::string name, Animation anim) {
    // Playback refers to the stored animation and has bindings matched to its tracks, so it must
    // end before that animation is replaced.
    if (name == current_) stop();
    auto by_time = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Keys and calls may have been filled in unsorted, while sample() and fire_calls() rely on
    // order. A stable sort preserves the order of entries with equal times.
    for (auto& t : anim.tracks) std::stable_sort(t.keys.begin(), t.keys.end(), by_time);
    std::stable_sort(anim.calls.begin(), anim.calls.end(), by_time);
    animations_[std::move(name)] = std::move(anim);
}

const Animation* AnimationPlayer::animation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

void AnimationPlayer::play(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        log_line("AnimationPlayer: no animation \"" + name + "\"");
        return;
    }
    ++generation_;
    current_ = name;
    anim_ = &it->second;
    pos_ = 0;
    playing_ = true;
    set_process(true);
    // Lets the first advance() fire calls placed at time 0; play() itself fires none.
    at_start_ = true;
    bind();
    apply_at(0);
}

// Nodes keep the values they last received, and finished is not emitted.
void AnimationPlayer::stop() {
    ++generation_;
    playing_ = false;
    set_process(false);  // an idle player is walked past
    current_.clear();
    anim_ = nullptr;
    pos_ = 0;
    bound_.clear();
}

void AnimationPlayer::bind() {
    bound_.clear();
    bound_.resize(anim_->tracks.size());
    for (size_t i = 0; i < bound_.size(); ++i) {
        const AnimTarget& t = anim_->tracks[i].target;
        Node* n = t.node ? t.node : parent() ? parent()->find(t.path) : nullptr;
        if (!n) continue;
        bound_[i].node = n;
        // A freed or moved node leaves the tree first: stop touching it then.
        bound_[i].gone = n->tree_exiting.connect([this, i] { bound_[i].node = nullptr; });
    }
}

Node* AnimationPlayer::target(size_t i) {
    Binding& b = bound_[i];
    const AnimTarget& t = anim_->tracks[i].target;
    // Only path targets are looked up again. A target given as a node may have been freed after
    // leaving the tree, so it stays dropped until the next play().
    if (!b.node && !t.node && parent()) {
        // A path may name a node that was added (or put back) after play().
        if (Node* n = parent()->find(t.path)) {
            b.node = n;
            b.gone = n->tree_exiting.connect([this, i] { bound_[i].node = nullptr; });
        }
    }
    return b.node;
}

void AnimationPlayer::apply_at(double t) {
    for (size_t i = 0; i < anim_->tracks.size(); ++i) {
        const Track& tr = anim_->tracks[i];
        Node* n = target(i);
        if (!n || !tr.apply) continue;
        if (auto v = tr.sample(t)) tr.apply(*n, *v);
    }
}

void AnimationPlayer::seek(double time) {
    if (!playing_) return;
    pos_ = std::clamp(time, 0.0, std::max(0.0, anim_->length));
    // Seeking fires no calls, and one placed exactly at the new position is passed over by the
    // next advance().
    at_start_ = false;
    apply_at(pos_);
}

// Fires the calls in (from, to], or [from, to] with include_from. A false return means a callback
// ended or restarted this playback or destroyed the player, and the caller must return without
// touching members.
bool AnimationPlayer::fire_calls(double from, double to, bool include_from) {
    std::weak_ptr<char> life = life_;
    uint64_t gen = generation_;
    const auto& calls = anim_->calls;
    for (size_t i = 0; i < calls.size(); ++i) {
        double t = calls[i].time;
        if (t > to) break;
        if (t < from || (t == from && !include_from)) continue;
        auto fn = calls[i].fn;  // the callback may replace the animation that holds it
        if (fn) fn();
        // life is tested first because generation_ cannot be read once the player is gone. A
        // replaced animation also changes the generation through stop(), so calls is not read
        // again after that.
        if (life.expired() || gen != generation_) return false;
    }
    return true;
}

void AnimationPlayer::advance(double dt) {
    if (!playing_ || !anim_) return;
    const Animation& a = *anim_;
    double len = std::max(0.0, a.length);
    double from = pos_;
    double to = from + std::max(0.0, dt);
    bool include_from = at_start_;
    at_start_ = false;

    if (a.loop && len > 0) {
        // Values at where we land; then the calls pass by pass, so every crossed call
        // fires once per pass. A step over more passes than anyone could see drops the
        // extra ones rather than hang.
        constexpr int MAX_PASSES = 1000;
        // With length 2, position 1.5 and dt 3, to is 4.5: two passes end and the position becomes
        // 0.5. Calls then fire over (1.5, 2], [0, 2] and [0, 0.5].
        double passes = std::floor(to / len);
        pos_ = to - passes * len;
        apply_at(pos_);
        for (int pass = 0; pass < passes && pass < MAX_PASSES; ++pass) {
            if (!fire_calls(from, len, include_from)) return;
            from = 0;
            include_from = true;
        }
        fire_calls(from, pos_, include_from);
        return;
    }

    // A looping animation of zero length also comes here and ends at once.
    bool ends = to >= len;
    pos_ = std::min(to, len);
    apply_at(pos_);
    // If a callback started another animation, returning here keeps stop() from ending it.
    if (!fire_calls(from, pos_, include_from) || !ends) return;
    // stop() clears current_, so the name is copied. Stopping before emitting lets a listener
    // start the next animation without having it cut off.
    std::string name = current_;
    stop();
    // Last thing we do: the listener may free this player.
    finished.emit(name);
}

}  // namespace eng
