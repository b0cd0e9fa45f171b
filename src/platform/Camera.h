#pragma once
#include "platform/Math.h"

namespace skew {

// The size of the drawable area in pixels: the window's, or 1024 x 768 when headless. A game
// may keep its shape within a range of aspects: on a window narrower or wider than that it is
// shown in the middle, as large as fits, with bars beside or above and below it. Width and
// Height are then that area's, and so is every screen point; the window's own size and where
// the area lies in it are told apart.
class Screen {
public:
    static int Width();
    static int Height();
    // The window's (drawable's) size in pixels; the area lies within it.
    static void SetSize(int width, int height);
    static int WindowWidth();
    static int WindowHeight();
    // The area's lower-left corner in the window, in pixels from the window's lower left.
    static Vec2 AreaOrigin();
    // Width over height allowed for the area; anything goes unless set.
    static void SetAspectRange(float narrowest, float widest);
    // The window's own units (points: CSS pixels in a browser) per pixel, below 1 on
    // high-density displays; what a finger's size is measured in.
    static float PointsPerPixel();
    static void SetPointsPerPixel(float points);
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
