// The game program run as a tool would run it: level file, script, summary, data directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "helpers/ScratchDir.h"

namespace skew::test {
namespace {

std::string RunGame(const std::string& arguments) {
    const std::string command = std::string(SKEW_BINARY) + " --headless --summary " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    return text;
}

// A perfect strike stored by one run is there for the next run with the same data directory: the best
// and the perfect strike of the level, and the game's total on another level. Levels that are not the
// catalogue's (a level file, a text that breaks off) show their points but store nothing.
TEST(PlayProgramTest, ProgressPersistsAcrossRunsWithOneDataDirectory) {
    ScratchDir scratch;
    const std::string solution = std::string(SKEW_SOURCE_DIR) + "/content/solutions/skewpoise1/0.script";
    const std::string data = " --data-dir " + (scratch / "data").string();
    // The stored solution strikes; its points are on its outcome line (the level's content may change).
    std::ifstream script(solution);
    std::string head;
    std::getline(script, head);
    ASSERT_NE(head.find("perfectStrike true"), std::string::npos) << head;
    const std::string best = head.substr(head.find(" points ") + 8, head.find(" frames") - head.find(" points ") - 8);

    std::string summary = RunGame("--game 1 --level 0 --script " + solution + " --frames 1400" + data);
    EXPECT_NE(summary.find("\"level\":0,\"levelMode\":\"Completed\",\"perfectStrike\":true,\"points\":" + best +
                           ",\"pointsBest\":" + best + ",\"pointsTotal\":" + best + ","),
              std::string::npos)
        << summary;

    summary = RunGame("--game 1 --level 0 --frames 1" + data);
    EXPECT_NE(summary.find("\"levelMode\":\"FirstRound\",\"perfectStrike\":true,\"points\":0,\"pointsBest\":" + best +
                           ",\"pointsTotal\":" + best),
              std::string::npos)
        << summary;

    // A platform, a starting box beside it (it falls off) and two shapes waiting: a strike of 14.
    const auto strike = scratch.WriteFile("strike.txt", "20 0 0 1001 0 28 0 8 200 20 0 1 14 6 0 1 -5 -10 0 1 5 -10 0 1000 1.5\n");
    // Breaks off after the platform: nothing movable, so the run ends at once with a strike.
    const auto broken = scratch.WriteFile("broken.txt", "20 0 0 1001 0 28 0 8 200 20 0 1 14 six\n");
    struct Case {
        const char* name;
        std::filesystem::path file;
        int level;
        std::string shown;  // of the run itself
    } const cases[] = {
        // The summary's best and perfect strike are the stored ones of the level.
        {"level file over a stored level", strike, 0,
         "\"level\":0,\"levelMode\":\"Completed\",\"perfectStrike\":true,\"points\":14,\"pointsBest\":" + best +
             ",\"pointsTotal\":" + best + ","},
        {"level file over a fresh level", strike, 1,
         "\"level\":1,\"levelMode\":\"Completed\",\"perfectStrike\":false,\"points\":14,\"pointsBest\":0,"
         "\"pointsTotal\":" + best + ","},
        {"text that breaks off", broken, 2,
         "\"level\":2,\"levelMode\":\"Completed\",\"perfectStrike\":false,\"points\":10,\"pointsBest\":0,"
         "\"pointsTotal\":" + best + ","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string level = " --level " + std::to_string(c.level);
        summary = RunGame("--level-file " + c.file.string() + level + " --frames 120" + data);
        EXPECT_NE(summary.find(c.shown), std::string::npos) << summary;
        // The catalogue's level afterwards: as it was stored before.
        summary = RunGame("--game 1" + level + " --frames 1" + data);
        const std::string stored =
            c.level == 0 ? "\"perfectStrike\":true,\"points\":0,\"pointsBest\":" + best + ",\"pointsTotal\":" + best
                         : "\"perfectStrike\":false,\"points\":0,\"pointsBest\":0,\"pointsTotal\":" + best;
        EXPECT_NE(summary.find(stored), std::string::npos) << summary;
    }
}

}  // namespace
}  // namespace skew::test
