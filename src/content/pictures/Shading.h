#pragma once
#include <algorithm>
#include <cmath>

#include "platform/Math.h"

// The arithmetic of painting, inline because the painters run it for every pixel.
namespace skew::pictures {

// t is clamped to 0..1; alpha mixes too.
inline Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Brighter above 1, darker below; alpha kept.
inline Color Scale(Color color, float k) { return {color.r * k, color.g * k, color.b * k, color.a}; }
inline Color WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

// std::floor is a library call on the baseline x86-64 instruction set; this is two instructions.
inline int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}

// A smooth wave between 0 and 1 with a period of 1, cheaper than a sine.
inline float Wave(float t) {
    const float triangle = std::abs(2 * (t - FloorToInt(t)) - 1);
    return triangle * triangle * (3 - 2 * triangle);
}

// 1 at distance 0 falling to 0 at `width`. A multiplication, so a constant width folds away.
inline float Ramp(float distance, float width) { return std::clamp(1 - distance * (1 / width), 0.0f, 1.0f); }
// 0 up to `from`, 1 from `to`, smooth between.
inline float Smoothstep(float from, float to, float x) {
    const float t = std::clamp((x - from) * (1 / (to - from)), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace skew::pictures
