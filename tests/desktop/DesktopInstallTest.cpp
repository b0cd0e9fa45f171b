#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "helpers/EndpointProcess.h"
#include "helpers/ScratchDir.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of one key of the desktop entry's main group, empty when absent.
std::string EntryValue(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

// `cmake --install` into a staging root, as a packager would: everything a desktop needs lands under
// the prefix, and the menu entry's command starts the game through the boot gate.
TEST(DesktopInstallTest, InstallPutsTheGameWhereADesktopFindsIt) {
    test::ScratchDir stage;
    const test::RunResult install = test::RunCommand("DESTDIR=" + stage.Path().string() + " " SKEW_CMAKE
                                                     " --install " SKEW_BUILD_DIR " 2>&1");
    ASSERT_EQ(install.status, 0) << install.out;
    const auto staged = [&stage](const std::string& absolute) { return stage.Path() / fs::path(absolute).relative_path(); };
    const fs::path bin = staged(SKEW_INSTALL_BINDIR);
    const fs::path share = staged(SKEW_INSTALL_DATADIR);
    for (const char* program : {"skewpoise", "skewpoise-boot-endpoint", "skewpoise-launch"}) {
        EXPECT_TRUE(fs::exists(bin / program)) << program;
        EXPECT_NE(fs::status(bin / program).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
    }

    const std::string entry = ReadText(share / "applications" / "skewpoise.desktop");
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(EntryValue(entry, "Type"), "Application");
    EXPECT_EQ(EntryValue(entry, "Name"), "Skewpoise Collection");
    EXPECT_EQ(EntryValue(entry, "Icon"), "skewpoise");
    EXPECT_EQ(EntryValue(entry, "Exec"), std::string(SKEW_INSTALL_BINDIR) + "/skewpoise-launch");
    // A menu that finds fault with an entry may leave the game out of it (scripts/install-deps.sh
    // brings the validator).
    const test::RunResult valid = test::RunCommand(
        "desktop-file-validate " + (share / "applications" / "skewpoise.desktop").string() + " 2>&1");
    EXPECT_EQ(valid.status, 0) << valid.out;
    EXPECT_EQ(valid.out, "") << "not even a hint";

    const auto icon = Texture::Load((share / "icons/hicolor/256x256/apps/skewpoise.png").string());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 256);
    EXPECT_EQ(icon->Height(), 256);
    // A picture on a rounded tile: see-through corners, an opaque and varied middle.
    EXPECT_LT(icon->GetPixel(1, 1).a, 0.05f);
    EXPECT_GT(icon->GetPixel(128, 128).a, 0.99f);
    EXPECT_NE(icon->GetPixel(128, 60), icon->GetPixel(128, 220));

    // The installed launcher runs the installed game through the gate, answered by a bundled endpoint
    // server (its own, or one already listening), and leaves no server of its own behind.
    // A port of its own keeps the test clear of a server someone else runs on the default one.
    test::ScratchDir data;
    const std::string base = "http://127.0.0.1:" + std::to_string(test::FreePort());
    const test::RunResult run = test::RunCommand((bin / "skewpoise-launch").string() + " --boot-url " + base +
                                                 " --headless --boot --frames 3 --summary --data-dir " +
                                                 data.Path().string() + " 2>/dev/null");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"scene\":\"In Game\""), std::string::npos) << run.out;
    EXPECT_NE(test::RunCommand("curl -s -m 2 -d iD=PING " + base + "/SkewpoiseCollection/boot.php").status, 0)
        << "the launcher's server outlived the game";
}

}  // namespace
}  // namespace skew
