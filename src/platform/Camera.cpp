#include "platform/Camera.h"

namespace skew {
namespace {
int g_width = 1024;
int g_height = 768;
Vec2 g_cameraPosition;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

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
