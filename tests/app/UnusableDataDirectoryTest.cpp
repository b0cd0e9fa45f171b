// A data directory the progress cannot be kept in: the game says so on the screen, with the reason, for
// the whole run, and the run ends with status 1 and the reason on stderr, as when the store stays locked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/GameScene.h"
#include "game/GameSceneFixture.h"
#include "helpers/EndpointProcess.h"
#include "helpers/ScratchDir.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace skew::test {
namespace {

namespace fs = std::filesystem;

struct BadPlace {
    const char* name;
    // Makes the bad place under the scratch folder; the data directory to pass.
    std::function<fs::path(const fs::path& scratch)> make;
    const char* reason;  // part of the reason given
};

const BadPlace kBadPlaces[] = {
    {"data directory is a file",
     [](const fs::path& s) {
         std::ofstream(s / "data") << "not a folder";
         return s / "data";
     },
     "is a file"},
    {"store is a directory",
     [](const fs::path& s) {
         fs::create_directories(s / "data" / "prefs.sqlite");
         return s / "data";
     },
     "is a folder, not a file"},
    {"store is a FIFO",
     [](const fs::path& s) {
         fs::create_directories(s / "data");
         mkfifo((s / "data" / "prefs.sqlite").c_str(), 0600);
         return s / "data";
     },
     "is not a regular file"},
    {"store is a dangling link",
     [](const fs::path& s) {
         fs::create_directories(s / "data");
         fs::create_symlink(s / "gone" / "prefs.sqlite", s / "data" / "prefs.sqlite");
         return s / "data";
     },
     "is a link to nothing"},
    {"data directory is read-only",
     [](const fs::path& s) {
         // Root writes through permissions; the process file system takes no new files from anyone.
         if (geteuid() == 0) return fs::path("/proc/self");
         fs::create_directories(s / "data");
         fs::permissions(s / "data", fs::perms::owner_read | fs::perms::owner_exec);
         return s / "data";
     },
     ""},
};

TEST(UnusableDataDirectoryTest, ARunThatCannotSaveEndsWithStatusOneAndSaysWhy) {
    for (const BadPlace& c : kBadPlaces) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        const fs::path data = c.make(scratch.Path());
        const RunResult run = RunCommand(std::string(SKEW_BINARY) + " --headless --game 1 --level 0 --frames 5 --data-dir " +
                                         data.string() + " 2>&1 >/dev/null");
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("skewpoise: progress was not saved: "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
        if (geteuid() != 0 && fs::exists(scratch / "data")) fs::permissions(scratch / "data", fs::perms::owner_all);
    }
}

class ProgressNoticeTest : public GameSceneTest {
protected:
    std::string Notice() {
        GameObject* label = engine.ActiveScene()->Find("Text - Progress Not Saved");
        return label && label->ActiveInHierarchy() ? label->GetComponent<Text>()->GetText() : "";
    }
};

TEST_F(ProgressNoticeTest, TheScreenSaysProgressCannotBeSavedAndWhy) {
    ScratchDir bad;
    const fs::path data = kBadPlaces[1].make(bad.Path());
    KeyValueStore unusable(data / "prefs.sqlite");
    KeyValueStore::SetDefault(&unusable);
    GameStart start;
    start.showTitle = true;
    Load(start);
    EXPECT_EQ(Notice(), "PROGRESS CANNOT BE SAVED: " + (data / "prefs.sqlite").string() + " is a folder, not a file");
    KeyValueStore::SetDefault(&store);
}

TEST_F(ProgressNoticeTest, NoNoticeWhileTheStoreIsAFile) {
    GameStart start;
    start.showTitle = true;
    Load(start);
    EXPECT_EQ(Notice(), "");
}

}  // namespace
}  // namespace skew::test
