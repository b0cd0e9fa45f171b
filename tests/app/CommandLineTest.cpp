#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"

namespace skew {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    const auto options = ParseCommandLine({"--headless", "--frames", "30", "--seed", "4294967295", "--data-dir",
                                           "/tmp/d", "--script", "s.txt", "--summary", "--screenshot", "p.png"},
                                          error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->scriptPath, "s.txt");
    EXPECT_TRUE(options->summary);
    EXPECT_EQ(options->screenshotPath, "p.png");
    EXPECT_EQ(ParseCommandLine({}, error)->frames, 600);
}

TEST(CommandLineTest, MistakesGiveOneLineNamingTheProblem) {
    const struct {
        std::vector<std::string> arguments;
        std::string mentions;
    } cases[] = {
        {{"--fly"}, "--fly"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "'-1'"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--headless", "extra"}, "'extra'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.arguments, error)) << c.arguments[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The program itself, run as a newcomer or a tool would.
int RunProgram(const std::string& arguments, std::string* output = nullptr) {
    const std::string command = std::string(SKEW_BINARY) + " " + arguments + " 2>/tmp/skew-cli-stderr";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLineTest, ProgramExitsCleanlyOnBadInput) {
    const std::string script = ::testing::TempDir() + "bad-script.txt";
    std::ofstream(script) << "# fine\n0 down 0 0\n3 down zero 1\n";
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"--headless --frames 1", 0},
        {"--help", 0},
        {"--version", 0},
        {"--nonsense", 2},
        {"--headless --frames", 2},
        {"--headless --script /no/such/file", 2},
        {"--headless --script " + script, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(RunProgram(c.arguments), c.status) << c.arguments;
}

}  // namespace
}  // namespace skew
