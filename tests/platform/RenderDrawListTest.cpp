/*
 * Checks how a DrawList turns rectangles, quads and triangles into sorted batches for a
 * rasteriser. Most tests follow the same cycle: Begin with a target size, add geometry with a
 * texture and a sorting key, call Finish, then read the batches, vertices and indices. The fixture
 * has already called Begin with a 100 by 80 target, and tests that need several lists in a row
 * call it again to start empty. The last test goes through a whole engine frame instead and reads
 * the draw call count from a headless backend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

constexpr Rect kWhole{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

class RenderDrawListTest : public ::testing::Test {
protected:
    void SetUp() override { list.Begin(100, 80); }

    // The area covered by a batch's triangles, in pixels; every index must stay in the batch.
    static float Area(const DrawList& list, const DrawBatch& batch) {
        // Sums half the cross product of two edges for each triangle. The absolute value makes the
        // winding irrelevant, and overlapping triangles count twice.
        float area = 0;
        const auto v = list.BatchVertices(batch);
        const int* idx = batch.indices;
        for (uint32_t i = 0; i < batch.indexCount; i += 3) {
            for (uint32_t k = i; k < i + 3; ++k) {
                EXPECT_GE(idx[k], 0);
                EXPECT_LT(idx[k], static_cast<int>(v.size()));
                // The expectations above record a failure but do not stop, so this return prevents
                // the out-of-range read. No real area is negative, so -1 fails the caller's
                // comparison as well.
                if (idx[k] < 0 || idx[k] >= static_cast<int>(v.size())) return -1;
            }
            const DrawVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }

    DrawList list;
    Texture a{4, 4}, b{4, 4};
};

TEST_F(RenderDrawListTest, OneDrawCallPerRunOfTheSameTextureInSortOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<const Texture*, int>> quads;  // texture and sorting order, in the order added
        size_t drawCalls;
    };
    const Case cases[] = {
        {"one texture", {{&a, 0}, {&a, 0}, {&a, 7}, {&a, -3}}, 1},
        {"two textures, orders grouping them", {{&a, 0}, {&b, 1}, {&a, 0}, {&b, 1}}, 2},
        {"two textures interleaved by order", {{&a, 0}, {&a, 2}, {&b, 1}, {&b, 3}}, 4},
        {"untextured between textured", {{&a, 0}, {nullptr, 1}, {&a, 2}}, 3},
        {"nothing", {}, 0},
    };
    // Sorting comes before merging. Orders 0, 1, 0, 1 on a, b, a, b become a, a, b, b and give 2
    // calls, while a0, a2, b1, b3 become a, b, a, b and give 4. A null texture forms a run of its
    // own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.Begin(100, 80);
        for (auto [texture, order] : c.quads)
            list.AddRect(texture, {0, order}, {0, 0, 10, 10}, kWhole, kWhite);
        list.Finish();
        EXPECT_EQ(c.drawCalls, list.DrawCallCount());
        size_t indices = 0;
        for (const DrawBatch& batch : list.Batches()) indices += batch.indexCount;
        // Each rectangle is two triangles, so 6 indices, and merging may lose none: four
        // rectangles in one batch still need 24.
        EXPECT_EQ(c.quads.size() * 6, indices);
    }
}

TEST_F(RenderDrawListTest, BatchesFollowLayerThenOrderThenAddition) {
    // Five separate textures keep the rectangles from merging, so the batch list shows the drawing
    // order directly. The rectangles are empty, and an empty one must still get its batch.
    Texture t[5] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
    // Added out of order; expected drawing order: t[0] .. t[4].
    list.AddRect(&t[3], {DrawList::kOverlayLayer, -5}, {}, kWhole, kWhite);
    list.AddRect(&t[1], {0, 4}, {}, kWhole, kWhite);
    list.AddRect(&t[2], {1, -9}, {}, kWhole, kWhite);
    list.AddRect(&t[0], {0, 4}, {}, kWhole, kWhite);  // same key as t[1], added later...
    list.AddRect(&t[4], {DrawList::kOverlayLayer, 0}, {}, kWhole, kWhite);
    list.Finish();
    ASSERT_EQ(5u, list.Batches().size());
    const Texture* expected[5] = {&t[1], &t[0], &t[2], &t[3], &t[4]};  // ...so drawn after it
    for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], list.Batches()[i].texture) << i;
}

TEST_F(RenderDrawListTest, PositionsAndTextureCoordinatesAreTurnedForTheRasteriser) {
    // The rectangle covers x 10 to 40 and y 20 to 60 from the bottom. Flipped in a target 80 high,
    // its lower edge lands at 80 - 20 = 60 and its upper edge at 80 - 60 = 20. The texture's v is
    // flipped too, as 1 - v.
    list.AddRect(&a, {}, {10, 20, 30, 40}, {0, 0, 1, 0.5f}, {1, 0.5f, 0, 1});
    list.Finish();
    const auto v = list.Vertices();
    ASSERT_EQ(4u, v.size());
    // The bottom-left corner on screen is 20 up from the bottom of an 80 high target.
    EXPECT_FLOAT_EQ(10, v[0].x);
    EXPECT_FLOAT_EQ(60, v[0].y);
    EXPECT_FLOAT_EQ(1, v[0].v);  // the texture's bottom row is the rasteriser's last
    EXPECT_FLOAT_EQ(40, v[2].x);
    EXPECT_FLOAT_EQ(20, v[2].y);
    EXPECT_FLOAT_EQ(0.5f, v[2].v);
    EXPECT_EQ(255, v[0].r);
    // 0.5 * 255 is 127.5, which is rounded to the nearest value; cutting it off would give 127.
    EXPECT_EQ(128, v[0].g);
    EXPECT_EQ(0, v[0].b);
}

TEST_F(RenderDrawListTest, RepeatedTextureIsCutIntoPiecesWithinOneRepeat) {
    // uv 0..2.5 by 0..1.5: 3 x 2 cells, the outer ones partly covered.
    list.AddRect(&a, {}, {0, 0, 50, 30}, {0, 0, 2.5f, 1.5f}, kWhite);
    list.Finish();
    ASSERT_EQ(1u, list.DrawCallCount());
    // The pieces must add up to the full 1500 square pixels, so a missing or doubled cell shows
    // here.
    EXPECT_NEAR(50 * 30, Area(list, list.Batches()[0]), 0.01);
    for (const DrawVertex& v : list.Vertices()) {
        // SDL refuses a batch with any coordinate outside 0..1, however slightly.
        EXPECT_GE(v.u, 0);
        EXPECT_LE(v.u, 1);
        EXPECT_GE(v.v, 0);
        EXPECT_LE(v.v, 1);
        // Position and texture coordinate still agree, 20 pixels a repeat across; on a cut
        // both 0 and 1 are right.
        const float u = v.x / 20;
        const float apart = std::abs(u - std::floor(u) - v.u);
        EXPECT_TRUE(apart < 1e-3f || std::abs(apart - 1) < 1e-3f) << v.x << " " << v.u;
    }
}

TEST_F(RenderDrawListTest, CoordinatesWithinOneRepeatAreShiftedNotCut) {
    // The range 3 to 4 by -2 to -1 is exactly one repeat, so taking off whole numbers is enough.
    // The far edge has to stay 1: wrapped by itself it would become 0 and collapse the picture.
    list.AddRect(&a, {}, {0, 0, 10, 10}, {3, -2, 1, 1}, kWhite);
    list.Finish();
    ASSERT_EQ(4u, list.Vertices().size());
    EXPECT_FLOAT_EQ(0, list.Vertices()[0].u);
    EXPECT_FLOAT_EQ(1, list.Vertices()[2].u);
}

TEST_F(RenderDrawListTest, FlashAddsAWhitePassRightAfterItsGeometry) {
    list.AddRect(&a, {0, 0}, {0, 0, 10, 10}, kWhole, {1, 0, 0, 0.5f}, 0.25f);
    // Same texture and key but no flash. It cannot join the first rectangle's batch, because the
    // white pass must be drawn between them, hence three calls.
    list.AddRect(&a, {0, 0}, {0, 0, 10, 10}, kWhole, {1, 0, 0, 0.5f});
    list.Finish();
    ASSERT_EQ(3u, list.DrawCallCount());
    EXPECT_EQ(BlendMode::Alpha, list.Batches()[0].blend);
    EXPECT_EQ(BlendMode::FlashWhite, list.Batches()[1].blend);
    EXPECT_EQ(BlendMode::Alpha, list.Batches()[2].blend);
    // Base colour scaled by 1 - flash, white added at alpha * flash: a lerp towards white.
    const DrawVertex& base = list.BatchVertices(list.Batches()[0])[0];
    const DrawVertex& white = list.BatchVertices(list.Batches()[1])[0];
    // Red is 1 * 0.75 * 255 = 191.25, so 191. The white pass has alpha 0.5 * 0.25 * 255 = 31.875,
    // so 32.
    EXPECT_EQ(191, base.r);
    EXPECT_EQ(128, base.a);
    EXPECT_EQ(255, white.g);
    EXPECT_EQ(32, white.a);
}

TEST_F(RenderDrawListTest, MalformedTrianglesAreLoggedAndSkipped) {
    const Vec2 points[3] = {{0, 0}, {1, 0}, {0, 1}};
    const Color colour[1] = {kWhite};
    struct Case {
        const char* what;
        std::vector<uint32_t> indices;
        size_t uvCount;
    };
    const Case cases[] = {
        {"index past the vertices", {0, 1, 3}, 3},
        {"indices not in threes", {0, 1}, 3},
        {"uvs not one per vertex", {0, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the single line expected below belongs to that case
        // alone.
        LogCapture log;
        log.SetQuiet(true);
        list.Begin(10, 10);
        list.AddTriangles(&a, {}, points, std::span<const Vec2>(points, c.uvCount), colour, c.indices);
        list.Finish();
        EXPECT_EQ(0u, list.DrawCallCount());
        EXPECT_EQ(1u, log.Lines().size());
    }
}

// Quad indices made ahead for a burst change nothing drawn, and the frame that draws the
// burst makes none.
TEST_F(RenderDrawListTest, AListPreparedForABurstDrawsItAsAnyListAndWithoutMakingIndices) {
    DrawList prepared;
    // The burst below has 300 quads, so these sizes stand for no preparation, too little room and
    // more than enough.
    for (size_t room : {size_t{0}, size_t{40}, size_t{5000}}) {
        SCOPED_TRACE(room);
        prepared.Begin(100, 80);
        list.Begin(100, 80);
        for (DrawList* l : {&prepared, &list}) l->AddRect(&a, {0, 1}, {1, 2, 10, 10}, kWhole, kWhite);
        // Called in mid-frame, after a rectangle was added, to show that preparing disturbs
        // nothing already in the list.
        prepared.PrepareQuads(room);
        for (DrawList* l : {&prepared, &list}) {
            std::span<DrawVertex> quads = l->AddQuads(&b, {0, 2}, 300, BlendMode::Additive);
            // The list hands out the vertices for the caller to fill. Both lists get the same
            // values in every vertex, which the byte comparison below relies on.
            for (size_t i = 0; i < quads.size(); ++i)
                quads[i] = {float(i % 97), float(i % 61), 255, 255, 255, 255, 0, 0};
            static constexpr uint32_t kTriangle[] = {0, 1, 2};
            const Vec2 corners[] = {{0, 0}, {5, 0}, {0, 5}};
            l->AddTriangles(&a, {0, 0}, corners, {}, std::span(&kWhite, 1), kTriangle);
            l->Finish();
        }
        EXPECT_EQ(list.Indices(), prepared.Indices());
        ASSERT_EQ(list.Vertices().size(), prepared.Vertices().size());
        EXPECT_EQ(0, std::memcmp(list.Vertices().data(), prepared.Vertices().data(),
                                 list.Vertices().size_bytes()));
        EXPECT_EQ(list.DrawCallCount(), prepared.DrawCallCount());
    }

    // A larger burst within the room made reads the same indices: none were made for it.
    const int* before = prepared.Batches()[1].indices;
    prepared.Begin(100, 80);
    std::span<DrawVertex> burst = prepared.AddQuads(&b, {0, 2}, 4000, BlendMode::Additive);
    std::fill(burst.begin(), burst.end(), DrawVertex{1, 1, 255, 255, 255, 255, 0, 0});
    prepared.Finish();
    ASSERT_EQ(1u, prepared.DrawCallCount());
    // The burst is now first in the list instead of following other geometry. Its indices count
    // from the start of its own batch, so the same stored ones still fit.
    EXPECT_EQ(before, prepared.Batches()[0].indices);
    EXPECT_EQ(4000u * 6, prepared.Batches()[0].indexCount);
}

TEST(RenderBatchingTest, ManySpritesOfOneTextureAndAParticleSystemAreTwoDrawCalls) {
    Engine engine;
    auto owned = std::make_unique<HeadlessBackend>();
    // Taken before ownership moves to the engine, and good for as long as the engine keeps the
    // backend.
    HeadlessBackend& backend = *owned;
    engine.AddSystem(std::move(owned));
    Scene& scene = engine.LoadEmptyScene();
    auto sprite = Sprite::FromTexture(Texture::Create(8, 8, kWhite));
    for (int i = 0; i < 50; ++i) {
        GameObject& object = scene.CreateObject("shape");
        object.SetPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 0});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetSortingOrder(i % 3);  // orders mix, but one texture stays one run
    }
    auto& particles = scene.CreateObject("sparks").AddComponent<ParticleSystem>();
    // Above the sprites' orders 0 to 2, so the particles come after the whole sprite run and do
    // not split it.
    particles.SetSortingOrder(10);
    // All 200 particles are due at time 0, so the single frame below is enough to emit and draw
    // them.
    particles.settings.bursts = {{0, 200}};
    particles.Play();
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(200u, particles.ParticleCount());
    EXPECT_EQ(2u, backend.LastFrameDrawCalls());
}

}  // namespace
}  // namespace skew
