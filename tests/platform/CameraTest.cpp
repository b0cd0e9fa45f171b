#include <gtest/gtest.h>

#include "platform/Camera.h"

namespace skew {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override {
        Screen::SetSize(1024, 768);
        Camera::SetPosition({0, 0});
    }
};

// The camera always shows 10.24 world units of height; a wider screen shows more at the sides.
TEST_F(CameraTest, ScreenToWorldAndBackOnFourByThreeAndSixteenByNine) {
    const struct {
        int width, height;
        Vec2 screen;
        Vec2 world;
    } cases[] = {
        {1024, 768, {512, 384}, {0, 0}},             // centre
        {1024, 768, {0, 0}, {-6.826667f, -5.12f}},   // bottom left: 13.65 x 10.24 play area
        {1024, 768, {1024, 768}, {6.826667f, 5.12f}},
        {1920, 1080, {960, 540}, {0, 0}},
        {1920, 1080, {0, 1080}, {-9.102222f, 5.12f}},  // top left: wider than the play area
        {1920, 1080, {1920, 0}, {9.102222f, -5.12f}},
        {2048, 1536, {1024 + 150, 768}, {1, 0}},      // a dense 4:3 screen keeps the same view
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        const Vec2 world = Camera::ScreenToWorld(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(world.y, c.world.y, 1e-4) << c.width << "x" << c.height;
        const Vec2 back = Camera::WorldToScreen(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
}

TEST_F(CameraTest, HalfWidthFollowsTheAspectAndThePositionShiftsTheView) {
    Screen::SetSize(1024, 768);
    EXPECT_NEAR(Camera::HalfWidth(), 6.826667f, 1e-4);
    Screen::SetSize(1920, 1080);
    EXPECT_NEAR(Camera::HalfWidth(), 9.102222f, 1e-4);
    Camera::SetPosition({2, -1});
    const Vec2 centre = Camera::ScreenToWorld({960, 540});
    EXPECT_NEAR(centre.x, 2, 1e-5);
    EXPECT_NEAR(centre.y, -1, 1e-5);
}

}  // namespace
}  // namespace skew
