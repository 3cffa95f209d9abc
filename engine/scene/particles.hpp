#pragma once
// A particle emitter: one-shot bursts (steam puffs, sparks) or a steady stream.
//
// `amount` particles live `lifetime` seconds each; a continuous emitter keeps
// `amount` alive by re-emitting each one as it dies. `explosiveness` 1 emits them
// all at once, 0 spreads them evenly over the lifetime. Particles live in the
// emitter's own coordinates. Randomness comes only from eng::visual_rng(), so a burst
// never moves the game's draws.
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/node.hpp"

namespace eng {

class Particles : public Node {
public:
    struct Particle {
        Vec2 pos, vel;  // up to date while it is alive
        float age = 0;  // up to date once particles() is read
        bool alive = false;
        double born = 0;     // emitter time of its emission
        uint32_t moved = 0;  // the frames' steps it has had, counted in the emitter's list
    };

    bool one_shot = false;
    int amount = 8;
    double lifetime = 1;
    float explosiveness = 0;  // 0..1

    Vec2 direction{0, -1};
    float spread = PI / 4;  // radians either side of direction
    float speed_min = 50, speed_max = 100;
    float emission_radius = 0;  // start inside a disc of this radius
    Vec2 gravity;
    float damping = 0;  // per second: speed falls by exp(-damping * t)

    float scale_start = 1, scale_end = 1;
    Color color_start, color_end{1, 1, 1, 0};
    Color tint;
    float radius = 4;     // of a circle particle at scale 1
    std::string texture;  // resource path; empty draws circles

    // Fires once when a one-shot burst has emitted everything and the last particle died.
    Signal<> finished;

    // Start over: every particle gone, emitting from time 0.
    void restart();
    // Stopping lets the live particles run out; an emitter with none left and nothing
    // to emit sleeps until it is started again.
    void set_emitting(bool on);
    bool is_emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const {
        settle();
        return particles_;
    }
    int alive_count() const;
    // Colour and scale of a particle at its age.
    Color color_of(const Particle& p) const;
    float scale_of(const Particle& p) const;

    void process(double dt) override;
    bool draws() const override { return alive_count() > 0; }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Particles>(*this); }

private:
    void ensure_capacity();
    void spawn(Particle& p, double at, double now);
    // One frame's motion, as it was when the frame ran.
    struct Step {
        float dt, damp;
        float damping;  // what damp was worked out from
        Vec2 gravity;
        uint32_t frames = 1;  // how many frames in a row moved so
    };
    static void integrate(Particle& p, const Step& s);
    Step step_of(float dt) const { return {dt, damp_over(dt), damping, gravity}; }
    void push_step(float dt);
    [[gnu::noinline]] void add_step(float dt);  // a new kind of frame: the rare case
    void clear_steps() const;
    // Applies the steps each live particle has not had yet. Motion is worked out only when
    // something looks (a draw, particles()), so where nothing draws the particles that die
    // unseen are never moved; each gets exactly its steps, in order, so it ends up where
    // moving it every frame would have put it.
    void settle() const;
    float damp_over(float dt) const;                      // what damping leaves of a speed after dt
    mutable float damp_dt_ = -1, damp_k_ = 0, damp_ = 1;  // its last answer
    Vec2 aimed_{NAN, NAN};                                // the direction aim_ is the angle of
    float aim_ = 0;
    double phase(size_t i) const;

    // Whether this frame may emit or end a particle, or the settings changed: a frame
    // that cannot only ages what is alive, which the clock already says.
    bool may_change(double now) const;
    // Emits, ages and ends particles slot by slot. Kept out of process on purpose: the
    // frames that need none of it stay a short call.
    [[gnu::noinline]] void look_at_every_slot(double prev, double now);

    mutable std::vector<Particle> particles_;
    mutable std::vector<Step> steps_;  // since the last settle that cleared them
    mutable uint32_t frames_ = 0;      // the frames they count
    bool emitting_ = true;
    double time_ = 0;              // since emission started
    bool finish_pending_ = false;  // a one-shot burst is out; waiting for the last to die
    // What the last full pass saw: the live count, the oldest birth among them and what
    // the settings were then. Cleared (alive_ < 0) whenever the emitter starts anew.
    int alive_ = -1;
    double oldest_born_ = 0;
    double next_birth_ = 0;     // no slot emits before this
    std::vector<double> dues_;  // nor this slot before its due
    struct Settings {
        int amount;
        double lifetime;
        float explosiveness;
        bool one_shot;
        bool operator==(const Settings&) const = default;
    } seen_{};
};

}  // namespace eng
