#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

// Escape (and a phone's back button, which arrives as Escape) goes back one screen: from the
// level to the level selection, from there to the title, from a pop-up to the title; the title
// stays. The desktop title's QUIT ends the game.
TEST_F(ScreensVisitTest, EscapeGoesBackAScreenAndTheTitleQuits) {
    const std::string level = "5 click Skewpoise1\n70 click Level 0\n";
    const struct {
        const char* what;
        std::string script;
        int frames;
        const char* screen;
    } cases[] = {
        {"from the level", level + "140 key Escape\n", 200, "ScreenManagerLevelSelection"},
        {"from the level selection", level + "140 key Escape\n200 key Escape\n", 300, "ScreenManagerTitle"},
        {"from the level selection over the title", "5 click Skewpoise1\n70 key Escape\n", 160, "ScreenManagerTitle"},
        {"from the settings", "5 click Settings\n70 key Escape\n", 140, "ScreenManagerTitle"},
        {"from the instructions", "5 click Instructions\n70 key Escape\n", 140, "ScreenManagerTitle"},
        {"from the credits", "5 click Credits\n70 key Escape\n", 140, "ScreenManagerTitle"},
        {"on the title", "5 key Escape\n", 60, "ScreenManagerTitle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::RunResult run = Headless(c.script, c.frames);
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(Has(run.out, std::string("\"screen\":\"") + c.screen + "\"")) << run.out.substr(0, 200);
    }
    const test::RunResult quit = Headless("5 click Quit\n", 600);
    EXPECT_EQ(quit.status, 0);
    EXPECT_TRUE(Has(quit.out, "\"frames\":6,")) << "ended at the click: " << quit.out.substr(0, 80);
}

// Players open every pack only by the four hidden buttons in turn; the labelled button that
// does it at once is there only for developers.
TEST_F(ScreensVisitTest, EveryPackOpensByTheHiddenSequenceOrTheDevelopersButton) {
    const std::string intoPackFive = "10 click Skewpoise1\n75 click Level 5\n";
    const std::string sequence = "5 click HiddenButton 0\n6 click HiddenButton 1\n7 click HiddenButton 2\n"
                                 "8 click HiddenButton 3\n";
    const struct {
        const char* what;
        std::string options, script;
        bool opened;
    } cases[] = {
        {"nothing pressed", "", intoPackFive, false},
        {"the developer's button, not shown to players", "", "5 click UnlockAll\n" + intoPackFive, false},
        {"the developer's button, shown to developers", "--developer ", "5 click UnlockAll\n" + intoPackFive, true},
        {"the hidden sequence", "", sequence + intoPackFive, true},
        {"the hidden sequence out of turn", "", "5 click HiddenButton 1\n6 click HiddenButton 0\n"
                                                "7 click HiddenButton 2\n8 click HiddenButton 3\n" + intoPackFive, false},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = m_dir.WriteFile("visit.txt", c.script);
        const std::string data = (m_dir / ("data" + std::to_string(run++))).string();
        const test::RunResult played =
            test::RunCommand(std::string(SKEW_BINARY) + " --headless " + c.options + "--script " + path.string() +
                             " --frames 140 --data-dir " + data + " --summary 2>/dev/null");
        ASSERT_EQ(played.status, 0);
        EXPECT_EQ(Has(played.out, "\"game\":1,\"level\":0,"), !c.opened) << played.out.substr(0, 200);
    }
}

// Where the summary puts a draggable panel's centre (world units); nothing while it is not shown.
std::optional<Vec2> PanelAt(const std::string& out, const std::string& name) {
    const std::string key = "{\"name\":\"" + name + "\",\"x\":";
    const size_t at = out.find(key);
    if (at == std::string::npos) return std::nullopt;
    const size_t y = out.find("\"y\":", at);
    return Vec2{std::stof(out.substr(at + key.size())), std::stof(out.substr(y + 4))};
}

std::string Step(int frame, const char* what, Vec2 at) {
    return std::to_string(frame) + " " + what + " " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
}

// The instructions card follows a finger that drags it, but not a jump of a world unit or more
// in one frame; it keeps its place within its panel while the panel slides out and in again,
// and a drag that starts on a button moves the card without pressing the button.
TEST_F(ScreensVisitTest, ThePlayerDragsTheInstructionsCardAside) {
    const std::string open = "5 click Instructions\n";
    const test::RunResult shown = Headless(open, 80);
    const std::optional<Vec2> start = PanelAt(shown.out, "Card - Instructions");
    ASSERT_TRUE(start) << shown.out.substr(0, 300);
    EXPECT_FALSE(PanelAt(Headless("", 10).out, "Card - Instructions")) << "not listed while hidden";

    // Below the card's middle (on its text), 0.4 right and 0.2 up a frame, then a jump of 3.
    Vec2 finger = *start + Vec2{0, -1};
    std::string drag = Step(80, "down", finger);
    for (int frame = 81; frame <= 85; ++frame) drag += Step(frame, "move", finger += Vec2{0.4f, 0.2f});
    drag += Step(86, "move", finger += Vec2{3, 0});
    drag += "87 up\n";
    const test::RunResult dragged = Headless(open + drag, 100);
    const std::optional<Vec2> moved = PanelAt(dragged.out, "Card - Instructions");
    ASSERT_TRUE(moved) << dragged.out.substr(0, 300);
    EXPECT_NEAR(moved->x, start->x + 2.0f, 0.02f) << "five steps of 0.4, the jump left out";
    EXPECT_NEAR(moved->y, start->y + 1.0f, 0.02f);
    EXPECT_TRUE(Has(dragged.out, "\"screen\":\"ScreenManagerInstructions\""));

    // Closed and opened again: the slide moves the panel and the card stays put on it.
    const test::RunResult again = Headless(open + drag + "110 click Back\n180 click Instructions\n", 260);
    const std::optional<Vec2> back = PanelAt(again.out, "Card - Instructions");
    ASSERT_TRUE(back) << again.out.substr(0, 300);
    EXPECT_NEAR(back->x, moved->x, 0.02f);
    EXPECT_NEAR(back->y, moved->y, 0.02f);

    // From the back button (top left of the card, 370 and 296 reference units from its middle,
    // 75 to a world unit): the card moves, the screen stays.
    Vec2 onBack = *start + Vec2{-370, 296} / 75.0f;
    std::string fromButton = Step(80, "down", onBack);
    for (int frame = 81; frame <= 84; ++frame) fromButton += Step(frame, "move", onBack += Vec2{0.5f, -0.5f});
    fromButton += "85 up\n";
    const test::RunResult pulled = Headless(open + fromButton, 120);
    EXPECT_TRUE(Has(pulled.out, "\"screen\":\"ScreenManagerInstructions\"")) << pulled.out.substr(0, 300);
    const std::optional<Vec2> pulledTo = PanelAt(pulled.out, "Card - Instructions");
    ASSERT_TRUE(pulledTo);
    EXPECT_NEAR(pulledTo->x, start->x + 2.0f, 0.02f);
    EXPECT_NEAR(pulledTo->y, start->y - 2.0f, 0.02f);
}

// However far the finger goes, the card's middle stays on the screen, so it can be taken back.
TEST_F(ScreensVisitTest, ADraggedCardKeepsItsMiddleOnTheScreen) {
    const std::string open = "5 click Credits\n";
    const std::optional<Vec2> start = PanelAt(Headless(open, 80).out, "Card - Credits");
    ASSERT_TRUE(start);
    Vec2 finger = *start + Vec2{0, -1.5f};
    std::string drag = Step(80, "down", finger);
    for (int frame = 81; frame <= 100; ++frame) drag += Step(frame, "move", finger += Vec2{0.6f, -0.6f});
    std::string andBack = drag;
    for (int frame = 101; frame <= 103; ++frame) andBack += Step(frame, "move", finger += Vec2{-0.5f, 0.5f});
    const test::RunResult far = Headless(open + drag + "101 up\n", 110);
    const std::optional<Vec2> edge = PanelAt(far.out, "Card - Credits");
    ASSERT_TRUE(edge) << far.out.substr(0, 300);
    // The headless screen is 1024 x 768: 10.24 world units high, 13.65 wide, about the origin.
    EXPECT_NEAR(edge->x, 5.12f * 1024 / 768, 0.02f);
    EXPECT_NEAR(edge->y, -5.12f, 0.02f);
    const std::optional<Vec2> taken = PanelAt(Headless(open + andBack + "104 up\n", 110).out, "Card - Credits");
    ASSERT_TRUE(taken);
    EXPECT_NEAR(taken->x, edge->x - 1.5f, 0.02f) << "back at once, with no way to go first";
    EXPECT_NEAR(taken->y, edge->y + 1.5f, 0.02f);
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
