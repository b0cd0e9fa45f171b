#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "helpers/ScratchDir.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"

namespace skew {
namespace {

struct ResolveCase {
    const char* name;
    std::optional<std::string> overrideDir;
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataDirectoryTest, ResolveFollowsThePrecedence) {
    const ResolveCase cases[] = {
        {"xdg set", std::nullopt, "/xdg", "/home/p", "/xdg/skewpoise"},
        {"xdg empty falls to home", std::nullopt, "", "/home/p", "/home/p/.local/share/skewpoise"},
        {"xdg unset falls to home", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/skewpoise"},
        {"relative xdg is ignored", std::nullopt, "rel/xdg", "/home/p", "/home/p/.local/share/skewpoise"},
        {"override wins over xdg", "/custom", "/xdg", "/home/p", "/custom"},
        {"override wins over home", "/custom", nullptr, "/home/p", "/custom"},
        {"empty override is ignored", "", "/xdg", "/home/p", "/xdg/skewpoise"},
        {"nothing set", std::nullopt, nullptr, "", "skewpoise"},
    };
    for (const ResolveCase& c : cases) {
        LogCapture cap;
        cap.SetQuiet(true);
        EXPECT_EQ(DataDirectory::Resolve(c.overrideDir, c.xdg, c.home), c.expected) << c.name;
    }
}

struct ArgsCase {
    const char* name;
    std::vector<const char*> args;
    std::optional<std::string> expected;
    bool complains;
};

TEST(DataDirectoryTest, OverrideIsReadFromTheCommandLine) {
    const ArgsCase cases[] = {
        {"absent", {"game", "--fullscreen"}, std::nullopt, false},
        {"separate value", {"game", "--data-dir", "/d", "--fullscreen"}, "/d", false},
        {"joined value", {"game", "--data-dir=/d"}, "/d", false},
        {"last one counts", {"game", "--data-dir", "/a", "--data-dir=/b"}, "/b", false},
        {"missing value", {"game", "--data-dir"}, std::nullopt, true},
        {"empty joined value", {"game", "--data-dir="}, std::nullopt, true},
        {"similar flag is not it", {"game", "--data-directory=/d"}, std::nullopt, false},
    };
    for (const ArgsCase& c : cases) {
        LogCapture cap;
        cap.SetQuiet(true);
        EXPECT_EQ(DataDirectory::OverrideFromArgs(static_cast<int>(c.args.size()), c.args.data()), c.expected)
            << c.name;
        EXPECT_EQ(cap.Contains("--data-dir"), c.complains) << c.name;
    }
}

// Restores one environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : m_name(name) {
        if (const char* value = getenv(name)) m_saved = value;
    }
    ~EnvGuard() {
        if (m_saved) {
            setenv(m_name, m_saved->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_saved;
};

TEST(DataDirectoryTest, FromCommandLineReadsTheEnvironment) {
    EnvGuard xdgGuard("XDG_DATA_HOME");
    EnvGuard homeGuard("HOME");
    setenv("XDG_DATA_HOME", "/env/xdg", 1);
    setenv("HOME", "/env/home", 1);
    const char* plain[] = {"game"};
    EXPECT_EQ(DataDirectory::FromCommandLine(1, plain).Root(), "/env/xdg/skewpoise");

    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataDirectory::FromCommandLine(1, plain).Root(), "/env/home/.local/share/skewpoise");

    const char* overridden[] = {"game", "--data-dir", "/cli"};
    EXPECT_EQ(DataDirectory::FromCommandLine(3, overridden).Root(), "/cli");
}

TEST(DataDirectoryTest, FilePathCreatesTheDirectoryWithParents) {
    test::ScratchDir scratch;
    const DataDirectory dir(scratch / "a" / "b" / "skewpoise");
    EXPECT_FALSE(std::filesystem::exists(dir.Root()));
    EXPECT_EQ(dir.FilePath("prefs.sqlite"), dir.Root() / "prefs.sqlite");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Root()));
}

TEST(DataDirectoryTest, FilePathRefusesNamesThatLeaveTheDirectory) {
    test::ScratchDir scratch;
    const DataDirectory dir(scratch.Path());
    for (const char* name : {"", ".", "..", "../escape", "sub/file", "/etc/passwd"}) {
        LogCapture cap;
        cap.SetQuiet(true);
        EXPECT_TRUE(dir.FilePath(name).empty()) << name;
        EXPECT_EQ(cap.Lines().size(), 1u) << name;
    }
}

TEST(DataDirectoryTest, UncreatableDirectoryLogsAndStillGivesThePath) {
    test::ScratchDir scratch;
    const DataDirectory dir(scratch.WriteFile("blocker", "x") / "skewpoise");
    LogCapture cap;
    cap.SetQuiet(true);
    EXPECT_EQ(dir.FilePath("prefs.sqlite"), dir.Root() / "prefs.sqlite");
    EXPECT_EQ(cap.Lines().size(), 1u);
    EXPECT_TRUE(cap.Contains("cannot create"));
}

}  // namespace
}  // namespace skew
