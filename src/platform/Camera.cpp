/*
 * Holds the window size, the allowed aspects and the camera position as state shared by all
 * callers. Setting the window size or the aspect range refits the area at once, and the camera's
 * conversions take their scale from that area's height, not the window's.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

namespace skew {
namespace {
int g_width = 1024;
int g_height = 768;
int g_windowWidth = 1024;
int g_windowHeight = 768;
float g_narrowest = 0;
float g_widest = 0;  // 0: no limit
float g_pointsPerPixel = 1;
Vec2 g_cameraPosition;

void FitArea() {
    g_width = g_windowWidth;
    g_height = g_windowHeight;
    const float aspect = static_cast<float>(g_windowWidth) / static_cast<float>(g_windowHeight);
    // With a narrowest aspect of 0.75, a 600 x 1000 window (0.6) keeps its width and gets a height
    // of 800. A window that is too wide keeps its height instead.
    if (g_narrowest > 0 && aspect < g_narrowest)
        g_height = std::max(1, static_cast<int>(std::lround(g_windowWidth / g_narrowest)));
    else if (g_widest > 0 && aspect > g_widest)
        g_width = std::max(1, static_cast<int>(std::lround(g_windowHeight * g_widest)));
}
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
int Screen::WindowWidth() { return g_windowWidth; }
int Screen::WindowHeight() { return g_windowHeight; }
Vec2 Screen::AreaOrigin() {
    // Integer division keeps the corner on a whole pixel when the leftover is odd.
    return {static_cast<float>((g_windowWidth - g_width) / 2), static_cast<float>((g_windowHeight - g_height) / 2)};
}
void Screen::SetSize(int width, int height) {
    // At least one pixel each way, since FitArea divides by the height.
    g_windowWidth = width > 0 ? width : 1;
    g_windowHeight = height > 0 ? height : 1;
    FitArea();
}
float Screen::PointsPerPixel() { return g_pointsPerPixel; }
void Screen::SetPointsPerPixel(float points) { g_pointsPerPixel = points > 0 ? points : 1; }
void Screen::SetAspectRange(float narrowest, float widest) {
    g_narrowest = narrowest;
    g_widest = widest;
    FitArea();
}

// A height of 768 gives 768 / 10.24 = 75 pixels per unit.
float Camera::PixelsPerUnit() { return static_cast<float>(g_height) / (2 * kHalfHeight); }
float Camera::HalfWidth() { return static_cast<float>(g_width) / PixelsPerUnit() / 2; }
Vec2 Camera::Position() { return g_cameraPosition; }
void Camera::SetPosition(Vec2 position) { g_cameraPosition = position; }

Vec2 Camera::ScreenToWorld(Vec2 screen) {
    const float ppu = PixelsPerUnit();
    return {g_cameraPosition.x + (screen.x - g_width * 0.5f) / ppu,
            g_cameraPosition.y + (screen.y - g_height * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) {
    const float ppu = PixelsPerUnit();
    return {(world.x - g_cameraPosition.x) * ppu + g_width * 0.5f,
            (world.y - g_cameraPosition.y) * ppu + g_height * 0.5f};
}

}  // namespace skew
