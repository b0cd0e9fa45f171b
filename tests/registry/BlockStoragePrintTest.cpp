/*
 * Pins the text that PrintLevel builds from the block records: a title, then one call per block
 * with id, radius, angle, width, height, x and y. The blocks are added in the reverse of the
 * expected order, because printing starts at the last child.
 */
#include "platform/Clipboard.h"
#include "platform/Log.h"
#include "registry/BlockStorageFixture.h"

namespace skew::test {
namespace {

using BlockStoragePrint = BlockStorageFixture;

TEST_F(BlockStoragePrint, OneLinePerBlockFromTheLastChildGoesToClipboardAndLog) {
    GameObject& bgBox = AddBlock(28, {1.5f, -2}, BodyType::Static);
    Record(bgBox).width = 2;
    Record(bgBox).height = 0.5;

    // Both coordinates are smaller than 0.0001 in size and print as 0, while the angle -90 prints
    // as 270.
    GameObject& circle = AddBlock(20, {0.00005f, -0.00009f});
    circle.SetRotation(-90);
    Record(circle).radius = 0.5;

    AddStray({1, 1});  // no record, no line

    GameObject& cart = AddBlock(83, {-3.25f, 0.1f});
    // Full turns are taken off: 450 prints as 90, and 360 below as 0.
    cart.SetRotation(450);
    Record(cart).width = 1.8;
    Record(cart).height = 0.25;

    GameObject& big = AddBlock(1, {7, 4});
    big.SetRotation(360);
    Record(big).radius = 123456.789;
    Record(big).width = 0.0001;  // not below the zero threshold

    const std::string expected =
        "// LevelLoader\n"
        "cloneBodyNormalized2(1, 123456.789, 0, 0.0001, 0, 7, 4);\n"
        // The float 0.1 is printed as the double it widens to.
        "cloneBodyNormalized2(83, 0, 90, 1.8, 0.25, -3.25, 0.100000001490116);\n"
        "cloneBodyNormalized2(20, 0.5, 270, 0, 0, 0, 0);\n"
        "cloneBodyNormalized2(28, 0, 0, 2, 0.5, 1.5, -2);\n";
    LogCapture log;
    log.SetQuiet(true);
    EXPECT_EQ(storage.PrintLevel("LevelLoader"), expected);
    EXPECT_EQ(Clipboard::GetText(), expected);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], expected);
}

TEST_F(BlockStoragePrint, AnEmptyLevelPrintsTheTitleAlone) {
    LogCapture log;
    log.SetQuiet(true);
    EXPECT_EQ(storage.PrintLevel("LevelLoader"), "// LevelLoader\n");
}

}  // namespace
}  // namespace skew::test
