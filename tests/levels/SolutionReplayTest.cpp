// Every level's stored solution, replayed through the game program, completes its level with
// the ending and the points written beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/LevelDataManager.h"
#include "helpers/ScratchDir.h"

namespace skew::test {
namespace {

// Values read from a script's outcome line. The field found tells a script without such a line
// from one whose values equal the defaults.
struct Outcome {
    bool found = false;
    std::string levelMode;
    bool perfectStrike = false;
    int points = 0;
    int frames = 0;
};

struct StoredSolution {
    int game = 1;  // 1 to 3, as on the command line
    int level = 0;
    std::filesystem::path path;
};

// Game 2, level 7 gives content/solutions/skewpoise2/7.script under the source directory.
std::filesystem::path SolutionPath(int game, int level) {
    return std::filesystem::path(SKEW_SOURCE_DIR) / "content" / "solutions" /
           ("skewpoise" + std::to_string(game)) / (std::to_string(level) + ".script");
}

// "# outcome: levelMode Completed perfectStrike true points 23 frames 1401"
Outcome ReadOutcome(const std::filesystem::path& path) {
    std::ifstream in(path);
    Outcome outcome;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# outcome:", 0) != 0) continue;
        std::istringstream words(line.substr(10));
        // Reads key and value in pairs, so their order does not matter and an unknown key is
        // passed over. A key without a value ends the loop.
        for (std::string key, value; words >> key >> value;) {
            if (key == "levelMode") outcome.levelMode = value;
            if (key == "perfectStrike") outcome.perfectStrike = value == "true";
            if (key == "points") outcome.points = std::stoi(value);
            if (key == "frames") outcome.frames = std::stoi(value);
        }
        outcome.found = true;
        break;
    }
    return outcome;
}

// The tests count games from 1 and the enum from 0, so game 1 becomes enum value 0.
Game GameOf(int number) { return static_cast<Game>(number - 1); }

// Lists levels whether or not a solution is stored for them; the test itself skips those without
// one. With a step of 5 the levels are 0, 5, 10 and so on.
std::vector<StoredSolution> EveryLevel() {
    std::vector<StoredSolution> all;
    for (int game = 1; game <= 3; ++game) {
        const int levels = LevelDataManager::GetLevelsMax(GameOf(game));
#ifdef SKEW_SANITIZED
        const int step = 5;  // the instrumented build replays a sample: one level in five
#else
        const int step = 1;
#endif
        for (int level = 0; level < levels; level += step) all.push_back({game, level, SolutionPath(game, level)});
    }
    return all;
}

// Finds a value by plain text search, without parsing. The 3 covers the two quotes and the colon,
// so the value must follow the colon directly. The closing quote in the search keeps "points" from
// matching "pointsBest". A missing key gives an empty string, which fails the comparisons below.
std::string Field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    size_t begin = at + key.size() + 3;
    if (json[begin] == '"') {
        ++begin;
        return json.substr(begin, json.find('"', begin) - begin);
    }
    return json.substr(begin, json.find_first_of(",}", begin) - begin);
}

class SolutionReplayTest : public testing::TestWithParam<StoredSolution> {};

TEST_P(SolutionReplayTest, CompletesItsLevelWithTheStoredPoints) {
    const StoredSolution& s = GetParam();
    if (!std::filesystem::exists(s.path)) GTEST_SKIP() << "no stored solution " << s.path;
    const Outcome outcome = ReadOutcome(s.path);
    ASSERT_TRUE(outcome.found) << "no outcome line in " << s.path;
    EXPECT_EQ(outcome.levelMode, "Completed");

    ScratchDir scratch;
    // The run gets exactly the stored number of frames and a data directory of its own, as an
    // earlier best score there could change pointsBest.
    const std::string command = std::string(SKEW_BINARY) + " --headless --summary --game " + std::to_string(s.game) +
                                " --level " + std::to_string(s.level) + " --script " + s.path.string() +
                                " --frames " + std::to_string(outcome.frames) + " --data-dir " +
                                (scratch / "data").string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string summary;
    char buffer[4096];
    // Reads to the end of the output before pclose, so the program cannot stall on a full pipe or
    // lose its reader while still writing.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) summary.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);

    EXPECT_EQ(Field(summary, "levelMode"), outcome.levelMode);
    EXPECT_EQ(Field(summary, "perfectStrike"), outcome.perfectStrike ? "true" : "false");
    EXPECT_EQ(Field(summary, "points"), std::to_string(outcome.points));
    EXPECT_EQ(Field(summary, "pointsBest"), std::to_string(outcome.points)) << "stored as the level's best";
}

// Names a case like Skewpoise2_Level7. GoogleTest accepts only letters, digits and underscores
// here, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(EveryLevel, SolutionReplayTest, testing::ValuesIn(EveryLevel()),
                         [](const testing::TestParamInfo<StoredSolution>& info) {
                             return "Skewpoise" + std::to_string(info.param.game) + "_Level" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace skew::test
