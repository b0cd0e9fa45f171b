/*
 * Runs the real game binary for a few frames without a window and checks which music its printed
 * summary names. The arguments choose the game and level, and the track is cut out of the output
 * by plain text search.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "helpers/ScratchDir.h"

namespace skew::test {
namespace {

// The music the game plays, as the run summary reports it after a short headless run.
std::string MusicOfRun(const std::string& arguments, const ScratchDir& data) {
    const std::string command = std::string(SKEW_BINARY) + " --headless --frames 5 --summary --data-dir " +
                                data.Path().string() + " " + arguments + " 2>/dev/null";
    // A failed run returns a text in brackets that matches no expected track, so it shows up as an
    // ordinary mismatch.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "(no run)";
    std::string output;
    char buffer[4096];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    pclose(pipe);
    const std::string key = "\"music\":\"";
    const size_t at = output.find(key);
    if (at == std::string::npos) return "(no music in the summary)";
    // For "music":"SP1" the key is 9 characters long, so the value starts 9 after the match and
    // ends before the next quote.
    return output.substr(at + key.size(), output.find('"', at + key.size()) - at - key.size());
}

// Levels 29 and 30 of game 1 stand on either side of the switch to the faster track.
TEST(MusicScenarioTest, TheGameOpensOnTheTitleMusicAndLevelsPlayTheirGamesTrack) {
    ScratchDir data;
    const struct {
        const char* arguments;
        const char* music;
    } cases[] = {
        {"", "Title"},
        {"--game 1 --level 29", "SP1"},
        {"--game 1 --level 30", "SP1Faster"},
        {"--game 3 --level 21", "SP3Faster"},
    };
    for (const auto& c : cases) EXPECT_EQ(MusicOfRun(c.arguments, data), c.music) << c.arguments;
}

}  // namespace
}  // namespace skew::test
