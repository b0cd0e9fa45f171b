#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "LevelTestFixture.h"
#include "blocks/Block.h"
#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace skew::test {
namespace {

constexpr double kPi = std::numbers::pi;

class LevelBodyCatalogueTest : public LevelTest {
protected:
    // The base constructor has already made the manager and the registry that Load needs. The
    // reference points into the fixture's own loader pointer, so a second Load in a test would
    // leave it dangling.
    LevelBodyCatalogueTest() : level(Load(Game::Skewpoise1, "20 0 0 1001 0")) {}
    LevelLoader& level;
};

TEST_F(LevelBodyCatalogueTest, ExactlyTheCataloguedIdsHaveABody) {
    const std::set<int> expected = {
        1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,  22,  23,
        24, 27, 28, 29, 30, 31, 32, 33, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,  51,  52,
        53, 54, 55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74,  75,  76,
        79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 100, 200, 300};
    // A set swallows duplicates, so a repeated id in the table shows up here as a short count. The
    // ids 1 to 100 without 25, 26, 34, 35, 36, 50, 56, 77, 78 and 99 make 90, and 200 and 300
    // bring it to 92.
    ASSERT_EQ(expected.size(), 92u);

    std::set<int> withBody;
    std::vector<std::string> expectedLog;
    for (int id = -2; id <= 1002; ++id) {
        const size_t before = storage->Object().ChildCount();
        b2Body* body = level.CloneBody(id, 0.5, 0, 1, 1, 0, 0);
        if (body) {
            withBody.insert(id);
            // The copy is of the id's own template (16 for 17) and records that number.
            const int templateNumber = id == 17 ? 16 : id;
            EXPECT_EQ(body->iD, templateNumber) << id;
            EXPECT_EQ(body->Object().Name(), TemplateName(templateNumber)) << id;
            EXPECT_EQ(body->Object().Parent(), &storage->Object()) << id;
        } else {
            // A refused id must not leave a half-made copy under the registry.
            EXPECT_EQ(storage->Object().ChildCount(), before) << id;
            if (id != 77 && id != 78)
                expectedLog.push_back("cloneBody(): UKNOWN ID " + std::to_string(id) + "!");
        }
    }
    EXPECT_EQ(withBody, expected);
    // Comparing the whole log proves the order of the lines and also that the ids with a body
    // logged nothing.
    EXPECT_EQ(log.Lines(), expectedLog);
}

// The arguments are id, circle size, angle, width, height, x and y. The messages are compared
// letter for letter, so a change of wording in the loader has to be made here too.
TEST_F(LevelBodyCatalogueTest, UnknownIdsSayWhichAndReservedOnesStayQuiet) {
    EXPECT_EQ(level.CloneBody(99, 1, 0, 1, 1, 0, 0), nullptr);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"cloneBody(): UKNOWN ID 99!"});
    log.Clear();
    EXPECT_EQ(level.CloneBody(-5, 1, 0, 1, 1, 0, 0), nullptr);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"cloneBody(): UKNOWN ID -5!"});
    log.Clear();
    EXPECT_EQ(level.CloneBody(77, 1, 0, 1, 1, 0, 0), nullptr);
    EXPECT_EQ(level.CloneBody(78, 1, 0, 1, 1, 0, 0), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(storage->Object().ChildCount(), 0u);
}

// Every row's own settings, made with s = 0.5, w = 2, h = 0.6 and an entry force of 2.5, from
// templates of local scale (1.2, 0.8), mass 2 and 50 hit points.
TEST_F(LevelBodyCatalogueTest, EachRowSizesWeighsAndArmsItsBody) {
    // The columns follow the order of the checks below; a row is filled by position, so a new
    // field must go into the same place in each row.
    struct Case {
        int id;
        float scaleX, scaleY;
        double radius, width, height;
        float mass, hitPoints;
        double force;
    };
    // With these numbers disc is about 0.785, so a circle with 5 * disc weighs about 3.93, a box
    // with 5 * w * h weighs 6, and the 800 * disc hit points of id 76 come to about 628.
    constexpr double s = 0.5, w = 2, h = 0.6, disc = kPi * s * s;
    const float mass = kTemplateMass, hp = kTemplateHitPoints;
    // The scale is derived from s and not from the template: 0.375 / 0.45996 is about 0.815.
    const float turbine = float(s * 0.75 / 0.459956271221576);
    const float sx = kTemplateScale.x, sy = kTemplateScale.y;
    // A shrink of 0.75 turns the template's (1.2, 0.8) into (0.9, 0.6), and 0.915 gives (1.098,
    // 0.732). Where the mass or hit points column holds mass or hp, the row must leave the
    // template's value alone.
    const Case cases[] = {
        // Template-sized: shrunk by 0.75, or by 0.915 for the pyramids.
        {1, 0.75f * sx, 0.75f * sy, 0, 0, 0, mass, hp, 0},
        {17, 0.75f * sx, 0.75f * sy, 0, 0, 0, mass, hp, 0},
        {23, 0.915f * sx, 0.915f * sy, 0, 0, 0, mass, hp, 0},
        {47, 0.915f * sx, 0.915f * sy, 0, 0, 0, mass, hp, 0},
        {53, 0.915f * sx, 0.915f * sy, 0, 0, 0, mass, hp, 0},
        {300, 0.75f * sx, 0.75f * sy, 0, 0, 0, mass, hp, 0},
        {72, 0.75f * sx, 0.75f * sy, 0, 0, 0, mass, 80, 0},
        {73, 0.75f * sx, 0.75f * sy, 0, 0, 0, mass, 320, 0},
        {74, 0.75f * sx, 0.75f * sy, 0, 0, 0, mass, 80, 0},
        {75, 0.75f * sx, 0.75f * sy, 0, 0, 0, mass, 160, 0},
        {87, 0.75f * sx, 0.75f * sy, 0, 0, 0, mass, hp, 2.5},
        {90, 0.75f * sx, 0.75f * sy, 0, 0, 0, mass, hp, 2.5},
        // Circles: local scale k, radius, mass where given.
        {20, 0.5f, 0.5f, s, 0, 0, float(5 * disc), hp, 0},
        {27, 0.5f, 0.5f, s, 0, 0, mass, hp, 0},
        {41, 0.5f, 0.5f, s, 0, 0, float(5 * disc), hp, 0},
        {44, 0.5f, 0.5f, s, 0, 0, float(5 * disc), hp, 0},
        {46, 0.5f, 0.5f, s, 0, 0, float(25 * disc), hp, 0},
        {52, 0.5f, 0.5f, s, 0, 0, float(5 * disc), hp, 0},
        {71, 0.5f, 0.5f, s, 0, 0, float(5 * disc), hp, 0},
        {76, 0.5f, 0.5f, s, 0, 0, float(5 * disc), float(800 * disc), 0},
        {79, 0.6f, 0.6f, 0.6, 0, 0, mass, hp, 0},
        {81, turbine, turbine, s, 0, 0, mass, hp, 0},
        {91, 0.5f, 0.5f, s, 0, 0, float(50 * disc), hp, 2.5},
        {92, 0.75f, 0.75f, 0.75, 0, 0, mass, hp, 0},
        {93, 1, 1, s, 0, 0, mass, hp, 0},
        {94, 1, 1, 1, 0, 0, mass, hp, 0},
        {95, 0.5f, 0.5f, s, 0, 0, float(5 * disc), hp, 0},
        {97, 0.5f, 0.5f, s, 0, 0, float(5 * disc), hp, 0},
        // Boxes: local scale (w, h), never shrunk.
        {28, 2, 0.6f, 0, w, h, mass, hp, 0},
        {82, 2, 0.6f, 0, w, h, mass, hp, 2.5},
        {96, 2, 0.6f, 0, w, h, float(5 * w * h), hp, 0},
        {98, 2, 0.6f, 0, w, h, float(5 * w * h), hp, 0},
        // Carts keep their template's scale.
        {83, sx, sy, 0, w, h, mass, hp, 2.5},
        {86, sx, sy, 0, w, h, mass, hp, 2.5},
    };
    // No entry is parsed here, so the force is set by hand. It stays 2.5 for the whole table,
    // which lets the rows with 0 in the last column show that those ids ignore it.
    level.m_entryForce = 2.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        b2Body* body = level.CloneBody(c.id, s, 30, w, h, 1, -1);
        ASSERT_NE(body, nullptr);
        const GameObject& object = body->Object();
        EXPECT_FLOAT_EQ(object.LocalScale().x, c.scaleX);
        EXPECT_FLOAT_EQ(object.LocalScale().y, c.scaleY);
        EXPECT_DOUBLE_EQ(body->radius, c.radius);
        EXPECT_DOUBLE_EQ(body->width, c.width);
        EXPECT_DOUBLE_EQ(body->height, c.height);
        EXPECT_FLOAT_EQ(object.GetComponent<RigidBody>()->Mass(), c.mass);
        EXPECT_FLOAT_EQ(object.GetComponent<Block>()->GetHitPoints(), c.hitPoints);
        EXPECT_DOUBLE_EQ(body->force, c.force);
        // CloneBody is given no count, so the record keeps 1.
        EXPECT_EQ(body->count, 1);
        EXPECT_EQ(body->startX, 1);
        EXPECT_EQ(body->startY, -1);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelBodyCatalogueTest, TheCopyStandsWhereItsRecordSaysWhereverTheRegistryIs) {
    // The registry is moved and turned so that a copy's local and world positions differ. Were the
    // coordinates taken as local to the parent, the checks below would fail.
    storage->Object().SetPosition({3, -2, 0});
    storage->Object().SetRotation(40);
    b2Body* body = level.CloneBody(1, 0, 25, 0, 0, 1.5, 2.25);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Object().Parent(), &storage->Object());
    EXPECT_NEAR(body->Object().Position().x, 1.5, 1e-5);
    EXPECT_NEAR(body->Object().Position().y, 2.25, 1e-5);
    EXPECT_NEAR(body->Object().Rotation(), 25, 1e-4);
    EXPECT_EQ(body->startAngle, 25);

    body->Object().SetPosition({-4, 4, 0});
    // The way back must use the world position as well, not the offset from the turned registry.
    body->ReturnToStartingPosition();
    EXPECT_NEAR(body->Object().Position().x, 1.5, 1e-5);
}

TEST_F(LevelBodyCatalogueTest, AnglesFollowTheirRow) {
    struct Case {
        int id;
        double angle;
    };
    // All six get 30 degrees; the rows for 27, 95 and 97 drop it and stand at 0.
    for (const Case c : {Case{20, 30}, Case{27, 0}, Case{95, 0}, Case{97, 0}, Case{92, 30}, Case{28, 30}}) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        b2Body* body = level.CloneBody(c.id, 0.5, 30, 1, 1, 0, 0);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->startAngle, c.angle);
        EXPECT_NEAR(body->Object().Rotation(), c.angle, 1e-4);
    }
}

TEST_F(LevelBodyCatalogueTest, SawsGetTheirOwnRandomAngleFromTheEngine) {
    for (int id : {41, 44}) {
        SCOPED_TRACE("id " + std::to_string(id));
        Random::Seed(11);
        b2Body* first = level.CloneBody(id, 0.5, 30, 0, 0, 0, 0);
        b2Body* second = level.CloneBody(id, 0.5, 30, 0, 0, 0, 0);
        ASSERT_TRUE(first && second);
        // The two copies draw one after the other from the same generator, so neither may reuse
        // the other's number.
        EXPECT_NE(first->startAngle, second->startAngle);
        for (const b2Body* saw : {first, second}) {
            EXPECT_GE(saw->startAngle, 0);
            EXPECT_LE(saw->startAngle, 359.999f);
            // Compares the angles modulo a full turn, since a rotation can be reported as -10
            // where the record says 350: remainder(-360, 360) is 0.
            EXPECT_NEAR(std::remainder(saw->Object().Rotation() - saw->startAngle, 360.0), 0, 1e-3);
        }
        // The same seed gives the same angles: they come from the engine's generator.
        Random::Seed(11);
        // Seeding again rewinds the generator, so the next copy must repeat the first angle. A
        // draw added ahead of the angle in only one of the two runs would break this.
        EXPECT_EQ(level.CloneBody(id, 0.5, 30, 0, 0, 0, 0)->startAngle, first->startAngle);
    }
}

TEST_F(LevelBodyCatalogueTest, BodiesWithNoSizeAtAllAreShrunk) {
    // A circle of scale 0 and a box of no width or height fall back to the final shrink.
    for (int id : {20, 28}) {
        SCOPED_TRACE("id " + std::to_string(id));
        b2Body* body = level.CloneBody(id, 0, 0, 0, 0, 0, 0);
        ASSERT_NE(body, nullptr);
        // Width and height of 0 hide the factor, but the template's z scale of 1 becomes 0.75,
        // which shows that the shrink ran.
        EXPECT_EQ(body->Object().LocalScale(), (Vec3{0, 0, 0.75f}));
    }
}

TEST_F(LevelBodyCatalogueTest, CartsAreLaidOutByTheirVariant) {
    struct Case {
        int id;
        float uprightSide;  // +1 at the right end, -1 at the left
    };
    constexpr double w = 2, h = 0.8;
    // Half the length of the widened cart: 1.75 * 2 / 2 = 1.75. The collider is then 3.5 long, the
    // upright stands at 1.75 or -1.75, and the wheels at -1.35 and 1.35. The template puts them at
    // -1, -0.6 and 0.6, so unchanged parts cannot pass.
    const float half = float(1.75 * w / 2);
    for (const Case c : {Case{83, 1}, Case{84, -1}, Case{85, 1}, Case{86, -1}}) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        b2Body* body = level.CloneBody(c.id, 0, 0, w, h, 0, 0);
        ASSERT_NE(body, nullptr);
        const GameObject& cart = body->Object();
        EXPECT_FLOAT_EQ(cart.GetComponent<BoxCollider>()->Size().x, float(1.75 * w));
        // Stops the test here, because the next line follows the pointer.
        ASSERT_NE(cart.FindChild("New Sprite - Up"), nullptr);
        EXPECT_FLOAT_EQ(cart.FindChild("New Sprite - Up")->LocalPosition().x, c.uprightSide * half);
        EXPECT_FLOAT_EQ(cart.FindChild("Wheel - Left")->LocalPosition().x, 0.4f - half);
        EXPECT_FLOAT_EQ(cart.FindChild("Wheel - Right")->LocalPosition().x, half - 0.4f);
    }
}

TEST_F(LevelBodyCatalogueTest, MissingRegistryOrTemplateGivesOneLineAndNoBody) {
    // Only the template goes; 20 still has its catalogue row, so this takes another way out than
    // an unknown id does.
    storage->m_templates.erase(20);
    EXPECT_EQ(level.CloneBody(20, 1, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(storage->Object().ChildCount(), 0u);

    log.Clear();
    // This template has a block but no b2Body, so the copy can be made and only then turns out to
    // lack its record.
    storage->m_templates[21] =
        std::make_shared<TemplateAsset>(ObjectTemplate{.name = "021 Bare"}.With("Block"));
    EXPECT_EQ(level.CloneBody(21, 1, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(storage->Object().ChildCount(), 0u);  // a copy without its record does not stay

    log.Clear();
    // The storage pointer dangles from here on, so nothing below may use it.
    scene.DestroyImmediate(storage->Object());
    // If an instance were still found, the next call would succeed and the case without a registry
    // would go untested.
    ASSERT_FALSE(BlockStorage::GetInstance());
    EXPECT_EQ(level.CloneBody(1, 1, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    level.ClearLevel();  // nothing to clear, and no harm
}

}  // namespace
}  // namespace skew::test
