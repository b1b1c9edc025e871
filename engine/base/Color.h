/*
 * Defines three colour value types and the byte product used to combine them. Constructors lead
 * from Color3B to Color4B and from both to Color4F; none leads back to bytes. Defaults are opaque
 * white, and float channels are stored as given, without clamping.
 */
#pragma once
// Colours: 3 bytes (node colour), 4 bytes (with alpha) and 4 floats (0..1, draw nodes).
#include <cstdint>

namespace engine {

// Two bytes multiplied as fractions of 255, rounded to the nearest (255 keeps
// the other byte as it is): how displayed colours and opacities combine.
constexpr uint8_t mulByte(uint8_t a, uint8_t b) {
    // Adding 127, just under half of 255, turns truncation into rounding: 100 and 150 give 15127 /
    // 255 = 59, where plain division gives 58.
    return static_cast<uint8_t>((unsigned(a) * unsigned(b) + 127) / 255);
}

// The default white is neutral under mulByte: it leaves the other colour as it is.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Dividing by 255 maps 0 to 0 and 255 to 1; 51 becomes about 0.2. Being explicit, the change
    // of scale has to be written out by the caller.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    // Here the alpha is already a 0..1 fraction, so it is not divided like the channels.
    constexpr explicit Color4F(const Color3B& c, float a_ = 1.f)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(a_) {}
    constexpr bool operator==(const Color4F& o) const {
        // Exact float comparison: values reached by different arithmetic may differ in the last
        // bit.
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }
};

}  // namespace engine
