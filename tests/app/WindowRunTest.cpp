#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "helpers/EndpointProcess.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

// Runs the program in a real window on an X server (the test command provides a virtual one)
// and reads back the screenshot it saved; none when the run failed.
std::shared_ptr<Texture> ScreenshotOfWindowRun(const std::string& arguments, const std::string& name) {
    const std::string picture = ::testing::TempDir() + name;
    std::filesystem::remove(picture);
    const std::string command = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + std::string(SKEW_BINARY) + " " +
                                arguments + " --data-dir " + ::testing::TempDir() + " --screenshot " + picture +
                                " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return nullptr;
    return Texture::Load(picture);
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Skipped where there is no display, as in the sanitizer pass.
TEST(WindowRunTest, SampleSceneRunsInARealWindowAndScreenshotsIt) {
    if (!HasDisplay()) GTEST_SKIP() << "no X display";
    const auto shot = ScreenshotOfWindowRun("--sample --frames 20", "window-sample.png");
    ASSERT_TRUE(shot);
    // The sample's red sprite sits left of centre in the upper half, its flashed twin beside it.
    const int y = shot->Height() * 3 / 4;
    const Color red = shot->GetPixel(shot->Width() * 17 / 100, y);
    const Color white = shot->GetPixel(shot->Width() * 31 / 100, y);
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.g, 0.1f);
    EXPECT_GT(white.r, 0.9f);
    EXPECT_GT(white.g, 0.9f);
    EXPECT_GT(white.b, 0.9f);
}

// The game itself in a real window: the second game's level 13, its plank and circle resting on
// a sandstone box in the middle of the screen under a plain sky.
TEST(WindowRunTest, GameLevelRunsInARealWindow) {
    if (!HasDisplay()) GTEST_SKIP() << "no X display";
    // A window always asks the boot gate first.
    test::EndpointProcess endpoint;
    ASSERT_TRUE(endpoint.IsRunning());
    const auto shot = ScreenshotOfWindowRun("--game 2 --level 12 --frames 30 --boot-url " + endpoint.BaseUrl(),
                                            "window-level.png");
    ASSERT_TRUE(shot);
    const Color box = shot->GetPixel(shot->Width() / 2, shot->Height() / 2);
    const Color sky = shot->GetPixel(4, shot->Height() - 4);
    EXPECT_GT(box.r, box.b + 0.2f) << "sandstone";
    EXPECT_GT(sky.b, sky.r + 0.2f) << "sky";
}

}  // namespace
}  // namespace skew
