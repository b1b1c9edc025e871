/*
 * Componentwise float arithmetic whose operators return new values, while the compound assignments
 * change the left operand in place.
 */
#pragma once
// A 2D point or vector in points (y up). Plain value type.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison with no tolerance, so results that differ only by rounding are unequal, and
    // a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    // Not constexpr because of std::sqrt; (3, 4) gives 5.
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Zero for perpendicular vectors; a vector dotted with itself gives its squared length,
    // without a square root.
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Linear interpolation: t = 0 gives *this, t = 1 gives `to`.
    constexpr Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }

    static constexpr Vec2 zero() { return {0.f, 0.f}; }
};

// Allows the scalar on the left, as in 2.f * v.
inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

}  // namespace engine
