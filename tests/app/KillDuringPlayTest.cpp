// Runs of the game that earn and store points are killed with SIGKILL at seeded random moments; after
// every kill the store must open, pass SQLite's integrity check and still hold every flushed result. A
// run killed after its level ended keeps the result: the level's end is saved at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <random>
#include <string>
#include <thread>

#include "helpers/ScratchDir.h"

namespace skew::test {
namespace {

using Clock = std::chrono::steady_clock;

// A catalogue level of the first game played by its stored solution: a perfect strike every time.
struct Solution {
    std::string script;
    long points = 0;
    int frames = 0;  // when the level has ended
};

Solution ReadSolution(int level) {
    Solution solution;
    solution.script = std::string(SKEW_SOURCE_DIR) + "/content/solutions/skewpoise1/" + std::to_string(level) + ".script";
    std::ifstream in(solution.script);
    // "# outcome: levelMode Completed perfectStrike true points 23 frames 1401"
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# outcome:", 0) != 0) continue;
        std::istringstream words(line.substr(10));
        for (std::string key, value; words >> key >> value;) {
            if (key == "points") solution.points = std::stol(value);
            if (key == "frames") solution.frames = std::stoi(value);
        }
    }
    return solution;
}

pid_t StartRun(const ScratchDir& scratch, int level, const std::string& frames) {
    const std::string levelArgument = std::to_string(level);
    const std::string script = ReadSolution(level).script;
    const std::string data = (scratch / "data").string();
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(SKEW_BINARY, SKEW_BINARY, "--headless", "--frames", frames.c_str(), "--game", "1", "--level",
              levelArgument.c_str(), "--script", script.c_str(), "--data-dir", data.c_str(), nullptr);
        _exit(127);
    }
    return pid;
}

// Every stored best of the first game, by level index; "" when the store is sound, else what is wrong.
std::string ReadStore(const std::string& file, std::map<int, long>& points, std::map<int, long>* strikes = nullptr) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string problem;
    std::string check;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &check, nullptr);
    if (check != "ok") problem = "integrity_check: " + check;
    sqlite3_stmt* statement = nullptr;
    if (problem.empty() &&
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE key LIKE '%-1-%'", -1, &statement, nullptr) ==
            SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const int level = std::stoi(key.substr(key.rfind('-') + 1));
            if (key.rfind("LevelPoints-", 0) == 0) points[level] = sqlite3_column_int64(statement, 1);
            if (strikes && key.rfind("PerfectStrike-", 0) == 0) (*strikes)[level] = sqlite3_column_int64(statement, 1);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return problem;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKEW_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SKEW_UNDER_ASAN 1
#endif

TEST(KillDuringPlayTest, KilledRunsNeverDamageTheStoreNorLoseWhatWasFlushed) {
#ifdef SKEW_UNDER_ASAN
    // Fifty and more whole program runs: minutes under the sanitizers, which the other tests of the same
    // code already cover. What is tested here is the file, and that is the same in every build.
    GTEST_SKIP() << "run in the plain build";
#endif
    ScratchDir scratch;
    const std::string store = (scratch / "data" / "prefs.sqlite").string();

    std::map<int, long> flushed;  // level index -> points a finished run stored
    std::mt19937 random(20261230);
    std::chrono::microseconds wholeRun{0};  // of the latest run left alone: the machine's pace just now
    int kills = 0;
    for (int round = 0; kills < 50; ++round) {
        ASSERT_LT(round, 300) << "too few runs were caught before they ended";
        SCOPED_TRACE("round " + std::to_string(round));
        const int level = round % 60;  // a fresh level each time, so a lost flush shows
        // Every fifth run is left alone and ends with its flush. The others are killed at a random moment
        // within a whole run: half of them in a run that would go on and on (start-up or play), half in
        // one that would end, so some kills land during the flush at its end.
        const bool leftAlone = round % 5 == 0;
        const bool endless = !leftAlone && round % 2 == 1;
        const auto started = Clock::now();
        const Solution solution = ReadSolution(level);
        const pid_t pid = StartRun(scratch, level, endless ? "1000000" : std::to_string(solution.frames + 30));
        if (!leftAlone) {
            const long span = wholeRun.count() * (endless ? 10 : 12) / 10;
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, span)(random)));
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) {
            ++kills;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            flushed[level] = solution.points;
            if (leftAlone) wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
        }
        std::map<int, long> stored;
        const std::string problem = ReadStore(store, stored);
        ASSERT_EQ(problem, "");
        for (const auto& [flushedLevel, points] : flushed) {
            EXPECT_EQ(stored[flushedLevel], points) << "level index " << flushedLevel;
        }
    }
    EXPECT_GE(kills, 50);
}

// The run would go on for hours after its level ended; it is killed as soon as the level's result shows
// in the file, and a later run finds the best and the perfect strike there.
TEST(KillDuringPlayTest, AKillAfterALevelEndKeepsItsResult) {
    ScratchDir scratch;
    const std::string store = (scratch / "data" / "prefs.sqlite").string();
    const Solution solution = ReadSolution(0);
    ASSERT_GT(solution.points, 0);
    const pid_t pid = StartRun(scratch, 0, "100000000");
    std::map<int, long> points;
    std::map<int, long> strikes;
    const auto started = Clock::now();
    while (points.count(0) == 0 && Clock::now() - started < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::filesystem::exists(store)) ReadStore(store, points, &strikes);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself";
    points.clear();
    strikes.clear();
    ASSERT_EQ(ReadStore(store, points, &strikes), "");
    EXPECT_EQ(points[0], solution.points) << "the level's best was not saved when it ended";
    EXPECT_EQ(strikes[0], 1) << "the perfect strike was not saved when the level ended";
}

}  // namespace
}  // namespace skew::test
