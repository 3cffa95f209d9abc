/*
 * Vectors, colours, rectangles and affine transforms as plain values, with the arithmetic between
 * them. Rect and Transform2D are built on Vec2, and transforms compose right to left: (A *
 * B).apply(p) is A.apply(B.apply(p)). Angles are in radians and turn from +x towards +y.
 */
#pragma once
// Small value types shared by every engine subsystem.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of both floats, with no tolerance.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float length_squared() const { return x * x + y * y; }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when o lies on the +y side of a vector along +x: (1, 0) cross (0, 1) is 1. Zero
    // when the two are parallel.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    Vec2 normalized() const {
        float l = length();
        // A zero vector stays zero instead of dividing into NaN.
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
    Vec2 rotated(float a) const {
        float c = std::cos(a), s = std::sin(a);
        return {x * c - y * s, x * s + y * c};
    }
    float angle() const { return std::atan2(y, x); }
    float distance_to(Vec2 o) const { return (o - *this).length(); }
    static Vec2 from_angle(float a) { return {std::cos(a), std::sin(a)}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Colours are linear 0..1 floats, as the game's tables write them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // 0xRRGGBBAA
    static constexpr Color hex(uint32_t rgba) {
        // 0xFF8000FF gives red 1, green 128/255 (about 0.502), blue 0 and alpha 1.
        return {((rgba >> 24) & 255) / 255.f, ((rgba >> 16) & 255) / 255.f, ((rgba >> 8) & 255) / 255.f,
                (rgba & 255) / 255.f};
    }
    // 0xRRGGBB, opaque
    static constexpr Color rgb(uint32_t v) { return hex((v << 8) | 0xFF); }
    static Color hsv(float h, float s, float v, float a = 1);
    constexpr Color with_alpha(float na) const { return {r, g, b, na}; }
    // Moves each channel the fraction t of the way to white, leaving alpha alone: 0.5 with t 0.5
    // becomes 0.75.
    Color lightened(float t) const { return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a}; }
    Color darkened(float t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }
    uint8_t r8() const { return to8(r); }
    uint8_t g8() const { return to8(g); }
    uint8_t b8() const { return to8(b); }
    uint8_t a8() const { return to8(a); }

private:
    // Clamps, then rounds to nearest: 0.5 becomes 128, and 1 becomes 255.5, cut to 255.
    static uint8_t to8(float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }
};

inline Color Color::hsv(float h, float s, float v, float a) {
    // Hue counts in turns and wraps, so -0.25 is the same as 0.75.
    h = h - std::floor(h);
    // i picks one of six hue sectors and f is the position inside it. Hue 0.5 at full s and v
    // gives i 3, f 0, so p 0 and q 1: cyan.
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // A tiny negative hue can round up to exactly 1 when wrapped, giving i 6; the modulo brings it
    // back to sector 0.
    switch (static_cast<int>(i) % 6) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

struct Rect {
    Vec2 pos, size;
    constexpr bool contains(Vec2 p) const {
        // The far edges are excluded, so a point on the border of two adjoining rectangles belongs
        // to one of them.
        return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y;
    }
    constexpr Vec2 end() const { return pos + size; }
};

// Affine 2D transform: columns x, y and origin, as in p' = x*p.x + y*p.y + o.
struct Transform2D {
    Vec2 x{1, 0}, y{0, 1}, o{0, 0};
    static Transform2D make(Vec2 pos, float rot, Vec2 scl) {
        if (rot == 0) return {{scl.x, 0}, {0, scl.y}, pos};  // most nodes: no trigonometry
        float c = std::cos(rot), s = std::sin(rot);
        // Scales first, then rotates, then moves: with scale (2, 1) and a quarter turn, (1, 0)
        // lands at pos + (0, 2).
        return {{c * scl.x, s * scl.x}, {-s * scl.y, c * scl.y}, pos};
    }
    constexpr Vec2 apply(Vec2 p) const { return x * p.x + y * p.y + o; }
    // Leaves out the origin, for directions and sizes that must not move with the position.
    constexpr Vec2 apply_basis(Vec2 p) const { return x * p.x + y * p.y; }
    constexpr Transform2D operator*(const Transform2D& t) const {
        return {apply_basis(t.x), apply_basis(t.y), apply(t.o)};
    }
    Transform2D inverse() const {
        float det = x.x * y.y - y.x * x.y;
        // A transform squashed flat, such as one with a zero scale, has no inverse; the identity
        // is returned instead.
        if (det == 0) return {};
        float id = 1 / det;
        Vec2 ix{y.y * id, -x.y * id}, iy{-y.x * id, x.x * id};
        // The inverse basis applied to the old origin and negated, so that o maps back to (0, 0).
        Vec2 io = -(ix * o.x + iy * o.y);
        return {ix, iy, io};
    }
    float rotation() const { return std::atan2(x.y, x.x); }
    // Lengths are never negative, so a mirrored axis loses its sign here.
    Vec2 scale() const { return {x.length(), y.length()}; }
    // The axis-aligned box around a local rectangle once transformed.
    Rect apply(const Rect& r) const {
        // All four corners are needed, because under rotation any of them can be the extreme one.
        Vec2 a = apply(r.pos), b = apply(r.pos + Vec2{r.size.x, 0}), c = apply(r.end()),
             d = apply(r.pos + Vec2{0, r.size.y});
        Vec2 lo{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y})};
        Vec2 hi{std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})};
        return {lo, hi - lo};
    }
};

// The part two rectangles share; of no size when they do not meet.
inline Rect intersect(const Rect& a, const Rect& b) {
    Vec2 lo{std::max(a.pos.x, b.pos.x), std::max(a.pos.y, b.pos.y)};
    Vec2 hi{std::min(a.end().x, b.end().x), std::min(a.end().y, b.end().y)};
    // For spans 0 to 10 and 20 to 30, lo is 20 and hi is 10; the negative size is clamped to 0.
    return {lo, {std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)}};
}

// t is not clamped: lerp(0, 10, 1.5) gives 15.
template <class T>
constexpr T lerp(T a, T b, float t) {
    return a + (b - a) * t;
}
inline Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Moves value toward target by at most step, landing on it exactly.
inline float approach(float value, float target, float step) {
    // Checked first so the value cannot overshoot: from 0 to 1 by 0.3 it goes 0.3, 0.6, 0.9, 1.
    // The step must not be negative.
    if (std::abs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

inline constexpr float PI = 3.14159265358979323846f;

}  // namespace eng
