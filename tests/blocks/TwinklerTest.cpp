/*
 * Checks where a Twinkler puts its sparkles and how often it emits one, by drawing many samples
 * and comparing their spread with statistical bounds. The fixture seeds the random source and
 * quiets the particle system, so the particles counted come from explicit EmitParticle calls.
 * MakeTwinkler builds the object and empties the system, then Emitted makes the calls and reads
 * the positions back. The first test calls the static triangle sampler directly instead.
 */
#include <cmath>

#include "BlockTestFixture.h"
#include "blocks/Twinkler.h"
#include "platform/Random.h"
#include "platform/render/ParticleSystem.h"

namespace skew::test {
namespace {

class TwinklerTest : public BlockTest {
protected:
    TwinklerTest() {
        Random::Seed(7);
        particles.settings.playOnAwake = false;
        // With a rate above zero the system would add particles of its own to the ones a test
        // counts.
        particles.settings.emissionRate = 0;
        // Long enough that no particle expires before it is read, with a maximum above the largest
        // run of 10000 calls.
        particles.settings.startLifetime = {100, 100};
        particles.settings.maxParticles = 20000;
    }
    // A twinkler at `at` with corner objects at the given local places.
    Twinkler& MakeTwinkler(Vec2 at, const char* shape, std::vector<Vec2> corners) {
        GameObject& object = scene.CreateObject("twinkling");
        object.SetPosition(at);
        std::string names;
        for (size_t i = 0; i < corners.size(); ++i) {
            const std::string name = "Vertex " + std::to_string(i);
            scene.CreateObject(name, &object).SetLocalPosition(Vec3(corners[i]));
            names += (i ? ";" : "") + name;
        }
        auto& twinkler = object.AddComponent<Twinkler>();
        twinkler.ApplyTemplateFields(TemplateFields{{"shape", std::string(shape)}, {"vertices", names}});
        twinkler.OnCreate();
        Frames(1);  // first activation finds the particle system
        // Drops whatever that frame emitted, so a test counts from zero.
        particles.Clear();
        return twinkler;
    }
    // Returns every particle the system holds, so a second call without a Clear would list the
    // earlier ones again. The result can be shorter than `calls`, as some steps emit nothing.
    std::vector<Vec2> Emitted(Twinkler& twinkler, int calls) {
        for (int i = 0; i < calls; ++i) twinkler.EmitParticle();
        std::vector<Vec2> at;
        for (size_t i = 0; i < particles.ParticleCount(); ++i) at.push_back(particles.ParticlePosition(i));
        return at;
    }

    // Built before the constructor body runs, which already changes its settings.
    ParticleSystem& particles =
        scene.CreateObject("Particle System - Twinkles").AddComponent<ParticleSystem>();
};

// Barycentric coordinates of p in the triangle abc.
Vec3 Barycentric(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Solves p - a = u * v0 + v * v1 by Cramer's rule. The divisor d is twice the signed area, 6
    // for the triangle used below, and must not be zero. A negative weight puts p outside.
    const Vec2 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d = v0.x * v1.y - v1.x * v0.y;
    const float u = (v2.x * v1.y - v1.x * v2.y) / d, v = (v0.x * v2.y - v2.x * v0.y) / d;
    return {1 - u - v, u, v};
}

TEST_F(TwinklerTest, TrianglePointsLieInTheTriangleFiveInFrontAndSpreadEvenly) {
    const Vec3 a{1, 1, 2}, b{4, 1, 2}, c{1, 3, 2};
    Vec2 sum;
    int nearA = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 p = Twinkler::GetTwinklePositionInsideATriangle(a, b, c);
        EXPECT_FLOAT_EQ(p.z, -3);
        const Vec3 w = Barycentric(p.XY(), a.XY(), b.XY(), c.XY());
        ASSERT_GE(w.x, -1e-5f);
        ASSERT_GE(w.y, -1e-5f);
        ASSERT_GE(w.z, -1e-5f);
        sum = sum + p.XY();
        nearA += w.x > 0.5f;  // the corner quarter of the area at a
    }
    // The mean of an even spread is the centroid, here (2, 1.667).
    const Vec2 centroid = (a.XY() + b.XY() + c.XY()) / 3;
    EXPECT_NEAR(sum.x / kDraws, centroid.x, 0.05f);
    EXPECT_NEAR(sum.y / kDraws, centroid.y, 0.04f);
    EXPECT_NEAR(nearA / float(kDraws), 0.25f, 0.03f);
}

TEST_F(TwinklerTest, AboutNinetyNineStepsInAHundredEmit) {
    Twinkler& twinkler = MakeTwinkler({0, 5}, "Circle", {});
    const size_t emitted = Emitted(twinkler, 10000).size();
    // The expected count is 9900 with a standard deviation of about 10, so the bounds lie five
    // deviations away.
    EXPECT_GT(emitted, 9850u);
    EXPECT_LT(emitted, 9950u);
    EXPECT_LT(emitted, 10000u);
}

TEST_F(TwinklerTest, ACircleSparklesWithinItsRadiusDenserTowardsTheCentre) {
    Twinkler& twinkler = MakeTwinkler({2, 5}, "Circle", {});
    const std::vector<Vec2> at = Emitted(twinkler, 4000);
    int inner = 0;
    for (Vec2 p : at) {
        const float r = (p - Vec2{2, 5}).Length();
        ASSERT_LE(r, 0.35f + 1e-5f);
        inner += r < 0.175f;
    }
    // Uniform in the radius: half within half the radius (a quarter if it were even in area).
    EXPECT_NEAR(inner / float(at.size()), 0.5f, 0.04f);
}

TEST_F(TwinklerTest, ALongShapeOfTwoTrianglesSparklesOverItsWholeArea) {
    // Ordered so that the triangles 0-1-2 and 1-2-3 cover the rectangle.
    Twinkler& twinkler = MakeTwinkler({0, 8}, "Long", {{-2, -0.5f}, {2, -0.5f}, {-2, 0.5f}, {2, 0.5f}});
    const std::vector<Vec2> at = Emitted(twinkler, 4000);
    int cells[4][2] = {};
    for (Vec2 p : at) {
        const Vec2 local = p - Vec2{0, 8};
        ASSERT_LE(std::abs(local.x), 2 + 1e-4f);
        ASSERT_LE(std::abs(local.y), 0.5f + 1e-4f);
        // Columns are one unit wide: x = -0.5 gives 1.5 and so column 1. The min keeps x = 2,
        // which gives 4, in the last column.
        ++cells[std::min(3, int((local.x + 2) / 1))][local.y > 0];
    }
    // With the first triangle alone, the upper cells right of the middle would stay empty.
    for (auto& column : cells)
        for (int count : column) EXPECT_GT(count, 300);  // an eighth of the area: about 500 each
}

TEST_F(TwinklerTest, ATriangleWithAMissingVertexEmitsNothing) {
    Twinkler& twinkler = MakeTwinkler({0, 8}, "Triangle", {{0, 0}, {1, 0}});
    EXPECT_TRUE(Emitted(twinkler, 50).empty());
}

}  // namespace
}  // namespace skew::test
