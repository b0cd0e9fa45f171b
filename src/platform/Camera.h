#pragma once
#include "platform/Math.h"

namespace skew {

// The size of the drawable area in pixels: the window's, or 1024 x 768 when headless.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

// The main camera: orthographic, centred at its position (the origin), showing a fixed
// half-height of the world; wider screens show more at the sides. Screen points are pixels
// from the bottom left.
class Camera {
public:
    static constexpr float kHalfHeight = 5.12f;

    static Vec2 ScreenToWorld(Vec2 screen);
    static Vec2 WorldToScreen(Vec2 world);
    static float PixelsPerUnit();  // screen pixels per world unit at the current size
    static Vec2 Position();
    static void SetPosition(Vec2 position);
    static float HalfWidth();
};

}  // namespace skew
