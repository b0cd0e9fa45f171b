#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

// A picture wider than the screen, as the backgrounds are, reaches every pixel with the texture
// coordinate its place asks for: red follows x and green y, on both sides of the quad's diagonal.
TEST(RenderLargeQuadTest, AScreenWidePictureIsMappedWithoutTears) {
    Screen::SetSize(1024, 768);
    Camera::SetPosition({0, 0});
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    constexpr int kWidth = 512, kHeight = 256;
    auto texture = Texture::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            texture->SetPixel(x, y, {(x + 0.5f) / kWidth, (y + 0.5f) / kHeight, 0.5f, 1});
    // 20.48 x 10.24 units: half a screen beyond each side of a 4:3 screen.
    scene.CreateObject("Picture").AddComponent<SpriteRenderer>().SetSprite(Sprite::FromTexture(texture, 25));
    HeadlessBackend backend;
    backend.CaptureFrame();
    for (int sy = 20; sy < 768; sy += 83) {
        for (int sx = 10; sx < 1024; sx += 61) {
            const Vec2 world = Camera::ScreenToWorld({sx + 0.5f, sy + 0.5f});
            const float u = (world.x + 10.24f) / 20.48f, v = (world.y + 5.12f) / 10.24f;
            const Color pixel = backend.ReadPixel(sx, sy);
            EXPECT_NEAR(pixel.r, u, 0.02f) << sx << ", " << sy;
            EXPECT_NEAR(pixel.g, v, 0.02f) << sx << ", " << sy;
        }
    }
}

}  // namespace
}  // namespace skew
