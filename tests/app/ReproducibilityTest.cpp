/*
 * Drops a pile of boxes and balls from a seed, runs it for 240 frames and compares the final poses
 * as raw bits, so equal seeds must agree exactly and different seeds must not.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/Application.h"
#include "platform/Engine.h"

namespace skew {
namespace {

// A pile of shapes dropped at seeded random places, run headless; returns every pose bit for bit.
std::vector<uint32_t> RunPile(uint32_t seed) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    // The generator is shared by the whole process, so it is seeded before the first draw;
    // otherwise the second run would continue the first one's sequence.
    Random::Seed(seed);
    ObjectTemplate floor{.name = "Floor"};
    floor.With("RigidBody", {{"bodyType", std::string("static")}}).With("BoxCollider", {{"size", Vec2{20, 1}}});
    scene.Instantiate(floor, {0, -4}, 0);
    ObjectTemplate box{.name = "Box"};
    box.With("RigidBody").With("BoxCollider", {{"size", Vec2{0.5f, 0.5f}}});
    ObjectTemplate ball{.name = "Ball"};
    ball.With("RigidBody").With("CircleCollider", {{"radius", 0.3f}});
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 30; ++i) {
        // Braces fix the order of the draws: x first, then y.
        const Vec3 at{Random::Range(-3.0f, 3.0f), Random::Range(-2.0f, 4.0f)};
        bodies.push_back(&scene.Instantiate(Random::Range(0, 2) ? box : ball, at, Random::Range(0.0f, 360.0f)));
    }
    for (int frame = 0; frame < 240; ++frame) engine.RunFrame(Application::kHeadlessFrame);
    std::vector<uint32_t> bits;
    for (GameObject* body : bodies) {
        for (float value : {body->Position().x, body->Position().y, body->Rotation()}) {
            uint32_t word;
            // Compared as floats, 0.0 and -0.0 would pass as equal.
            std::memcpy(&word, &value, sizeof word);
            bits.push_back(word);
        }
    }
    return bits;
}

TEST(ReproducibilityTest, SameSeedSameWorldBitForBit) {
    const auto first = RunPile(11);
    EXPECT_EQ(first, RunPile(11));
    EXPECT_NE(first, RunPile(12));
}

}  // namespace
}  // namespace skew
