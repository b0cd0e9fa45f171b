#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BlockTestFixture.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace skew::test {
namespace {

// A block with the shared explosion particles of the scene and a picture of its own: one world
// unit square (100 x 100 pixels), opaque unless told otherwise.
class BlockExplosionTest : public BlockTest {
protected:
    BlockExplosionTest() {
        ParticleSystem& system =
            scene.CreateObject("Particle System - Explosions").AddComponent<ParticleSystem>();
        system.settings.maxParticles = 100000;
        system.settings.playOnAwake = false;
        system.settings.emissionRate = 0;
        explosions = &system;
        SpriteOf(block).SetSprite(Sprite::FromTexture(texture));
        block.SetPosition({2, 1});
        Frames(1);
    }

    ParticleSystem* explosions = nullptr;
    std::shared_ptr<Texture> texture = Texture::Create(100, 100, {0.2f, 0.6f, 1, 1});
};

TEST_F(BlockExplosionTest, AnOpaqueUnitSquareBurstsIntoOneParticlePerPointOfA41By41Grid) {
    core.ExplodeSprite(SpriteOf(block), 0.025f);
    EXPECT_EQ(explosions->ParticleCount(), 41u * 41u);
    // The pieces fly out from the picture's centre, three times as fast as they are far from it.
    for (size_t i = 0; i < explosions->ParticleCount(); i += 97) {
        const Vec2 p = explosions->ParticlePosition(i), v = explosions->ParticleVelocity(i);
        EXPECT_NEAR(v.x / 3, p.x - 2, 0.0301f);
        EXPECT_NEAR(v.y / 3, p.y - 1, 0.0301f);
    }
}

TEST_F(BlockExplosionTest, TransparentPixelsAndTheGlassCrackStepEmitFewer) {
    // The left half is see-through: a tenth of alpha counts as nothing.
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 100; ++y) texture->SetPixelBytes(x, y, {255, 255, 255, 25});
    core.ExplodeSprite(SpriteOf(block), 0.025f);
    EXPECT_EQ(explosions->ParticleCount(), 21u * 41u);  // x = 0 .. 0.5 of the square
    explosions->Clear();
    core.ExplodeSprite(SpriteOf(block), 0.1f);
    EXPECT_EQ(explosions->ParticleCount(), 6u * 11u);
}

TEST_F(BlockExplosionTest, ATurnedAndStretchedPictureStillBurstsOverItsOwnPixels) {
    block.SetRotation(90);
    block.SetLocalScale({2, 1, 1});  // 2 wide along its own x, which now points up
    core.ExplodeSprite(SpriteOf(block), 0.025f);
    EXPECT_EQ(explosions->ParticleCount(), 41u * 81u);
}

struct TexelCase {
    const char* name;
    Vec3 world;  // relative to the picture's centre
    Vec2 texel;
};

void PrintTo(const TexelCase& c, std::ostream* out) { *out << c.name; }

class TextureSpaceCoordTest : public BlockExplosionTest, public ::testing::WithParamInterface<TexelCase> {};

// A sprite cut from the middle of a bigger sheet: rectangle (20, 10) 100 x 100 with its pivot at
// the centre.
TEST_P(TextureSpaceCoordTest, WorldPointsMapIntoTheSpritesRectangleOrNowhere) {
    SpriteOf(block).SetSprite(Sprite::Create(Texture::Create(200, 150), {20, 10, 100, 100}));
    const TexelCase& c = GetParam();
    const Vec2 texel = Block::TextureSpaceCoord(SpriteOf(block), Vec3{2, 1, 0} + c.world);
    EXPECT_NEAR(texel.x, c.texel.x, 1e-3f);
    EXPECT_NEAR(texel.y, c.texel.y, 1e-3f);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    TextureSpaceCoord, TextureSpaceCoordTest,
    ::testing::Values(TexelCase{"Centre", {0, 0}, {70, 60}},
                      TexelCase{"LowerLeftCorner", {-0.5f, -0.5f}, {20, 10}},
                      TexelCase{"UpperRightCorner", {0.5f, 0.5f}, {120, 110}},
                      TexelCase{"JustLeftOfTheRectangle", {-0.501f, 0}, {-1, -1}},
                      TexelCase{"JustAboveTheRectangle", {0, 0.501f}, {-1, -1}},
                      TexelCase{"NotANumber", {kNaN, 0}, {-1, -1}},
                      TexelCase{"Infinite", {0, std::numeric_limits<float>::infinity()}, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The far edge of the rectangle maps to the texel just past the last pixel: the pixel read
// must be the last one of the sprite, not the first of its neighbour on the sheet.
TEST_F(BlockExplosionTest, TheFarEdgeOfASpriteReadsItsOwnLastPixels) {
    auto sheet = Texture::Create(101, 101, {1, 1, 1, 0});
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) sheet->SetPixel(i, j, {1, 0, 0, 1});
    SpriteOf(block).SetSprite(Sprite::Create(sheet, {0, 0, 100, 100}));
    core.ExplodeSprite(SpriteOf(block), 0.025f);
    EXPECT_EQ(explosions->ParticleCount(), 41u * 41u);
}

TEST_F(BlockExplosionTest, AFlippedPictureBurstsAsItIsDrawn) {
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 100; ++y) texture->SetPixelBytes(x, y, {0, 0, 0, 0});
    SpriteOf(block).SetFlipX(true);  // the opaque half now shows on the left
    core.ExplodeSprite(SpriteOf(block), 0.025f);
    ASSERT_EQ(explosions->ParticleCount(), 21u * 41u);
    for (size_t i = 0; i < explosions->ParticleCount(); ++i)
        ASSERT_LE(explosions->ParticlePosition(i).x, 2.031f);
}

TEST_F(BlockExplosionTest, ABoxThatIsNotFiniteBurstsIntoNothing) {
    block.SetLocalScale({std::numeric_limits<float>::infinity(), 1, 1});
    core.ExplodeSprite(SpriteOf(block), 0.025f);
    block.SetLocalScale({1, 1, 1});
    core.ExplodeSprite(SpriteOf(block), std::numeric_limits<float>::quiet_NaN());
    core.ExplodeSprite(SpriteOf(block), 0);
    EXPECT_EQ(explosions->ParticleCount(), 0u);
}

// A cart bursts with its wheels' pictures and its upright part; a low cart has no upright part.
TEST_F(BlockExplosionTest, ACartBurstsWithItsWheelsAndItsUprightPart) {
    core.m_isCart = true;
    auto small = Sprite::FromTexture(Texture::Create(20, 20, {0.3f, 0.3f, 0.3f, 1}));  // 0.2 across: 9 x 9
    for (const char* name : {"Wheel - Left", "Wheel - Right"}) {
        GameObject& wheel = scene.CreateObject(name, &block);
        scene.CreateObject("Wheel Picture", &wheel).AddComponent<SpriteRenderer>().SetSprite(small);
    }
    GameObject& up = scene.CreateObject("New Sprite - Up", &block);
    up.AddComponent<SpriteRenderer>().SetSprite(small);
    core.Vanish(false, true, false);
    EXPECT_EQ(explosions->ParticleCount(), 41u * 41u + 3 * 9u * 9u);
}

TEST_F(BlockExplosionTest, ALowCartBurstsItsBodyAndWheelsOnly) {
    core.m_isCart = true;
    auto small = Sprite::FromTexture(Texture::Create(20, 20, {0.3f, 0.3f, 0.3f, 1}));
    for (const char* name : {"Wheel - Left", "Wheel - Right"}) {
        GameObject& wheel = scene.CreateObject(name, &block);
        scene.CreateObject("Wheel Picture", &wheel).AddComponent<SpriteRenderer>().SetSprite(small);
    }
    core.Vanish(false, true, false);
    EXPECT_EQ(explosions->ParticleCount(), 41u * 41u + 2 * 9u * 9u);
}

TEST_F(BlockExplosionTest, APictureSmallerThanAGridStepStillTestsItsCorner) {
    SpriteOf(block).SetSprite(Sprite::FromTexture(Texture::Create(2, 2, {1, 1, 1, 1})));  // 0.02 across
    core.ExplodeSprite(SpriteOf(block), 0.025f);
    EXPECT_EQ(explosions->ParticleCount(), 1u);
}

// A glass block torn down to its mesh, or whose picture has gone, cracks without a burst.
TEST_F(BlockExplosionTest, CrackingWithoutAPictureBurstsNothing) {
    scene.DestroyImmediate(*block.FindChild("New Sprite"));
    core.CrackGlass();
    EXPECT_EQ(explosions->ParticleCount(), 0u);
}

// A mesh-drawn block: a unit square mesh with the four corner points at its corners (1 to 4
// counter-clockwise from the lower left). At the origin, where the grid's coordinates are the
// same in x and y, so that its diagonal lies exactly on the diagonal of the square.
class BlockMeshExplosionTest : public BlockExplosionTest {
protected:
    BlockMeshExplosionTest() {
        block.SetPosition({0, 0});
        scene.DestroyImmediate(*block.FindChild("New Sprite"));
        auto mesh = Mesh::Create();
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
        mesh->SetTriangles({0, 2, 1, 2, 3, 1});
        mesh->SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        block.AddComponent<MeshFilter>().SetMesh(mesh);
        auto material = Material::Create("Wood");
        material->mainTexture = Texture::Create(4, 4, {0.6f, 0.4f, 0.2f, 1});
        block.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        const Vec3 corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i)
            scene.CreateObject("Corner Point - " + std::to_string(i + 1), &block)
                .SetLocalPosition(corners[i]);
    }
};

// Of the 41 x 41 grid, the border lies on the triangles' edges, and so does the diagonal from
// corner 1 to corner 3: neither emits.
TEST_F(BlockMeshExplosionTest, ABoxEmitsInsideItsTwoTrianglesButNotOnTheirEdges) {
    block.GetComponent<b2Body>()->iD = 96;
    core.ExplodeMesh();
    EXPECT_EQ(explosions->ParticleCount(), 39u * 39u - 39u);
}

TEST_F(BlockMeshExplosionTest, WoodAndIceBallsEmitWithinTheirRadius) {
    for (const int id : {95, 97}) {
        auto* record = block.GetComponent<b2Body>();
        record->iD = id;
        record->radius = 0.41;  // 16.4 grid steps: no grid point lies near the rim
        explosions->Clear();
        core.ExplodeMesh();
        int expected = 0;
        for (int i = -20; i <= 20; ++i)
            for (int j = -20; j <= 20; ++j) expected += i * i + j * j <= 16.4 * 16.4;
        EXPECT_EQ(explosions->ParticleCount(), static_cast<size_t>(expected)) << id;
    }
}

TEST_F(BlockMeshExplosionTest, AVanishingBlockWithoutSpriteBurstsItsMesh) {
    block.GetComponent<b2Body>()->iD = 96;
    Frames(1);
    core.Vanish(false, true, false);
    EXPECT_EQ(explosions->ParticleCount(), 39u * 39u - 39u);
}

struct TriangleCase {
    const char* name;
    Vec2 point;
    bool inside;
};

void PrintTo(const TriangleCase& c, std::ostream* out) { *out << c.name; }

class PointInTriangleTest : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(PointInTriangleTest, OnlyPointsStrictlyInsideCountInEitherWinding) {
    const TriangleCase& c = GetParam();
    EXPECT_EQ(Block::IsPointInsideTriangle(c.point.x, c.point.y, 0, 0, 1, 0, 0, 1), c.inside);
    EXPECT_EQ(Block::IsPointInsideTriangle(c.point.x, c.point.y, 0, 0, 0, 1, 1, 0), c.inside);
}

INSTANTIATE_TEST_SUITE_P(PointInTriangle, PointInTriangleTest,
                         ::testing::Values(TriangleCase{"Inside", {0.25f, 0.25f}, true},
                                           TriangleCase{"OnAnEdge", {0.5f, 0}, false},
                                           TriangleCase{"OnTheSlantedEdge", {0.5f, 0.5f}, false},
                                           TriangleCase{"OnACorner", {0, 0}, false},
                                           TriangleCase{"Outside", {0.75f, 0.75f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PolygonCase {
    const char* name;
    Vec2 point;
    bool inside;
};

void PrintTo(const PolygonCase& c, std::ostream* out) { *out << c.name; }

class ContainsPointTest : public ::testing::TestWithParam<PolygonCase> {};

// An L: the unit square at the origin with the square above its left half... as one outline.
TEST_P(ContainsPointTest, EvenOddRuleOnAConcaveOutline) {
    const std::vector<Vec2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_EQ(Block::ContainsPoint(l, GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(ContainsPoint, ContainsPointTest,
                         ::testing::Values(PolygonCase{"InTheFoot", {1.5f, 0.5f}, true},
                                           PolygonCase{"InTheUpright", {0.5f, 1.5f}, true},
                                           PolygonCase{"InTheNotch", {1.5f, 1.5f}, false},
                                           PolygonCase{"LeftOfIt", {-0.5f, 0.5f}, false},
                                           PolygonCase{"AboveIt", {0.5f, 2.5f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlockContainsPoint, AnOutlineWithoutPointsContainsNothing) {
    EXPECT_FALSE(Block::ContainsPoint({}, {0, 0}));
}

}  // namespace
}  // namespace skew::test
