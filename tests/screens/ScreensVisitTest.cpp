#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/EndpointProcess.h"
#include "helpers/ScratchDir.h"
#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

// The game as a player meets it, driven through the program itself.
class ScreensVisitTest : public ::testing::Test {
protected:
    test::RunResult Headless(const std::string& script, int frames) {
        const auto path = m_dir.WriteFile("visit.txt", script);
        return test::RunCommand(std::string(SKEW_BINARY) + " --headless --script " + path.string() + " --frames " +
                                std::to_string(frames) + " --data-dir " + (m_dir / "data").string() +
                                " --summary 2>/dev/null");
    }
    std::string Analytics() {
        std::ifstream file(m_dir / "data" / "analytics.jsonl");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static bool Has(const std::string& out, const std::string& member) {
        return out.find(member) != std::string::npos;
    }
    test::ScratchDir m_dir;
};

TEST_F(ScreensVisitTest, FromTheTitleIntoALevelAndBack) {
    const std::string toLevel =
        "5 click Skewpoise1\n"  // the level selection of the first game
        "70 click Level 0\n"    // the selected pack again: played
        "130 click Retry\n";
    const test::RunResult played = Headless(toLevel, 160);
    ASSERT_EQ(played.status, 0);
    EXPECT_TRUE(Has(played.out, "\"screen\":\"\"")) << played.out.substr(0, 200);
    EXPECT_TRUE(Has(played.out, "\"music\":\"SP1\""));
    EXPECT_TRUE(Has(played.out, "\"game\":1,\"level\":0"));
    EXPECT_TRUE(Has(Analytics(), "PlaySP1"));

    const test::RunResult back = Headless(toLevel +
                                              "170 click Menu\n"  // the level selection over the level
                                              "240 click Back\n", // the title closes over it
                                          340);
    ASSERT_EQ(back.status, 0);
    EXPECT_TRUE(Has(back.out, "\"screen\":\"ScreenManagerTitle\"")) << back.out.substr(0, 200);
    EXPECT_TRUE(Has(back.out, "\"music\":\"Title\""));

    const test::RunResult menu = Headless(toLevel + "170 click Menu\n", 240);
    EXPECT_TRUE(Has(menu.out, "\"screen\":\"ScreenManagerLevelSelection\""));
    EXPECT_TRUE(Has(menu.out, "\"music\":\"MenuSP1\""));
}

// The level behind the level selection takes no touches; once the pack is entered, the same
// press on a waiting shape picks it up and carries it down with the finger.
TEST_F(ScreensVisitTest, TouchesReachTheLevelOnlyOnceThePackIsEntered) {
    auto number = [](const std::string& out, size_t at) { return std::stof(out.substr(at)); };
    // Waiting shapes are those above the playfield; the summary gives every block's "x" then "y".
    auto waiting = [&](const std::string& out) {
        std::vector<Vec2> shapes;
        for (size_t at = out.find("\"x\":"); at != std::string::npos; at = out.find("\"x\":", at + 1)) {
            const size_t y = out.find("\"y\":", at);
            if (y != std::string::npos && number(out, y + 4) > 2.85f) shapes.push_back({number(out, at + 4), number(out, y + 4)});
        }
        return shapes;
    };
    const std::string choose = "5 click Skewpoise1\n";
    const std::vector<Vec2> before = waiting(Headless(choose + "70 click Level 0\n", 130).out);
    ASSERT_FALSE(before.empty());
    const std::string at = std::to_string(before[0].x) + " " + std::to_string(before[0].y);
    const std::string drag = "down " + at + "\n";
    const std::string down = "move " + std::to_string(before[0].x) + " 1.5\n";
    const test::RunResult behind = Headless(choose + "80 " + drag + "90 " + down, 120);
    EXPECT_EQ(waiting(behind.out).size(), before.size()) << behind.out;
    const test::RunResult played = Headless(choose + "70 click Level 0\n140 " + drag + "150 " + down, 170);
    EXPECT_EQ(waiting(played.out).size(), before.size() - 1) << played.out;
}

TEST_F(ScreensVisitTest, AskedForALevelTheGameStartsInItPastTheTitle) {
    const test::RunResult run = test::RunCommand(std::string(SKEW_BINARY) + " --headless --game 3 --level 25 --frames 5" +
                                                 " --data-dir " + (m_dir / "data").string() + " --summary 2>/dev/null");
    EXPECT_TRUE(Has(run.out, "\"screen\":\"\"")) << run.out.substr(0, 200);
    EXPECT_TRUE(Has(run.out, "\"music\":\"SP3Faster\""));
}

TEST_F(ScreensVisitTest, SettingsAndCreditsOverTheTitleAndBack) {
    const test::RunResult settings = Headless("5 click Settings\n", 70);
    EXPECT_TRUE(Has(settings.out, "\"screen\":\"ScreenManagerSettings\""));
    const test::RunResult credits = Headless("5 click Credits\n80 click Back\n", 150);
    EXPECT_TRUE(Has(credits.out, "\"screen\":\"ScreenManagerTitle\"")) << credits.out.substr(0, 200);
    EXPECT_TRUE(Has(Analytics(), "Credits"));
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Launched in a real window, the game passes the boot gate of the bundled server and opens on
// the title: the sky with the logo above, the ground with the three game buttons below.
TEST_F(ScreensVisitTest, RealWindowFromLaunchThroughTheBootGateToTheTitle) {
    if (!HasDisplay()) GTEST_SKIP() << "no X display";
    test::EndpointProcess endpoint;
    ASSERT_TRUE(endpoint.IsRunning());
    const std::string picture = (m_dir / "title.png").string();
    const test::RunResult run = test::RunCommand("SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + std::string(SKEW_BINARY) +
                                                 " --boot-url " + endpoint.BaseUrl() + " --frames 150 --data-dir " +
                                                 (m_dir / "data").string() + " --screenshot " + picture +
                                                 " --summary 2>/dev/null");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(Has(run.out, "\"scene\":\"In Game\""));
    EXPECT_TRUE(Has(run.out, "\"screen\":\"ScreenManagerTitle\""));
    const auto shot = Texture::Load(picture);
    ASSERT_TRUE(shot);
    const int w = shot->Width(), h = shot->Height();
    // Reference layout: the game buttons 290 units apart, 250 units above the bottom of a
    // 768-unit-high canvas centred on the screen.
    const float unit = h / 768.0f;
    auto at = [&](float x, float y) { return shot->GetPixel(static_cast<int>(w / 2 + x * unit), static_cast<int>(y * unit)); };
    const Color first = at(-290, 262), second = at(0, 262), third = at(290, 262);
    EXPECT_GT(first.r, first.b + 0.2f) << "terracotta";
    EXPECT_GT(second.b, second.r + 0.2f) << "blue";
    EXPECT_GT(third.g, third.r) << "green";
    EXPECT_GT(third.g, third.b) << "green";
    const Color sky = at(-480, 740);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "sky above";
    const Color ground = at(-480, 150);
    EXPECT_GT(ground.r, ground.b + 0.2f) << "earth below";
}

}  // namespace
}  // namespace skew
