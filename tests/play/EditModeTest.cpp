// Edit mode through the headless program: the switch, the keys and what the printout keeps.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "blocks/BlockBG.h"
#include "catalogue/LevelDataManager.h"
#include "level/b2Body.h"
#include "platform/Clipboard.h"
#include "platform/Log.h"
#include "platform/physics/CircleCollider.h"
#include "platform/ui/Text.h"
#include "play/PlayScenarioFixture.h"

namespace skew::test {
namespace {

// A box resting on the platform; a shape waiting in the container.
// The fixture's platform: its top at y = -2.62.
constexpr const char* kPlatform = "28 0 8 200 20 0";
const std::string kLevel = std::string(kPlatform) + " 1 0 6 0 1 -5 -10 0";
constexpr Vec2 kRestingBox{0, -2.25f};

struct BodyState {
    int id;
    Vec3 position;
    float angle;
    double radius, width, height;
};

std::vector<BodyState> Bodies(const std::vector<GameObject*>& blocks) {
    std::vector<BodyState> bodies;
    for (GameObject* block : blocks) {
        const auto* record = block->GetComponent<b2Body>();
        bodies.push_back({record->iD, block->Position(), block->Rotation(), record->radius, record->width,
                          record->height});
    }
    return bodies;
}

class EditMode : public PlayScenario {
protected:
    // The level with edit mode switched on in frame 0; the script's own frames follow.
    void Edit(const std::string& script, const std::string& level = kLevel) {
        Play(level, "0 click PlayEdit\n" + script);
        Frames(1);
        ASSERT_TRUE(Manager().IsInEditMode());
    }
    static b2Body* Record(GameObject* block) { return block ? block->GetComponent<b2Body>() : nullptr; }
    static GameObject* Held() { return Manager().GetHeldBlock(); }
    static size_t CountOf(int id) {
        size_t count = 0;
        for (GameObject* block : Blocks()) count += Record(block)->iD == id && !block->IsDestroyPending();
        return count;
    }
};

TEST_F(EditMode, TheSwitchRestartsTheLevelAndRelabelsIt) {
    Play(kLevel, "30 down -1.848 3.665\n31 move 2 0\n35 click PlayEdit\n");
    Frames(34);
    ASSERT_TRUE(Held());
    Frames(2);
    EXPECT_TRUE(Manager().IsInEditMode());
    EXPECT_EQ(Held(), nullptr) << "the level starts again from its text";
    EXPECT_NEAR(Block(1, 1)->Position().y, kWaitingShape.y, 1e-3);
    EXPECT_EQ(Manager().m_textPlayEdit->GetText(), "EDIT MODE");
    EXPECT_EQ(Manager().m_textButtonPlayEdit->GetText(), "PL\nAY");
    Manager().OnPressedPlayEdit();
    EXPECT_EQ(Manager().m_textPlayEdit->GetText(), "PLAY MODE");
    EXPECT_EQ(Manager().m_textButtonPlayEdit->GetText(), "ED\nIT");
}

// In edit mode every block is taken, the fixed platform too, and one let go in the container
// stays where it was let go.
TEST_F(EditMode, AFixedBlockIsPickedUpAndStaysWhereDroppedInTheContainer) {
    Edit("40 down 2 -2.8\n41 move 2.5 3.5\n42 move 3 4.3\n44 up\n");
    Frames(42);
    GameObject* platform = Block(28);
    ASSERT_TRUE(platform);
    EXPECT_EQ(Held(), platform);
    Frames(3);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_NEAR(platform->Position().x, 3, 1e-3);
    EXPECT_NEAR(platform->Position().y, 4.3f - 1.2f, 1e-3) << "not sent back to where it started";
    EXPECT_EQ(TypeOf(*platform), BodyType::Static);
}

// A dynamic block let go in the container waits there, frozen as the container's shapes are,
// instead of falling through everything.
TEST_F(EditMode, ADynamicBlockLetGoInTheContainerWaitsThere) {
    Edit("40 down 0 -2.25\n41 move 1 2\n42 move 1.5 4.6\n44 up\n");
    Frames(42);
    GameObject* box = Block(1);
    ASSERT_EQ(Held(), box);
    Frames(3);
    ASSERT_EQ(Held(), nullptr);
    const Vec3 dropped = box->Position();
    EXPECT_NEAR(dropped.y, 4.6f - 1.2f, 1e-3);
    Frames(60);
    EXPECT_EQ(TypeOf(*box), BodyType::Kinematic);
    EXPECT_NEAR(box->Position().x, dropped.x, 1e-4);
    EXPECT_NEAR(box->Position().y, dropped.y, 1e-4) << "it stays where it was let go";
}

TEST_F(EditMode, EWithAnEmptyHandCreatesTheNextIdAtThePointerAndQStepsBackOverIdsWithoutBody) {
    Edit("10 down 4.5 0.5\n11 key E\n20 key Q\n30 key Q\n");
    Frames(12);
    ASSERT_TRUE(Record(Held()));
    EXPECT_EQ(Record(Held())->iD, 1);
    EXPECT_EQ(Manager().m_editBodyID, 1);
    EXPECT_NEAR(Held()->Rotation(), 0, 1e-4);

    LogCapture log;
    log.SetQuiet(true);
    Frames(10);
    // From 1: 0 and 99 have no body; 98 is the highest below them that has.
    ASSERT_TRUE(Record(Held()));
    EXPECT_EQ(Record(Held())->iD, 98);
    EXPECT_EQ(Manager().m_editBodyID, 98);
    EXPECT_TRUE(log.Contains("cloneBody(): UKNOWN ID 0!"));
    EXPECT_TRUE(log.Contains("cloneBody(): UKNOWN ID 99!"));
    EXPECT_EQ(CountOf(1), 2u) << "the held box was replaced; the level's two stay";
    Frames(10);
    EXPECT_EQ(Record(Held())->iD, 97);
}

TEST_F(EditMode, TabClonesTheTouchedBodyOnlyWithAnEmptyHand) {
    // Frame 10: the pointer over empty space, nothing to clone. Frame 31: over the resting box.
    Edit("10 key Tab\n30 move 0 -2.25\n31 key Tab\n40 key Tab\n");
    Frames(11);
    EXPECT_EQ(Blocks().size(), 3u);
    EXPECT_EQ(Held(), nullptr);
    Frames(21);
    ASSERT_TRUE(Held());
    const b2Body* clone = Record(Held());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->iD, 1);
    EXPECT_EQ(Blocks().size(), 4u);
    EXPECT_EQ(TypeOf(*Held()), BodyType::Kinematic)
        << "a clone of a dynamic block does not fall from the hand";
    EXPECT_NEAR(Held()->Position().x, kRestingBox.x, 1e-3);
    Frames(9);
    EXPECT_EQ(Blocks().size(), 4u) << "Tab with a block in the hand clones nothing";
}

TEST_F(EditMode, DeleteRemovesTheTouchedOrTheHeldBlock) {
    Edit("10 key Delete\n20 move 0 -2.25\n21 key Delete\n30 down -1.848 3.665\n31 move 4 0\n32 key Delete\n");
    Frames(11);
    EXPECT_EQ(Blocks().size(), 3u) << "nothing under the pointer and an empty hand: nothing goes";
    Frames(11);
    EXPECT_EQ(Blocks().size(), 2u);
    EXPECT_EQ(Block(1, 1), nullptr);
    EXPECT_EQ(Held(), nullptr);
    Frames(11);  // the waiting shape, held below the pointer, which is over empty space
    EXPECT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Held(), nullptr);
}

// Holding the up arrow for a second grows a held radius by about 1; what a body of the id
// does with its radius is what its creation does.
TEST_F(EditMode, ResizingFollowsEachBodysOwnSizeRule) {
    struct Case {
        const char* entry;  // a body in the air at (-3.7, 0.34)
        int id;
        double radiusAfter;
        float scalePerRadius;  // 0: the scale is fixed
        float fixedScale;
    };
    const Case cases[] = {
        {"20 30 -10 -1 0", 20, 0, 1, 0},        {"81 30 -10 -1 0", 81, 0, 0.75f / 0.459956271221576f, 0},
        {"93 30 -10 -1 0", 93, 0, 2, 0},        {"79 30 -10 -1 0", 79, 0.6, 0, 0.6f},
        {"92 30 -10 -1 0", 92, 0.75, 0, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Edit("10 down -3.7 0.34\n11 hold Up 60\n", std::string(kPlatform) + " " + c.entry);
        Frames(11);
        GameObject* body = Held();
        ASSERT_TRUE(Record(body));
        ASSERT_EQ(Record(body)->iD, c.id);
        const double before = Record(body)->radius;
        Frames(61);
        const double after = Record(body)->radius;
        if (c.scalePerRadius > 0) {
            EXPECT_NEAR(after, before + 1, 0.03);
            EXPECT_NEAR(body->LocalScale().x, c.scalePerRadius * after, 1e-3);
            EXPECT_NEAR(body->LocalScale().y, c.scalePerRadius * after, 1e-3);
        } else {
            EXPECT_NEAR(after, c.radiusAfter, 1e-6) << "a special item keeps its one size";
            EXPECT_NEAR(body->LocalScale().x, c.fixedScale, 1e-4);
        }
        EXPECT_FLOAT_EQ(body->LocalScale().z, 1);
        application.reset();
    }
}

// A background ball is rebuilt to every new radius, at the depth of its first build.
TEST_F(EditMode, ABackgroundBallRebuildsToItsRadiusWithoutSinkingDeeper) {
    Edit("10 down 0 0.34\n11 hold Down 30\n50 hold Up 30\n", std::string(kPlatform) + " 27 40 0 0");
    Frames(11);
    GameObject* ball = Block(27);
    ASSERT_TRUE(ball);
    const float depth = ball->Position().z;
    const double radius = Record(ball)->radius;
    Frames(31);
    EXPECT_NEAR(Record(ball)->radius, radius - 0.5, 0.02);
    EXPECT_NEAR(ball->GetComponent<CircleCollider>()->Radius(), Record(ball)->radius, 1e-4);
    EXPECT_FLOAT_EQ(ball->LocalScale().x, 1) << "the size lives in the mesh";
    Frames(50);
    EXPECT_NEAR(Record(ball)->radius, radius, 0.03);
    // The offset of a build runs in a cycle below 0.01.
    EXPECT_NEAR(ball->Position().z, depth, 0.0101f) << "sixty rebuilds, one depth";
}

// Within the first half second the playfield is held still: the nudges alone move the box.
TEST_F(EditMode, NudgesMoveTheBlockUnderThePointerAndItsStart) {
    Edit("10 move 0 -2.25\n20 key H\n21 key H\n22 key F\n23 key T\n");
    Frames(24);
    GameObject* box = Block(1);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->Position().x - kRestingBox.x, 0.02, 0.002);
    EXPECT_NEAR(box->Position().y - kRestingBox.y, 0.02, 0.01);
    EXPECT_NEAR(Record(box)->startX, box->Position().x, 1e-4);
    EXPECT_NEAR(Record(box)->startY, box->Position().y, 1e-4);
}

// What edit mode prints is a level: loaded again, it builds the same bodies in the same order.
TEST_F(EditMode, ThePrintoutLoadsBackAsTheSameBodies) {
    const std::string level =
        std::string(kPlatform) + " 1 0 6 0 1 -5 -10 0 20 30 10 -10 0 27 40 -12 0 28 12 0 60 10 0.5";
    // A new box let go above the platform, a clone of the waiting shape left in the container,
    // a nudge of the resting box; then, everything at rest, the print button.
    Edit(
        "10 move 2.5 1.2\n11 key E\n12 down 2.5 1.2\n14 up\n"
        "20 move -1.848 3.665\n21 key Tab\n22 move 1.2 4.6\n23 down 1.2 4.6\n24 up\n"
        "30 move 0 -2.25\n31 key H\n120 click Print\n",
        level);
    Frames(121);
    const std::string printout = Clipboard::GetText();
    ASSERT_EQ(printout.rfind("// LevelLoader\n", 0), 0u) << printout;
    const std::vector<BodyState> printed = Bodies(Blocks());
    ASSERT_GE(printed.size(), 8u);
    application.reset();

    const auto file = scratch / "printout.txt";
    std::ofstream(file) << printout;
    Options options;
    options.headless = true;
    options.frames = 0;
    options.dataDir = (scratch / "data").string();
    options.levelFile = file.string();
    options.game = 1;
    application = std::make_unique<Application>(options);
    std::string error;
    ASSERT_TRUE(application->Start(error)) << error;
    const std::vector<BodyState> loaded = Bodies(Blocks());
    ASSERT_EQ(loaded.size(), printed.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i].id, printed[i].id);
        EXPECT_NEAR(loaded[i].position.x, printed[i].position.x, 1e-4);
        EXPECT_NEAR(loaded[i].position.y, printed[i].position.y, 1e-4);
        EXPECT_NEAR(std::remainder(loaded[i].angle - printed[i].angle, 360.0f), 0, 1e-3);
        EXPECT_NEAR(loaded[i].radius, printed[i].radius, 1e-6);
        EXPECT_NEAR(loaded[i].width, printed[i].width, 1e-6);
        EXPECT_NEAR(loaded[i].height, printed[i].height, 1e-6);
    }
}

// Levels of the catalogue with carts, motors, propellers, a black hole and background blocks:
// the printout of each, played as a level file, builds the same bodies.
TEST_F(EditMode, CatalogueLevelsSurviveThePrintoutRoundTrip) {
    const std::pair<int, int> levels[] = {{1, 25}, {2, 9}, {2, 27}, {3, 12}};
    for (const auto& [game, level] : levels) {
        SCOPED_TRACE("game " + std::to_string(game) + " level " + std::to_string(level));
        Options options;
        options.headless = true;
        options.frames = 0;
        options.dataDir = (scratch / "data").string();
        options.game = game;
        options.level = level;
        application = std::make_unique<Application>(options);
        std::string error;
        ASSERT_TRUE(application->Start(error)) << error;
        const std::string printout = BlockStorage::GetInstance()->PrintLevel("LevelLoader");
        const std::vector<BodyState> printed = Bodies(Blocks());
        application.reset();

        const auto file = scratch / "printout.txt";
        std::ofstream(file) << printout;
        options.levelFile = file.string();
        application = std::make_unique<Application>(options);
        ASSERT_TRUE(application->Start(error)) << error;
        const std::vector<BodyState> loaded = Bodies(Blocks());
        ASSERT_EQ(loaded.size(), printed.size());
        for (size_t i = 0; i < loaded.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(loaded[i].id, printed[i].id);
            EXPECT_NEAR(loaded[i].position.x, printed[i].position.x, 1e-4);
            EXPECT_NEAR(loaded[i].position.y, printed[i].position.y, 1e-4);
            const bool randomAngle = loaded[i].id == 41 || loaded[i].id == 44;  // saws turn anew
            if (!randomAngle) {
                EXPECT_NEAR(std::remainder(loaded[i].angle - printed[i].angle, 360.0f), 0, 1e-3);
            }
            EXPECT_NEAR(loaded[i].radius, printed[i].radius, 1e-6);
            EXPECT_NEAR(loaded[i].width, printed[i].width, 1e-6);
            EXPECT_NEAR(loaded[i].height, printed[i].height, 1e-6);
        }
        application.reset();
    }
}

TEST_F(EditMode, APrintoutWithABadLineBuildsNothing) {
    const auto file = scratch / "printout.txt";
    std::ofstream(file) << "// LevelLoader\ncloneBodyNormalized2(1, 0, 0, 0, 0, 1, "
                           "2);\ncloneBodyNormalized2(1, 0, x, 0, 0, 1, 2);\n";
    Options options;
    options.headless = true;
    options.frames = 0;
    options.dataDir = (scratch / "data").string();
    options.levelFile = file.string();
    LogCapture log;
    log.SetQuiet(true);
    application = std::make_unique<Application>(options);
    std::string error;
    ASSERT_TRUE(application->Start(error)) << error;
    EXPECT_TRUE(Blocks().empty());
    EXPECT_TRUE(log.Contains("printout line 3")) << (log.Lines().empty() ? "" : log.Lines().front());
}

}  // namespace
}  // namespace skew::test
