#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "helpers/EndpointProcess.h"
#include "helpers/ScratchDir.h"

namespace skew {
namespace {

// The summaries and last frames of a few runs, stored as the game printed and drew them; the
// engine's bookkeeping (what it draws, how it numbers and paints) may change how fast a frame is
// made, never what it shows. The level texts and their scripts are stored beside the pictures
// so that the runs do not follow edits of the catalogue. After a change meant to alter the
// picture, tests/reference/frames/make.sh writes the references afresh.
const std::filesystem::path kReferences = std::filesystem::path(SKEW_SOURCE_DIR) / "tests/reference/frames";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(FrameReferenceTest, SummaryAndPictureMatchTheStoredRuns) {
    // Keep in step with make.sh.
    const struct {
        const char* name;
        std::string arguments;
    } cases[] = {
        {"title", "--frames 30"},
        {"selection", "--script @/selection.script --frames 70"},
        {"g1-l6-falling", "--game 1 --level 6 --level-file @/g1-l6.level --script @/g1-l6.script --frames 300"},
        {"g2-l38-strike", "--game 2 --level 38 --level-file @/g2-l38.level --script @/g2-l38.script --frames 1700"},
        {"g3-l20-end", "--game 3 --level 20 --level-file @/g3-l20.level --script @/g3-l20.script --frames 1720"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        std::string arguments = c.arguments;
        for (size_t at; (at = arguments.find('@')) != std::string::npos;)
            arguments.replace(at, 1, kReferences.string());
        const std::filesystem::path picture = dir / "last.png";
        const test::RunResult run =
            test::RunCommand(std::string(SKEW_BINARY) + " --headless --data-dir " + (dir / "data").string() + " " +
                             arguments + " --summary --screenshot " + picture.string() + " 2>/dev/null");
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.out, ReadAll(kReferences / (std::string(c.name) + ".summary")));
        const std::string drawn = ReadAll(picture);
        ASSERT_FALSE(drawn.empty());
#ifdef __clang__
        // The pictures were drawn by a g++ build; clang rounds a few painted pixels otherwise
        // (the code as it was before these references differs from them the same way).
        continue;
#endif
        // Byte for byte; a mismatch leaves the picture beside the test's temp files to look at.
        if (drawn != ReadAll(kReferences / (std::string(c.name) + ".png"))) {
            const std::filesystem::path kept =
                std::filesystem::path(::testing::TempDir()) / (std::string("frame-reference-") + c.name + ".png");
            std::filesystem::copy_file(picture, kept, std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << "the last frame differs from the stored one; drawn now: " << kept;
        }
    }
}

}  // namespace
}  // namespace skew
