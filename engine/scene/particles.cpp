#include "engine/scene/particles.hpp"

#include <array>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/render/canvas.hpp"

namespace eng {

namespace {
constexpr double MIN_LIFETIME = 1e-3;

const std::array<Vec2, 12>& unit_circle() {
    static const std::array<Vec2, 12> pts = [] {
        std::array<Vec2, 12> p;
        for (size_t i = 0; i < p.size(); ++i) p[i] = Vec2::from_angle(2 * PI * i / p.size());
        return p;
    }();
    return pts;
}
}  // namespace

void Particles::restart() {
    ensure_capacity();
    for (auto& p : particles_) p.alive = false;
    steps_.clear();
    time_ = 0;
    finish_pending_ = false;
    set_emitting(true);
}

void Particles::set_emitting(bool on) {
    emitting_ = on;
    if (on) set_process(true);
}

int Particles::alive_count() const {
    int n = 0;
    for (auto& p : particles_) n += p.alive;
    return n;
}

void Particles::ensure_capacity() {
    // The only allocation: when the amount itself changes.
    size_t n = static_cast<size_t>(std::max(0, amount));
    if (particles_.size() != n) particles_.resize(n);
}

double Particles::phase(size_t i) const {
    double life = std::max(lifetime, MIN_LIFETIME);
    double spread_over = life * (1 - std::clamp(explosiveness, 0.f, 1.f));
    return particles_.empty() ? 0 : spread_over * static_cast<double>(i) / static_cast<double>(particles_.size());
}

void Particles::integrate(Particle& p, const Step& s) {
    p.vel += s.gravity * s.dt;
    if (s.damped) p.vel *= s.damp;
    p.pos += p.vel * s.dt;
}

void Particles::settle() const {
    const auto end = static_cast<uint32_t>(steps_.size());
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        for (uint32_t k = p.moved; k < end; ++k) integrate(p, steps_[k]);
        p.moved = 0;
    }
    steps_.clear();
}

float Particles::damp_over(float dt) const { return damping > 0 ? std::exp(-damping * dt) : 1.f; }

void Particles::spawn(Particle& p, double at, double now) {
    Random& r = visual_rng();
    float angle = direction.angle() + static_cast<float>(r.randf_range(-spread, spread));
    float speed = static_cast<float>(r.randf_range(speed_min, speed_max));
    p.pos = {};
    if (emission_radius > 0) {
        float d = emission_radius * static_cast<float>(std::sqrt(r.randf()));
        p.pos = Vec2::from_angle(static_cast<float>(r.randf() * 2 * PI)) * d;
    }
    p.vel = Vec2::from_angle(angle) * speed;
    p.born = at;
    p.age = static_cast<float>(now - at);
    p.alive = now - at < std::max(lifetime, MIN_LIFETIME);
    // Born part-way through this frame: catch up on the time it has already lived.
    if (p.alive && p.age > 0) integrate(p, step_of(p.age));
    p.moved = static_cast<uint32_t>(steps_.size()) + 1;  // past this frame's step
}

void Particles::process(double dt) {
    ensure_capacity();
    const double life = std::max(lifetime, MIN_LIFETIME);
    const double prev = time_, now = time_ + std::max(0.0, dt);
    const double spread_over = life * (1 - std::clamp(explosiveness, 0.f, 1.f));
    const auto slots = static_cast<double>(particles_.size());
    const auto step = static_cast<float>(now - prev);
    // A list that keeps growing (a stream nobody draws) is applied now and then.
    if (steps_.size() >= 256) settle();
    int alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (emitting_) {
            const double ph = spread_over * static_cast<double>(i) / slots;  // as phase(i)
            if (now > ph) {
                // The latest emission time of this slot before now: ph, ph + life, ...
                double k = one_shot ? 0 : std::ceil((now - ph) / life) - 1;
                double at = ph + k * life;
                if (at >= prev) {
                    spawn(p, at, now);  // a continuous slot is re-used just as it dies
                    alive += p.alive;
                    continue;
                }
            }
        }
        if (!p.alive) continue;
        // Age from the emitter's clock, so death and re-emission agree to the frame;
        // the slack absorbs rounding between the two sums.
        double age = now - p.born;
        if (age > life + 1e-9) {
            p.alive = false;
            continue;
        }
        p.age = static_cast<float>(age);
        ++alive;  // moved by this frame's step when it is settled
    }
    time_ = now;
    if (alive > 0) steps_.push_back(step_of(step));
    else steps_.clear();  // nobody left to move
    if (emitting_ && one_shot && (particles_.empty() || now > phase(particles_.size() - 1))) {
        emitting_ = false;
        finish_pending_ = true;
    }
    if (finish_pending_ && alive == 0) {
        finish_pending_ = false;
        set_process(false);  // nothing to run until started again
        finished.emit();     // last: a listener may free or restart the emitter
        return;
    }
    if (!emitting_ && !finish_pending_ && alive == 0) set_process(false);
}

Color Particles::color_of(const Particle& p) const {
    float t = static_cast<float>(std::clamp(p.age / std::max(lifetime, MIN_LIFETIME), 0.0, 1.0));
    return lerp(color_start, color_end, t) * tint;
}

float Particles::scale_of(const Particle& p) const {
    float t = static_cast<float>(std::clamp(p.age / std::max(lifetime, MIN_LIFETIME), 0.0, 1.0));
    return lerp(scale_start, scale_end, t);
}

void Particles::draw(Canvas& canvas, const Transform2D& xf, Color mod) const {
    settle();
    const Texture* tex = texture.empty() ? nullptr : canvas.texture(texture);
    Vec2 tsize = tex ? canvas.texture_size(tex) : Vec2{};
    for (auto& p : particles_) {
        if (!p.alive) continue;
        float s = scale_of(p);
        Color c = color_of(p) * mod;
        if (tex) {
            Vec2 dest = tsize * s;
            canvas.draw_texture(tex, {{0, 0}, tsize}, xf * Transform2D::make(p.pos - dest / 2, 0, {1, 1}), dest, c);
        } else {
            canvas.fill_polygon(unit_circle(), xf * Transform2D::make(p.pos, 0, {radius * s, radius * s}), c);
        }
    }
}

}  // namespace eng
