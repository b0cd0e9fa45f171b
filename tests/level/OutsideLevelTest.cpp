// Levels from outside (a level file, a shared link's text) through the real loader and the game's own
// block templates: what is out of range builds nothing and aborts nothing, what is in range plays.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "loader/LevelLoader.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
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
    std::string manyShapes = "// LevelLoader\n";  // a body of eight shapes, forty times
    for (int i = 0; i < 40; ++i) manyShapes += Call(11, "0, 0, 0, 0, 0, 0");
    std::string largeBoxes = "// LevelLoader\n";
    for (int i = 0; i < 5; ++i) largeBoxes += Call(96, "0, 0, 30, 30, 0, 0");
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
        {"too many physics shapes", manyShapes, "is past 200 physics shapes"},
        {"too large in all", largeBoxes, "printout line 3 is past 200 physics shapes or 2000 square units"},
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
    std::vector<std::string> printouts;
    for (int id : {20, 46, 76, 81, 91, 92, 44})
        printouts.push_back(Call(id, r + ", " + a + ", 0, 0, " + c + ", -" + c) + Call(id, r + ", 0, 0, 0, 0, 0"));
    for (int id : {28, 96, 98, 83})
        printouts.push_back(Call(id, "0, -" + a + ", " + s + ", " + s + ", -" + c + ", " + c) +
                            Call(id, "0, 0, " + s + ", " + s + ", 0, 0"));
    for (const std::string& printout : printouts) {
        SCOPED_TRACE(printout);
        LogCapture log;
        log.SetQuiet(true);
        PlayFile("// LevelLoader\n" + printout);
        EXPECT_EQ(Blocks().size(), 2u);
        Frames(30);  // far blocks leave the world and are cleaned up; none may abort on its way
        EXPECT_FALSE(log.Contains("printout line")) << log.Lines().front();
        application.reset();
    }
}

// A thousand bodies in one spot ran for minutes (the physics pairs every shape with every other each
// step) and a thousand of the largest boxes for as long (each breaks into particles by its area). The
// level is cut at its bounds, with one line; what is built plays. How long the worst accepted texts take
// is measured in bench/outside_level_bench.cpp.
TEST_F(OutsideLevel, APileInOneSpotIsCutToTheLevelBounds) {
    // What one body may add past a bound before the next entry is refused: eight shapes, or a box of the
    // largest size.
    const double largestArea = Limits().size * Limits().size;
    for (const char* entry : {"16 0 0 0", "83 0 0 4 2 0", "11 0 0 0", "63 0 0 0", "96 0 0 1000 1000 0",
                              "20 1000 0 0 0"}) {
        SCOPED_TRACE(entry);
        std::string text = "20 0 0 1001 0";
        for (int i = 0; i < 1000; ++i) text += std::string(" ") + entry;
        LogCapture log;
        log.SetQuiet(true);
        PlayFile(text + " 1000 1.5\n");
        int shapes = 0;
        double area = 0;
        for (GameObject* block : Blocks()) {
            for (const Collider* collider : block->GetComponentsInChildren<Collider>(true))
                shapes += collider->ShapeCount();
            const b2Body* record = block->GetComponent<b2Body>();
            area += std::abs(record->width * record->height) + std::numbers::pi * record->radius * record->radius;
        }
        EXPECT_GT(Blocks().size(), 0u);
        EXPECT_LE(Blocks().size(), static_cast<size_t>(LevelLoader::kMaxBodies));
        EXPECT_LT(shapes, LevelLoader::kMaxShapes + 8);
        EXPECT_LT(area, LevelLoader::kMaxArea + largestArea);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("the rest of the level is left out"), std::string::npos) << log.Lines()[0];
        Frames(10);
        application.reset();
    }
}

}  // namespace
}  // namespace skew::test
