#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "helpers/EndpointProcess.h"
#include "helpers/ScratchDir.h"
#include "platform/store/KeyValueStore.h"

namespace skew {
namespace {

// The reset of the settings screen, done as a player does it: one finger holds the first reset
// button while a second finger presses the other, through the program itself.
class ResetByTouchTest : public ::testing::Test {
protected:
    ResetByTouchTest() {
        std::filesystem::create_directories(m_dir / "data");
        KeyValueStore store(m_dir / "data" / "prefs.sqlite");
        store.SetInt("LevelPoints-1-0", 40);
        store.SetInt("LevelPoints-2-7", 12);
        store.Flush();
    }
    int Run(const std::string& script, int frames = 240) {
        const auto path = m_dir.WriteFile("reset.txt", script);
        return test::RunCommand(std::string(SKEW_BINARY) + " --headless --script " + path.string() + " --frames " +
                                std::to_string(frames) + " --data-dir " + (m_dir / "data").string() + " 2>/dev/null")
            .status;
    }
    bool HasPoints() {
        KeyValueStore store(m_dir / "data" / "prefs.sqlite");
        return store.HasKey("LevelPoints-1-0") || store.HasKey("LevelPoints-2-7");
    }
    test::ScratchDir m_dir;
};

// The reset buttons in world units of the reference screen: (-350, -245) and (-150, -245) on
// the settings panel, 75 screen pixels a world unit.
constexpr const char* kOpenSettings = "5 click Settings\n";

TEST_F(ResetByTouchTest, TwoFingersHoldingBothButtonsResetAndOneAfterTheOtherDoNot) {
    ASSERT_EQ(Run(std::string(kOpenSettings) +
                  "100 down -4.67 -3.27\n"
                  "110 up\n"
                  "120 down2 -2.0 -3.27\n"
                  "130 up2\n"),
              0);
    EXPECT_TRUE(HasPoints()) << "one button after the other";
    ASSERT_EQ(Run(std::string(kOpenSettings) +
                  "100 down -4.67 -3.27\n"
                  "110 down2 -2.0 -3.27\n"
                  "130 up2\n"
                  "131 up\n"),
              0);
    EXPECT_FALSE(HasPoints()) << "both held at once";
}

// Finger 2 holds the left RESET while finger 1 presses BACK (at (385, 300) on the panel); the panel slides
// away and only then finger 2 lets go. On the next visit one tap on the right RESET is one button, not
// both: the hold of the earlier visit is over.
TEST_F(ResetByTouchTest, AHoldThatOutlivedThePanelDoesNotCountOnTheNextVisit) {
    ASSERT_EQ(Run(std::string(kOpenSettings) +
                      "100 down2 -4.67 -3.27\n"
                      "110 down 5.13 4.0\n"
                      "115 up\n"
                      "200 up2\n"
                      "210 click Settings\n"
                      "300 down -2.0 -3.27\n"
                      "310 up\n",
                  360),
              0);
    EXPECT_TRUE(HasPoints()) << "one tap on one RESET reset the progress";
}

}  // namespace
}  // namespace skew
