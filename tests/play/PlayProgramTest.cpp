// The game program run as a tool would run it: level file, script, summary, data directory.
#include <gtest/gtest.h>

#include <cstdio>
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

// A perfect strike stored by one run is there for the next run with the same data directory:
// the best and the perfect strike of the level, and the game's total on another level.
TEST(PlayProgramTest, ProgressPersistsAcrossRunsWithOneDataDirectory) {
    ScratchDir scratch;
    // A platform, a starting box beside it (it falls off) and two shapes waiting.
    const auto strike = scratch.WriteFile("strike.txt", "20 0 0 1001 0 28 0 8 200 20 0 1 14 6 0 1 -5 -10 0 1 5 -10 0 1000 1.5\n");
    // A platform with a box resting on it, nothing to place.
    const auto resting = scratch.WriteFile("resting.txt", "20 0 0 1001 0 28 0 8 200 20 0 1 3 6 0 1000 1.5\n");
    const std::string data = " --data-dir " + (scratch / "data").string();

    std::string summary = RunGame("--level-file " + strike.string() + " --frames 120" + data);
    EXPECT_NE(summary.find("\"level\":0,\"levelMode\":\"Completed\",\"perfectStrike\":true,\"points\":14,"
                           "\"pointsBest\":14,\"pointsTotal\":14,\"blocks\":[{\"name\":\"028 Oriented BG Box\""),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\"bodyType\":\"static\"}]"), std::string::npos) << "only the platform is left";

    summary = RunGame("--level-file " + strike.string() + " --frames 1" + data);
    EXPECT_NE(summary.find("\"levelMode\":\"FirstRound\",\"perfectStrike\":true,\"points\":0,\"pointsBest\":14,"
                           "\"pointsTotal\":14"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\"points\":2,\"bodyType\":\"dynamic\"}"), std::string::npos) << "the starting box";
    EXPECT_NE(summary.find("\"points\":1,\"bodyType\":\"kinematic\"}"), std::string::npos) << "a waiting shape";

    summary = RunGame("--level 1 --level-file " + resting.string() + " --frames 120" + data);
    EXPECT_NE(summary.find("\"level\":1,\"levelMode\":\"Completed\",\"perfectStrike\":false,\"points\":0,"
                           "\"pointsBest\":0,\"pointsTotal\":14"),
              std::string::npos)
        << summary;
}

}  // namespace
}  // namespace skew::test
