/*
 * Feeds whole level texts to LevelLoader and compares the bodies that then stand in the registry.
 * The loader parses in its constructor, so a test calls Load, reads the records back through
 * Bodies or Describe, and checks the log for the expected lines or for silence. Tests that build
 * bodies in several loads empty the registry in between, so that the records compared belong to
 * the last text alone. The game given to Load decides how an entry is read: in the third game a
 * count follows the id.
 */
#include <cmath>
#include <string>
#include <vector>

#include "LevelTestFixture.h"

namespace skew::test {
namespace {

// Half a unit of the fourth decimal, since the expected values are written to four places.
constexpr double kFourPlaces = 5e-5;

// Shipped texts, one of each dialect.
const std::string kSkewpoise1Level7 =
    "20 0 0 1001 0 1 10.95 -9.95 0 19 4.85 -10.1 0 20 30.500000000000025 -1.25 -10.15 1.7068257640818496 "
    "20 20 -5.65 -10.1 3.9269908169872414 12 -10.5 -9.9 0 28 -7.95 7 10 180 0 28 -2.55 9.05 23 160 0 "
    "28 7 -1.5 20 20 0 2 7.049440440594672 2.0582236545575485 1.5706784010089647 "
    "2 7.0502198202541875 6.05422563000951 1.5721962100080271 28 7.05 10.55 10 50 0 1000 1.5";
const std::string kSkewpoise2Level13 =
    "<level> 15 -5 2 1001 0 54 -1.4666666666666666 -8.466666666666667 0 "
    "54 3.066666666666667 -8.466666666666667 0 "
    "20 35.599999999999994 0.39822648944362293 -1.7420809487501898 -0.0021156649266435134 "
    "28 0.06666666666666676 2.533333333333333 30 30 0 "
    "10 0.5332396198432154 0.5344933682807982 -3.14178009809086 1000 1.5";

// A copy of the numbers in a body's record. It holds no pointer to the body, so it can still be
// compared after the registry has been emptied for the next load.
struct Placed {
    int id;
    double x, y, angle, width, height, radius, force;
    int count;
};
std::vector<Placed> Describe(const std::vector<b2Body*>& bodies) {
    std::vector<Placed> placed;
    for (const b2Body* body : bodies)
        placed.push_back({body->iD, body->startX, body->startY, body->startAngle, body->width, body->height,
                          body->radius, body->force, body->count});
    return placed;
}
// Compares exactly and without tolerance: the same numbers sent through the same conversion must
// give the same doubles. The size check ends only this helper, not the calling test, and keeps the
// loop inside both vectors.
void ExpectSameBodies(const std::vector<Placed>& actual, const std::vector<Placed>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("body " + std::to_string(i));
        EXPECT_EQ(actual[i].id, expected[i].id);
        EXPECT_EQ(actual[i].x, expected[i].x);
        EXPECT_EQ(actual[i].y, expected[i].y);
        EXPECT_EQ(actual[i].angle, expected[i].angle);
        EXPECT_EQ(actual[i].width, expected[i].width);
        EXPECT_EQ(actual[i].height, expected[i].height);
        EXPECT_EQ(actual[i].radius, expected[i].radius);
        EXPECT_EQ(actual[i].force, expected[i].force);
        EXPECT_EQ(actual[i].count, expected[i].count);
    }
}

using LevelTextTest = LevelTest;

// Each entry is parsed alone behind a neutral header, so the single body found must be its own.
TEST_F(LevelTextTest, WorkedConversionsReachTheWorldAsTheLevelMeantThem) {
    struct Case {
        Game game;
        std::string entry;
        int id;
        double x, y, angle, radius, width, height;
    };
    // In the first row x = 10.95 becomes 4.0476, about 0.3696 world units per text unit, while y
    // also changes sign: -9.95 ends up at 3.6463. Angles go from radians to degrees with the sign
    // turned, so 3.92699 gives -225. Expected sizes stand as radius, width, height, with 0 for
    // those the shape does not use.
    const Case cases[] = {
        {Game::Skewpoise1, "1 10.95 -9.95 0", 1, 4.0476, 3.6463, 0, 0, 0, 0},
        {Game::Skewpoise1, "20 20 -5.65 -10.1 3.9269908169872414", 20, -2.0885, 3.7017, -225, 0.3622, 0, 0},
        {Game::Skewpoise1, "28 -7.95 7 10 180 0", 28, -2.9387, -2.6192, 0, 0, 0.3690, 6.6427},
        // v = 2.8541 lies above 2.85, so it is raised by 0.2 before the scaling: 4.3369, not 4.0529.
        {Game::Skewpoise1, "20 22.700000000000006 9.85 -11.05 0", 20, 3.6410, 4.3369, 0, 0.4111, 0, 0},
        {Game::Skewpoise3, "92 1 19.1 3.3333333333333335 -8.529166666666667 0", 92, 1.2321, 3.7864, -180,
         0.75, 0, 0},
        // The background ball alone is scaled with 0.92 instead of 0.96; S = 20 gives 0.3471.
        {Game::Skewpoise1, "27 20 0 0", 27, 0, -0.0317, 0, 0.3471, 0, 0},
        // yoff: +1.0 in the first game, -0.8 in the others.
        {Game::Skewpoise1, "1 0 0 0", 1, 0, -0.0317, 0, 0, 0, 0},
        {Game::Skewpoise2, "1 0 0 0", 1, 0, 0.6337, 0, 0, 0, 0},
        {Game::Skewpoise3, "1 1 0 0 0", 1, 0, 0.6337, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        storage->DestroyChildren();
        Load(c.game, "20 0 0 " + c.entry);
        const std::vector<b2Body*> bodies = Bodies();
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]->iD, c.id);
        EXPECT_NEAR(bodies[0]->startX, c.x, kFourPlaces);
        // The last three rows pin the offset: between +1.0 and -0.8 lie 1.8 text units, and 1.8 *
        // 0.3696 = 0.6654 is just the gap between -0.0317 and 0.6337.
        EXPECT_NEAR(bodies[0]->startY, c.y, kFourPlaces);
        EXPECT_NEAR(bodies[0]->startAngle, c.angle, kFourPlaces);
        EXPECT_NEAR(bodies[0]->radius, c.radius, kFourPlaces);
        EXPECT_NEAR(bodies[0]->width, c.width, kFourPlaces);
        EXPECT_NEAR(bodies[0]->height, c.height, kFourPlaces);
        EXPECT_EQ(bodies[0]->count, 1);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelTextTest, OnlyHeightsAboveTheContainerEdgeAreRaised) {
    LevelLoader& level = Load(Game::Skewpoise1, "20 0 0 1001 0");
    const double t = level.m_textToWorld;
    const double k = level.m_worldScale;
    // Solves (y + 0.8) * t = 2.85 for y, the text height that lands on the edge.
    const double atEdge = 2.85 / t - 0.8;
    // Rounding in the division could miss the edge by one bit, and the test below would then no
    // longer tell "above" from "at or above".
    ASSERT_EQ((atEdge + 0.8) * t, 2.85);  // exactly on the edge

    b2Body* onEdge = level.CloneTextBody(1, 0, 0, 0, 0, 0, atEdge);
    // The next representable height is enough to be raised, while the edge itself is not.
    b2Body* above = level.CloneTextBody(1, 0, 0, 0, 0, 0, std::nextafter(atEdge, 100.0));
    ASSERT_TRUE(onEdge && above);
    EXPECT_DOUBLE_EQ(onEdge->startY, 2.85 * k);
    // The 0.2 is added before the scaling. With k at about 1.42 the body therefore lands roughly
    // 0.284 higher than its neighbour on the edge.
    EXPECT_NEAR(above->startY, (2.85 + 0.2) * k, 1e-12);
}

TEST_F(LevelTextTest, ShippedTextsBuildEveryEntryInOrder) {
    Load(Game::Skewpoise1, kSkewpoise1Level7);
    std::vector<int> ids;
    for (const b2Body* body : Bodies()) ids.push_back(body->iD);
    // The text holds eleven entries, and the registry keeps its children in the order they were
    // made. The leading 1001 0 and the closing 1000 1.5 are markers with a value and leave no id
    // in the list.
    EXPECT_EQ(ids, (std::vector<int>{1, 19, 20, 20, 12, 28, 28, 28, 2, 2, 28}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(loader->m_entryForce, 0);
}

TEST_F(LevelTextTest, BothHeadersBlanksAndMarkersGiveTheSameBodies) {
    // The marker 26 stands alone, while 1000 and 1001 each take one number. Reading a value after
    // 26 would swallow the 1000.
    const std::string entries =
        "1001 0 1 10.95 -9.95 0 20 20 -5.65 -10.1 3.9 28 -7.95 7 10 180 0.5 26 1000 1.5";
    // The extra blanks and line breaks stand only between entries. Inside an entry they are an
    // error, as the table of broken texts further down shows.
    const std::string spaced =
        "1001 0  1 10.95 -9.95 0 \n 20 20 -5.65 -10.1 3.9   \n \n 28 -7.95 7 10 180 0.5 26  1000 1.5 ";
    Load(Game::Skewpoise1, "20 0 0 " + entries);
    // Taken as plain values, because the bodies are destroyed before the next text is loaded.
    const std::vector<Placed> plain = Describe(Bodies());
    ASSERT_EQ(plain.size(), 3u);

    // The word <level> may be missing, and the three header numbers differ between the texts
    // without moving a body.
    for (const std::string& text :
         {"<level> 20 0 0 " + entries, "15 -5 2 " + spaced, "<level> 1 2 3 " + spaced}) {
        SCOPED_TRACE(text);
        storage->DestroyChildren();
        Load(Game::Skewpoise1, text);
        ExpectSameBodies(Describe(Bodies()), plain);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelTextTest, HeaderAndMarkersAloneMakeNoBody) {
    // One marker is enough to make a text complete. The bare header "20 0 0" is reported as an
    // error instead.
    for (const char* text : {"20 0 0 1001 0 1000 1.5", "<level> 15 -5 2 1001 0 1000 1.5 ", "20 0 0 26"}) {
        SCOPED_TRACE(text);
        Load(Game::Skewpoise2, text);
        EXPECT_TRUE(Bodies().empty());
    }
    EXPECT_TRUE(log.Lines().empty());
}

// An outside text with thousands of bodies would run for minutes: past the bound the rest is left out,
// the bodies before it stay, and one line names the level.
TEST_F(LevelTextTest, BodiesPastTheBoundAreLeftOutWithOneLine) {
    std::string text = "20 0 0 1001 0";
    // Spreads the entries over a grid of 40 by 20 text positions: i = 45 gives x = 45 % 40 - 20 =
    // -15 and y = 45 / 40 % 20 - 10 = -9. The 200 extra entries are well formed, so only the bound
    // can leave them out.
    for (int i = 0; i < LevelLoader::kMaxBodies + 200; ++i)
        text += " 1 " + std::to_string(i % 40 - 20) + " " + std::to_string(i / 40 % 20 - 10) + " 0";
    text += " 1000 1.5";
    Load(Game::Skewpoise1, text);
    ASSERT_EQ(Bodies().size(), static_cast<size_t>(LevelLoader::kMaxBodies));
    EXPECT_EQ(Bodies().front()->iD, 1);
    // One line for the whole text, not one for each of the 200 bodies left out.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Skewpoise1 level index"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("more than " + std::to_string(LevelLoader::kMaxBodies) + " bodies"),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_TRUE(loader->Failed()) << "what was built is not the whole level";
}

// A printout that is refused builds nothing, and the loader says it is not the level it names.
TEST_F(LevelTextTest, ARefusedPrintoutBuildsNothingAndCountsAsFailed) {
    // A text of cloneBodyNormalized2 calls is taken whole or not at all. The second one opens with
    // a good call, yet the bad line after it means that body is not built either, whereas an entry
    // text keeps the bodies before its error.
    for (const char* printout : {"//\ncloneBodyNormalized2(20, 1e19, 0, 0, 0, 0, 0);\n",
                                 "//\ncloneBodyNormalized2(1, 0, 0, 0, 0, 0, 0);\nnot a call\n"}) {
        SCOPED_TRACE(printout);
        log.Clear();
        Load(Game::Skewpoise1, printout);
        EXPECT_TRUE(Bodies().empty());
        EXPECT_TRUE(loader->Failed());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // The counterpart that is accepted: the same kind of call with a coordinate in range builds
    // its body, so the refusals above are due to their contents.
    Load(Game::Skewpoise1, "//\ncloneBodyNormalized2(20, 0.5, 0, 0, 0, 0, 0);\n");
    EXPECT_EQ(Bodies().size(), 1u);
    EXPECT_FALSE(loader->Failed());
}

// A background box thousands of units tall took the loader's fuzzer 35 s to break into particles.
TEST_F(LevelTextTest, BodiesLargerThanAnyLevelAreLeftOutWithOneLine) {
    // In each text the oversized entry is followed by a plain body of id 1, which can be read only
    // if the loader has consumed exactly the numbers of the entry it left out.
    const struct {
        Game game;
        const char* text;
    } cases[] = {
        {Game::Skewpoise3, "20 0 0 1001 0 28 1 0 12.8 1 22111 0 1 1 0 0 0 1000 1.5"},
        {Game::Skewpoise1, "20 0 0 1001 0 96 -4.4 8 217872 111 0 1 0 0 0 1000 1.5"},
        {Game::Skewpoise1, "20 0 0 1001 0 20 1e6 0 0 0 1 0 0 0 1000 1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        // This local name hides the fixture's loader pointer; both lead to the same object until
        // the next Load replaces it.
        LevelLoader& loader = Load(c.game, c.text);
        ASSERT_EQ(Bodies().size(), 1u) << "the next entry is still read";
        EXPECT_EQ(Bodies()[0]->iD, 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("larger than 1000"), std::string::npos) << log.Lines()[0];
        // Empties the registry, so that the count of 1 also holds for the next text.
        loader.ClearLevel();
    }
}

TEST_F(LevelTextTest, TheDialectFollowsTheCurrentGame) {
    Load(Game::Skewpoise2, kSkewpoise2Level13);
    EXPECT_EQ(Bodies().size(), 5u);
    EXPECT_TRUE(log.Lines().empty());
    storage->DestroyChildren();

    // Read as the third game, the first coordinate stands where a count belongs.
    Load(Game::Skewpoise3, kSkewpoise2Level13, 12);
    EXPECT_TRUE(Bodies().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    // Tokens are counted from 0 and <level> is one of them: 15, -5 and 2 are 1 to 3, 1001 0 are 4
    // and 5, the id 54 is 6, and its first coordinate is 7. The message ends the parse before a
    // body is made.
    EXPECT_EQ(
        log.Lines()[0],
        "LevelLoader(): Skewpoise3 level index 12: \"-1.4666666666666666\" is not an integer at token 7");
    EXPECT_EQ(loader->m_entryForce, 0);
}

TEST_F(LevelTextTest, CountsAreWrittenOnlyWhereTheGrammarKeepsThem) {
    Load(Game::Skewpoise3,
         "<level> 15 -5 2 1001 0 27 4 20 0 0 28 5 0 0 10 10 0 96 6 0 0 10 10 0 82 7 0 0 10 10 0 1 "
         "83 8 0 0 10 10 0 20 9 20 0 0 0 1 3 0 0 0 77 2 20 0 0 0 1000 1.5");
    std::vector<std::pair<int, int>> counts;
    for (const b2Body* body : Bodies()) counts.emplace_back(body->iD, body->count);
    // The text gives each entry a different count, so a dropped one is easy to see: 27 and 28 were
    // written with 4 and 5 but record 1, while the others keep theirs. The count 2 belongs to 77,
    // which makes no body.
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{
                          {27, 1}, {28, 1}, {96, 6}, {82, 7}, {83, 8}, {20, 9}, {1, 3}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelTextTest, SpeedAndStateWordsSetTheForceOfTheirOwnEntryOnly) {
    struct Case {
        Game game;
        std::string entry;
        // The value passes through a float, hence 4.06f for the text's -4.059999999999936. A
        // number after SPEED is stored with its sign turned, so 2.5 becomes -2.5, but the bare
        // number that ends an 82 entry keeps its sign. ON and OFF do not change the force.
        double force;
    };
    const Case cases[] = {
        {Game::Skewpoise2,
         "88 2.6666666666666665 -1.3333333333333333 -510.19143805372767 SPEED -4.059999999999936 ON", 4.06f},
        {Game::Skewpoise2,
         "91 14.599999999999987 -8.732899944160772 -3.686660199935838 -0.005698667988375186 "
         "SPEED 0.4900000000000002",
         -0.49f},
        {Game::Skewpoise1, "87 0 0 0 SPEED 0 OFF", 0},
        {Game::Skewpoise1, "87 0 0 0 OFF", 0},
        {Game::Skewpoise1, "87 0 0 0", 0},
        {Game::Skewpoise1, "83 0 0 4 2 0 SPEED 2.5 OFF", -2.5},
        {Game::Skewpoise1, "84 0 0 4 2 0 ON", 0},
        {Game::Skewpoise3, "85 1 0 0 4 2 0 SPEED -3", 3},
        {Game::Skewpoise1, "82 0 0 4 2 0 1.5", 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        storage->DestroyChildren();
        // A hinge after every entry shows that the words were consumed and the force not carried over.
        const std::string next = c.game == Game::Skewpoise3 ? " 87 1 0 0 0" : " 87 0 0 0";
        // The third game's hinge needs a count after its id; without it the entry would be one
        // number short.
        Load(c.game, "20 0 0 " + c.entry + next);
        const std::vector<b2Body*> bodies = Bodies();
        // A word left unread would be taken for the next id and end the parse before the hinge is
        // built.
        ASSERT_EQ(bodies.size(), 2u);
        EXPECT_EQ(bodies[0]->force, c.force);
        EXPECT_EQ(bodies[1]->iD, 87);
        EXPECT_EQ(bodies[1]->force, 0);
        EXPECT_EQ(loader->m_entryForce, 0);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelTextTest, OptionalWordsAtTheVeryEndAreAbsent) {
    // The cart ends with the text, so looking for its optional words must cope with there being no
    // further token. That is not an error, unlike a SPEED without its number.
    Load(Game::Skewpoise1, "20 0 0 87 0 0 0 SPEED 2 83 0 0 4 2 0");
    const std::vector<b2Body*> bodies = Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]->force, -2);
    // The -2 belongs to the hinge before it and must not pass on to the cart.
    EXPECT_EQ(bodies[1]->force, 0);
    EXPECT_EQ(loader->m_entryForce, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelTextTest, ACartFollowedByOffIsTheSameCart) {
    Load(Game::Skewpoise1, "20 0 0 84 1 -2 4 2 0.3 SPEED 1");
    const std::vector<Placed> plain = Describe(Bodies());
    // A copy of the scale, as the cart it comes from is destroyed on the next line.
    const Vec3 plainScale = Bodies()[0]->Object().LocalScale();
    storage->DestroyChildren();
    Load(Game::Skewpoise1, "20 0 0 84 1 -2 4 2 0.3 SPEED 1 OFF");
    ExpectSameBodies(Describe(Bodies()), plain);
    EXPECT_EQ(Bodies()[0]->Object().LocalScale(), plainScale);
}

TEST_F(LevelTextTest, AGravityChangePieceIsTurnedHalfwayWhateverItsAngle) {
    Load(Game::Skewpoise1, "20 0 0 92 1 0 0 0 92 1 0 0 1.3 92 1 0 0 -7.25 92 1 0 0 3.14159");
    ASSERT_EQ(Bodies().size(), 4u);
    // The written angle is ignored: converted in the usual way, 1.3 would give about -74.5
    // degrees. The sign counts too, since the record holds -180 and not 180.
    for (const b2Body* body : Bodies()) EXPECT_NEAR(body->startAngle, -180, 1e-4);
}

TEST_F(LevelTextTest, TheSecondNameOfAShapeRecordsTheFirst) {
    Load(Game::Skewpoise1, "20 0 0 17 1 2 0.5");
    ASSERT_EQ(Bodies().size(), 1u);
    // The record takes over the template's number, so code that looks at iD cannot tell a 17 from
    // a 16.
    EXPECT_EQ(Bodies()[0]->iD, 16);
    EXPECT_EQ(Bodies()[0]->Object().Name(), TemplateName(16));
}

TEST_F(LevelTextTest, IdsWithoutABodyAreSteppedOver) {
    // 99 is unknown and says so; 77 and 78 are scale ids without a body and say nothing.
    Load(Game::Skewpoise3, "20 0 0 1 5 0 0 0 99 5 0 0 0 77 5 1 0 0 0 78 5 1 0 0 0 2 6 0 0 0");
    std::vector<std::pair<int, int>> counts;
    for (const b2Body* body : Bodies()) counts.emplace_back(body->iD, body->count);
    // The 2 at the end proves that the right number of values was skipped for each id without a
    // body: a count and three numbers for 99, and one number more for 77 and 78. One too many or
    // too few would misread what follows.
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{1, 5}, {2, 6}}));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"cloneBody(): UKNOWN ID 99!"});
}

TEST_F(LevelTextTest, BrokenTextsStopWithOneLineAndKeepWhatWasBuilt) {
    struct Case {
        Game game;
        std::string text;
        size_t bodiesKept;
        std::string problem;
    };
    // Texts are split at single blanks, so two blanks in a row yield an empty token; that is why
    // the header with two trailing blanks ends at token 6. A body is made only after its optional
    // words have been read, so the 87 with "SPEED fast" is not kept. The 28 takes no ON or OFF: it
    // is built, and ON is then refused as the next id.
    const Case cases[] = {
        {Game::Skewpoise1, "", 0, "a value is missing at token 1, the end of the text"},
        {Game::Skewpoise1, "<level>", 0, "a value is missing at token 1, the end of the text"},
        {Game::Skewpoise1, "<level> 15 -5", 0, "a value is missing at token 3, the end of the text"},
        {Game::Skewpoise1, "20 0 0", 0, "no entry before the end of the text at token 3"},
        {Game::Skewpoise2, "<level> 15 -5 2  ", 0, "no entry before the end of the text at token 6"},
        {Game::Skewpoise1, "20 0 0 1001 0 1 0 0", 0, "a value is missing at token 8, the end of the text"},
        {Game::Skewpoise1, "20 0 0 1 0 0 0 1001", 1, "a value is missing at token 8, the end of the text"},
        {Game::Skewpoise1, "20 0 0 2 0 0 0 83 0 0 4 2", 1,
         "a value is missing at token 12, the end of the text"},
        {Game::Skewpoise1, "20 0 0 2 0 0 0 1 0 0 0 SPEED", 1,
         "a value is missing at token 12, the end of the text"},
        {Game::Skewpoise3, "20 0 0 2 1 0 0 0 1", 1, "a value is missing at token 9, the end of the text"},
        {Game::Skewpoise1, "20 0 0 1 0 0 0 1 a 0 0", 1, "\"a\" is not a number at token 8"},
        {Game::Skewpoise1, "20 0 0 1 1e 0 0", 0, "\"1e\" is not a number at token 4"},
        {Game::Skewpoise1, "20 0 0 1 --1 0 0", 0, "\"--1\" is not a number at token 4"},
        {Game::Skewpoise1, "20 0 0 1 +1 0 0", 0, "\"+1\" is not a number at token 4"},
        {Game::Skewpoise1, "20 0 0 1 0 nan 0", 0, "\"nan\" is not a number at token 5"},
        {Game::Skewpoise1, "20 0 0 1 0 0 -inf", 0, "\"-inf\" is not a number at token 6"},
        {Game::Skewpoise1, "20 0 0 1 0 0 0.5x", 0, "\"0.5x\" is not a number at token 6"},
        {Game::Skewpoise1, "20 0 0 1 0 0 0,5", 0, "\"0,5\" is not a number at token 6"},
        {Game::Skewpoise1, "20 0 0 1 1e999 0 0", 0, "\"1e999\" is out of range at token 4"},
        {Game::Skewpoise1, "20 0 0 1 0 1e39 0", 0, "\"1e39\" is out of range at token 5"},
        {Game::Skewpoise1, "20 0 0 1 0 0 -1.5e6", 0, "\"-1.5e6\" is out of range at token 6"},
        {Game::Skewpoise1, "20 0 0 1 0 0 0 1.5 0 0 0", 1, "\"1.5\" is not an integer at token 7"},
        {Game::Skewpoise1, "20 0 0 1 0 0 0 99999999999 0 0 0", 1,
         "\"99999999999\" is out of range at token 7"},
        {Game::Skewpoise3, "20 0 0 1 1.0 0 0 0", 0, "\"1.0\" is not an integer at token 4"},
        {Game::Skewpoise1, "20 0 0 1 \n 0 0", 0, "\"\\n\" is not a number at token 4"},
        {Game::Skewpoise1, "20 0 0 1  0 0 0", 0, "\"\" is not a number at token 4"},
        {Game::Skewpoise1, "20 0 0 28 0 0 4 2 0 ON", 1, "\"ON\" is not an integer at token 9"},
        {Game::Skewpoise1, "20 0 0 87 0 0 0 SPEED fast", 0, "\"fast\" is not a number at token 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        storage->DestroyChildren();
        log.Clear();
        // A broken text is reported through the log, and the constructor must still return a
        // usable loader.
        EXPECT_NO_THROW(Load(c.game, c.text, 4));
        EXPECT_EQ(Bodies().size(), c.bodiesKept);
        // Exactly one line: parsing stops at the first problem and does not try to pick up again
        // at a later entry.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"LevelLoader(): " + std::string(GameName(c.game)) +
                                                        " level index 4: " + c.problem});
        // A parse that stops in the middle of an entry must not leave a force behind for a later
        // clone.
        EXPECT_EQ(loader->m_entryForce, 0);
    }
}

TEST_F(LevelTextTest, NumbersInEveryInvariantNotationReadAlike) {
    struct Case {
        std::string written, plain;
    };
    // A leading zero does not mean octal, so 010 is ten. The 1e-50 has to come out equal to 0,
    // because the comparison is exact. 1e6 is still accepted here as a coordinate and an angle,
    // while the table above has -1.5e6 refused as an angle.
    const Case cases[] = {
        {"1E1", "10"},
        {"1e+1", "10"},
        {"1.0e1", "10"},
        {"010", "10"},
        {"-0", "0"},
        {"1e6", "1000000"},
        {"1e-50", "0"},
        {"5.534461777756409e-15", "0.000000000000005534461777756409"},
        {"-1.7254351068899387e-8", "-0.000000017254351068899387"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        storage->DestroyChildren();
        // Both spellings stand in one text, each used for x, y and angle, so the two bodies go
        // through the same loader.
        Load(Game::Skewpoise1, "20 0 0 1 " + c.written + " " + c.written + " " + c.written + " 1 " + c.plain +
                                   " " + c.plain + " " + c.plain);
        const std::vector<Placed> bodies = Describe(Bodies());
        ASSERT_EQ(bodies.size(), 2u);
        ExpectSameBodies({bodies[0]}, {bodies[1]});
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelTextTest, WithoutALevelManagerTheFirstGameIsAssumed) {
    // The fixture's manager pointer dangles after this. Load writes through it, so the loader is
    // built directly below.
    scene.DestroyImmediate(manager->Object());
    ASSERT_FALSE(LevelManager::GetInstance());
    LevelLoader level("20 0 0 1 0 0 0");
    ASSERT_EQ(Bodies().size(), 1u);
    // The other two games would put this body at 0.6337, so the height alone tells which game was
    // assumed.
    EXPECT_NEAR(Bodies()[0]->startY, -0.0317, kFourPlaces);  // yoff +1.0
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelTextTest, ClearLevelRemovesEveryBodyAtOnce) {
    LevelLoader& level = Load(Game::Skewpoise1, kSkewpoise1Level7);
    ASSERT_FALSE(Bodies().empty());
    level.ClearLevel();
    // The children are gone as soon as the call returns; no frame has to run in between.
    EXPECT_EQ(storage->Object().ChildCount(), 0u);
}

}  // namespace
}  // namespace skew::test
