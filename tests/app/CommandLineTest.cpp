/*
 * Checks the command line twice over: by calling ParseCommandLine() directly, and by running the
 * built program through a shell and judging its exit status and output. RunProgram() serves the
 * runs where status or standard output matters; the test of oversized files starts the program
 * itself because it has to read the error message. Input files are written to the test's temporary
 * directory before the run that reads them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/CommandLine.h"

namespace skew {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    // 4294967295 is the largest 32-bit unsigned value and has to be accepted; the mistakes below
    // include the number after it.
    const auto options = ParseCommandLine({"--headless", "--frames", "30", "--seed", "4294967295", "--data-dir",
                                           "/tmp/d", "--script", "s.txt", "--summary", "--screenshot", "p.png"},
                                          error);
    // Ends the test here if parsing failed, because the lines below dereference the result.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->scriptPath, "s.txt");
    EXPECT_TRUE(options->summary);
    EXPECT_EQ(options->screenshotPath, "p.png");
    // An empty argument list is valid and gives the defaults.
    EXPECT_EQ(ParseCommandLine({}, error)->frames, 600);
}

TEST(CommandLineTest, ReadsTheLevelOptions) {
    std::string error;
    const auto options = ParseCommandLine(
        {"--game", "3", "--level", "44", "--level-file", "l.txt", "--print-level"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->game, 3);
    EXPECT_EQ(options->level, 44);
    EXPECT_EQ(options->levelFile, "l.txt");
    EXPECT_TRUE(options->printLevel);
    const auto defaults = ParseCommandLine({}, error);
    EXPECT_EQ(defaults->game, 1);
    EXPECT_EQ(defaults->level, 0);
    EXPECT_FALSE(defaults->printLevel);
}

TEST(CommandLineTest, ReadsTheBootOptions) {
    std::string error;
    const auto options = ParseCommandLine({"--headless", "--boot", "--boot-url", "https://boot.example.org"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->boot);
    EXPECT_EQ(options->bootUrl, "https://boot.example.org");
    EXPECT_FALSE(ParseCommandLine({}, error)->boot);
}

TEST(CommandLineTest, ReadsTheAudioExportDirectory) {
    std::string error;
    EXPECT_EQ(ParseCommandLine({"--export-audio", "sounds"}, error)->exportAudioDir, "sounds");
    EXPECT_EQ(ParseCommandLine({}, error)->exportAudioDir, "");
}

TEST(CommandLineTest, ReadsTheScreenSize) {
    std::string error;
    const auto options = ParseCommandLine({"--size", "1600x900"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->width, 1600);
    EXPECT_EQ(options->height, 900);
    EXPECT_EQ(ParseCommandLine({}, error)->width, 1024);
    EXPECT_EQ(ParseCommandLine({}, error)->height, 768);
}

TEST(CommandLineTest, MistakesGiveOneLineNamingTheProblem) {
    // Pairs arguments with text the message has to contain, in most cases the option or the
    // offending value. Numbers must be read to their end, so "12x" is refused, and "0x900" is a
    // width of 0, not a hexadecimal number.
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
        {{"--game", "2.5"}, "--game"},
        {{"--level", "-3"}, "--level"},
        {{"--boot-url"}, "--boot-url needs a value"},
        {{"--boot-url", ""}, "--boot-url"},
        {{"--export-audio"}, "--export-audio needs a value"},
        {{"--size", "1600"}, "'1600'"},
        {{"--size", "0x900"}, "'0x900'"},
        {{"--size", "1600x-9"}, "'1600x-9'"},
        {{"--size", "9000x900"}, "'9000x900'"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that an earlier message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.arguments, error)) << c.arguments[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The program itself, run as a newcomer or a tool would.
int RunProgram(const std::string& arguments, std::string* output = nullptr) {
    // Standard error goes to a file, which leaves only standard output in the pipe. The arguments
    // reach the shell unquoted, so paths among them must not contain spaces.
    const std::string command = std::string(SKEW_BINARY) + " " + arguments + " 2>/tmp/skew-cli-stderr";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[4096];
    // Reads up to the end of the output before closing the pipe, so the program can write
    // everything it has. Appending by count keeps zero bytes too.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = pclose(pipe);
    if (output) *output = text;
    // The exit status has a meaning only after a normal exit. A program ended by a signal gives
    // -1, which matches neither 0 nor 2 in the tests, so a crash fails them.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLineTest, ProgramExitsCleanlyOnBadInput) {
    const std::string script = ::testing::TempDir() + "bad-script.txt";
    // The comment and the first command are well formed; the word "zero" in place of a number on
    // the third line is what has to be refused.
    std::ofstream(script) << "# fine\n0 down 0 0\n3 down zero 1\n";
    const std::string empty = ::testing::TempDir() + "empty-file.txt";
    // Creates the file without content. An empty script and an empty level are both accepted
    // below.
    std::ofstream(empty).flush();
    const std::string endlessHold = ::testing::TempDir() + "endless-hold.txt";
    // The count is the largest signed 64-bit value, so adding it to the starting frame 1 would
    // overflow. The script has to be refused instead.
    std::ofstream(endlessHold) << "1 hold Up 9223372036854775807\n";
    // Bad input has to end with status 2. Games 0 and 4 lie just outside the three games, and the
    // limit for levels depends on the game: 63 is refused for the default first game, 48 already
    // for the second.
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
        {"--headless --game 4", 2},
        {"--headless --game 0", 2},
        {"--headless --level 63", 2},
        {"--headless --game 2 --level 48", 2},
        {"--headless --level-file /no/such/level", 2},
        {"--headless --frames 2 --script " + empty, 0},
        {"--headless --frames 2 --level-file " + empty, 0},
        {"--headless --script " + endlessHold, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(RunProgram(c.arguments), c.status) << c.arguments;
}

// A file without end (or just far too long) is refused after a few megabytes instead of being read until
// memory runs out.
TEST(CommandLineTest, OversizedLevelFilesAndScriptsAreRefused) {
    const std::string large = ::testing::TempDir() + "skew-large-level.txt";
    {
        // The inner block closes the file, and so writes out its buffer, before the program is
        // started.
        std::ofstream file(large, std::ios::binary);
        // Five blocks of 1048576 spaces make 5 MB, just over the limit of 4 MB.
        const std::string entries(1 << 20, ' ');
        for (int i = 0; i < 5; ++i) file << entries;
    }
    // Its own file for stderr: other tests of this suite may run the program at the same time.
    const std::string errors = ::testing::TempDir() + "skew-large-stderr.txt";
    // /dev/zero never ends, so the limit has to take effect while reading; the large file covers
    // an ordinary file that does end. Both are tried as level and as script.
    for (const std::string& arguments :
         {std::string("--level-file /dev/zero"), std::string("--script /dev/zero"), "--level-file " + large,
          "--script " + large}) {
        SCOPED_TRACE(arguments);
        const int status = std::system((std::string(SKEW_BINARY) + " --headless --frames 1 " + arguments +
                                        " 2>" + errors + " >/dev/null").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
        std::ifstream stderrFile(errors);
        std::string line;
        // Only the first line is read, so the message has to come before any other error output.
        std::getline(stderrFile, line);
        EXPECT_NE(line.find("is larger than 4 MB"), std::string::npos) << line;
    }
    std::remove(large.c_str());
    std::remove(errors.c_str());
}

}  // namespace
}  // namespace skew

namespace skew {
namespace {

// A level text from a file, built headless and printed before any frame runs; the summary then
// lists the registry's blocks.
TEST(CommandLineTest, PrintsAndSummarisesALevelFromAFile) {
    const std::string dir = ::testing::TempDir() + "skew-cli-level";
    const std::string level = ::testing::TempDir() + "skew-level.txt";
    // A background box, a box waiting in the container and a box lying on the background box
    // (so that the run is not won at once), then a line break as editors leave it.
    std::ofstream(level) << "20 0 0 1001 0 28 4 8 20 10 0 1 -5 -10 0 1 5 6 0 1000 1.5\n";
    std::string output;
    ASSERT_EQ(RunProgram("--headless --level-file " + level + " --print-level --frames 0 --data-dir " + dir, &output), 0);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(output.rfind("// LevelLoader\n", 0), 0u) << output;
    // The line break in front ties the match to the start of a line, and the text stops after
    // three decimals so that further digits do not matter.
    EXPECT_NE(output.find("\ncloneBodyNormalized2(1, 0, 0, 0, 0, -1.848"), std::string::npos) << output;
    EXPECT_NE(output.find("\ncloneBodyNormalized2(28, 0, 0, 0.738"), std::string::npos) << output;
    // Compares where the two ids first appear: the waiting box, 1, is printed before the
    // background box, 28. The checks above have already made sure that both are there.
    EXPECT_LT(output.find("(1, "), output.find("(28, ")) << "last child first";

    // The output string is replaced as a whole by each run, so the checks below see the summary
    // run alone.
    ASSERT_EQ(RunProgram("--headless --level-file " + level + " --frames 5 --summary --data-dir " + dir, &output), 0);
    // Without --game and --level the summary reports the defaults, game 1 and level 0, even though
    // the level came from a file.
    EXPECT_NE(output.find("\"game\":1,\"level\":0,\"levelMode\":\"FirstRound\""), std::string::npos) << output;
    EXPECT_NE(output.find("{\"name\":\"028 Oriented BG Box\",\"id\":28,"), std::string::npos) << output;
    EXPECT_NE(output.find("\"points\":2,\"bodyType\":\"static\"}"), std::string::npos) << output;
    EXPECT_NE(output.find("\"points\":1,\"bodyType\":\"kinematic\"}"), std::string::npos) << "frozen in the container";

    // The same text read as the third game takes a count after every id: the box's values
    // shift by one and the waiting box is never built.
    ASSERT_EQ(RunProgram("--headless --game 3 --level-file " + level + " --frames 0 --summary --data-dir " + dir, &output), 0);
    EXPECT_NE(output.find("\"game\":3"), std::string::npos) << output;
    // The comma belongs to the search text: without it, ids such as 10 or 12 would match as well.
    EXPECT_EQ(output.find("\"id\":1,"), std::string::npos) << output;
}

}  // namespace
}  // namespace skew
