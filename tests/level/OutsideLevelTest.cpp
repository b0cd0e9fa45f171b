// Levels from outside (a level file, a shared link's text) through the real loader and the game's own
// block templates: what is out of range builds nothing and aborts nothing, what is in range plays.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "level/LevelLoader.h"
#include "platform/Log.h"
#include "play/PlayScenarioFixture.h"

namespace skew::test {
namespace {

std::string Call(int id, const std::string& values) {
    return "cloneBodyNormalized2(" + std::to_string(id) + ", " + values + ");\n";
}
std::string Real(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

class OutsideLevel : public PlayScenario {
protected:
    // Starts the program on exactly this file content as its level file.
    void PlayFile(const std::string& content, int frames = 1 << 20) {
        const auto level = scratch / "outside-level.txt";
        std::ofstream(level, std::ios::binary) << content;
        Options options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = (scratch / "data").string();
        options.levelFile = level.string();
        application = std::make_unique<Application>(options);
        std::string error;
        ASSERT_TRUE(application->Start(error)) << error;
    }
    static LevelLoader::WorldLimits Limits() { return LevelLoader("//").PrintoutLimits(); }
};

// Each of these aborted the physics (a body of no rotational inertia) or ran for minutes before the
// printout was bound as the text is.
TEST_F(OutsideLevel, PrintoutsOutOfRangeBuildNothingWithOneLine) {
    std::string manyBodies = "// LevelLoader\n";
    for (int i = 0; i <= LevelLoader::kMaxBodies; ++i)
        manyBodies += Call(1, "0, 0, 0, 0, 0, " + std::to_string(i % 9));
    const struct {
        std::string name, printout, mentions;
    } cases[] = {
        {"huge radius", "//\n" + Call(20, "1e19, 0, 0, 0, 0, 0"),
         "printout line 2 has a radius out of range"},
        {"id 46 at 1e30", "//\n" + Call(46, "1e30, 0, 0, 0, 0, 0"), "radius out of range"},
        {"id 81 at 1e30", "//\n" + Call(81, "1e30, 0, 0, 0, 0, 0"), "radius out of range"},
        {"id 91 at 1e30", "//\n" + Call(91, "1e30, 0, 0, 0, 0, 0"), "radius out of range"},
        {"negative radius", "//\n" + Call(20, "-0.5, 0, 0, 0, 0, 0"), "radius out of range"},
        {"box of 1e20", "//\n" + Call(28, "0, 0, 1e20, 1e20, 0, 0"), "size out of range"},
        {"tall box", "//\n" + Call(1, "0, 0, 0, 0, 0, 0") + Call(96, "0, 0, 1, -1e9, 0, 0"),
         "printout line 3 has a size out of range"},
        {"far away", "//\n" + Call(1, "0, 0, 0, 0, 1e30, 0"), "position out of range"},
        {"far below", "//\n" + Call(1, "0, 0, 0, 0, 0, -1e12"), "position out of range"},
        {"endless turn", "//\n" + Call(1, "0, 1e300, 0, 0, 0, 0"), "angle out of range"},
        {"all at 1e300", "//\n" + Call(46, "1e300, 1e300, 1e300, 1e300, 1e300, 1e300"), "out of range"},
        {"too many bodies", manyBodies,
         "printout line " + std::to_string(LevelLoader::kMaxBodies + 2) + " is past"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        log.SetQuiet(true);
        PlayFile(c.printout);
        Frames(10);
        EXPECT_TRUE(Blocks().empty());
        const auto refusals =
            std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
                return line.find("LevelLoader(): printout line") != std::string::npos;
            });
        EXPECT_EQ(refusals, 1);
        EXPECT_TRUE(log.Contains(c.mentions)) << (log.Lines().empty() ? "no log line" : log.Lines().front());
        application.reset();
    }
}

// The bounds are what a text can reach, and they play: the largest circles and boxes, at the far edge of
// the world, turned as far as a text turns them.
TEST_F(OutsideLevel, PrintoutsAtTheBoundsPlay) {
    const LevelLoader::WorldLimits limits = Limits();
    EXPECT_GT(limits.radius, 10);  // far above the largest shipped radius, 1
    EXPECT_GT(limits.size, 30);    // and the largest shipped box side, 8
    const std::string r = Real(limits.radius), s = Real(limits.size), c = Real(limits.coordinate),
                      a = Real(limits.angle);
    std::string printout = "// LevelLoader\n";
    for (int id : {20, 46, 81, 91, 92, 44}) printout += Call(id, r + ", " + a + ", 0, 0, " + c + ", -" + c);
    printout += Call(28, "0, -" + a + ", " + s + ", " + s + ", -" + c + ", " + c);
    printout += Call(96, "0, 0, " + s + ", " + s + ", 0, 0");
    printout += Call(83, "0, 0, " + s + ", " + s + ", 2, 2");
    printout += Call(20, r + ", 0, 0, 0, 0, 0");
    LogCapture log;
    log.SetQuiet(true);
    PlayFile(printout);
    EXPECT_EQ(Blocks().size(), 10u);
    Frames(60);  // far blocks leave the world and are cleaned up; none may abort on its way
    EXPECT_FALSE(log.Contains("printout line")) << (log.Lines().empty() ? "" : log.Lines().front());
}

}  // namespace
}  // namespace skew::test
