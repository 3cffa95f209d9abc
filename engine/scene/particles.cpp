#include "engine/scene/particles.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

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
    clear_steps();
    time_ = 0;
    finish_pending_ = false;
    set_emitting(true);
}

void Particles::set_emitting(bool on) {
    emitting_ = on;
    alive_ = -1;  // the next frame looks at every slot afresh
    dues_.clear();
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
    if (s.damping > 0) p.vel *= s.damp;
    p.pos += p.vel * s.dt;
}

void Particles::settle() const {
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        uint32_t skip = p.moved;  // the frames it has had, from the first
        for (const Step& s : steps_) {
            if (skip >= s.frames) {
                skip -= s.frames;
                continue;
            }
            for (uint32_t k = skip; k < s.frames; ++k) integrate(p, s);
            skip = 0;
        }
        p.moved = 0;
        p.age = static_cast<float>(time_ - p.born);  // as the frame that last ran gave it
    }
    clear_steps();
}

namespace {
template <class T>
uint32_t bits(T v) {
    return std::bit_cast<uint32_t>(v);
}
}  // namespace

[[gnu::always_inline]] inline void Particles::push_step(float dt) {
    ++frames_;
    // Frames mostly move alike: one more of the same is a count (bit for bit, as -0 and
    // NaN move otherwise).
    if (!steps_.empty()) {
        Step& last = steps_.back();
        if (bits(last.dt) == bits(dt) && bits(last.damping) == bits(damping) &&
            bits(last.gravity.x) == bits(gravity.x) && bits(last.gravity.y) == bits(gravity.y)) {
            ++last.frames;
            return;
        }
    }
    add_step(dt);
}

void Particles::add_step(float dt) { steps_.push_back(step_of(dt)); }

void Particles::clear_steps() const {
    steps_.clear();
    frames_ = 0;
}

float Particles::damp_over(float dt) const {
    if (!(damping > 0)) return 1.f;
    // Frames mostly last the same: the last answer is the answer.
    if (dt != damp_dt_ || damping != damp_k_) {
        damp_dt_ = dt;
        damp_k_ = damping;
        damp_ = std::exp(-damping * dt);
    }
    return damp_;
}

void Particles::spawn(Particle& p, double at, double now) {
    Random& r = visual_rng();
    // A direction is rarely turned: its angle is kept (compared by bits, as -0 aims elsewhere).
    if (std::memcmp(&aimed_, &direction, sizeof direction) != 0) {
        aimed_ = direction;
        aim_ = direction.angle();
    }
    float angle = aim_ + static_cast<float>(r.randf_range(-spread, spread));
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
    p.moved = frames_ + 1;  // past this frame's step
}

[[gnu::always_inline]] inline bool Particles::may_change(double now) const {
    if (alive_ <= 0 || seen_ != Settings{amount, lifetime, explosiveness, one_shot}) return true;
    // The oldest is the first to die: the same sum the full pass makes for it.
    if (now - oldest_born_ > std::max(lifetime, MIN_LIFETIME) + 1e-9) return true;
    return emitting_ && now >= next_birth_;
}

void Particles::process(double dt) {
    const double prev = time_, now = time_ + std::max(0.0, dt);
    // A list that keeps growing (a stream nobody draws) is applied now and then.
    if (frames_ >= 256) settle();
    if (!may_change(now)) {
        // Nobody is born or dies: the live ones only age, and their age is the clock's.
        time_ = now;
        push_step(static_cast<float>(now - prev));
        return;
    }
    look_at_every_slot(prev, now);
}

void Particles::look_at_every_slot(double prev, double now) {
    ensure_capacity();
    const Settings now_set{amount, lifetime, explosiveness, one_shot};
    if (seen_ != now_set || dues_.size() != particles_.size()) dues_.assign(particles_.size(), -INFINITY);
    const double life = std::max(lifetime, MIN_LIFETIME);
    const double spread_over = life * (1 - std::clamp(explosiveness, 0.f, 1.f));
    const auto slots = static_cast<double>(particles_.size());
    const auto step = static_cast<float>(now - prev);
    const double slack = 1e-9 * (1 + now);  // well beyond any rounding of the sums below
    int alive = 0;
    double oldest = now, next = INFINITY;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (emitting_ && now >= dues_[i]) {
            const double ph = spread_over * static_cast<double>(i) / slots;  // as phase(i)
            if (now > ph) {
                // The latest emission time of this slot before now: ph, ph + life, ...
                double k = one_shot ? 0 : std::ceil((now - ph) / life) - 1;
                double at = ph + k * life;
                // When it may come next: a burst's slot never; rounded up to now, the next
                // frame; else at its next turn.
                dues_[i] = one_shot ? INFINITY : at >= now ? now : ph + (k + 1) * life - slack;
                if (at >= prev) {
                    next = std::min(next, dues_[i]);
                    spawn(p, at, now);  // a continuous slot is re-used just as it dies
                    if (p.alive) {
                        ++alive;
                        oldest = std::min(oldest, p.born);
                    }
                    continue;
                }
            } else {
                dues_[i] = ph - slack;
            }
        }
        next = std::min(next, dues_[i]);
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
        oldest = std::min(oldest, p.born);
    }
    time_ = now;
    alive_ = alive;
    oldest_born_ = oldest;
    next_birth_ = next;
    seen_ = now_set;
    if (alive > 0) push_step(step);
    else clear_steps();  // nobody left to move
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
