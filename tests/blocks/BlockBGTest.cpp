/*
 * Checks how background blocks turn from scaled template objects into meshes of their true size,
 * with matching colliders, outlines, texture coordinates and corner points, and how their drop
 * shadows live beside them. Each test builds blocks by hand, writes the measures into the b2Body
 * record, and then runs a frame, in which the block components do their setup. The measures must
 * therefore be in the record before that first frame; a later change needs Retexture. Shadows end
 * up under a common root, so their lifetime is checked apart from the block's own children.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "blocks/Block.h"
#include "blocks/BlockBG.h"
#include "blocks/BlockComponentTypes.h"
#include "blocks/DropShadow.h"
#include "level/b2Body.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace skew::test {
namespace {

// Background blocks as their templates make them, scaled as body creation leaves them.
class BlockBGTest : public ::testing::Test {
protected:
    // The depth offset is static and outlives a test, so it goes back to 0 here; otherwise the
    // cycle test would depend on which tests ran before it.
    BlockBGTest() {
        RegisterBlockComponentTypes();
        BlockBG::s_depthOffset = 0;
    }

    // Builds the object with the children and components the block code looks for, body and
    // renderers first, Block and BlockBG last. The measures in the record are left to the caller,
    // who must set them before running a frame. A ball gets a circle collider and no corner
    // points.
    GameObject& MakeBackground(int id, Vec2 at, bool ball) {
        GameObject& block = scene.CreateObject("background", &registry);
        block.SetPosition(at);
        auto& record = block.AddComponent<b2Body>();
        record.iD = id;
        block.AddComponent<RigidBody>().SetBodyType(BodyType::Static);
        if (ball) block.AddComponent<CircleCollider>().SetRadius(1);
        else block.AddComponent<BoxCollider>();
        block.AddComponent<MeshFilter>();
        block.AddComponent<MeshRenderer>();
        scene.CreateObject("New Sprite", &block).AddComponent<SpriteRenderer>();
        scene.CreateObject("Outlines", &block).AddComponent<MeshFilter>();
        GameObject& shadow = scene.CreateObject("New Sprite - Drop Shadow", &block);
        shadow.AddComponent<SpriteRenderer>();
        shadow.AddComponent<DropShadow>();
        for (int i = 1; i <= 4 && !ball; ++i) scene.CreateObject("Corner Point - " + std::to_string(i), &block);
        block.AddComponent<Block>();
        block.AddComponent<BlockBG>().m_materialDropShadow = shadowMaterial;
        return block;
    }
    static const Mesh& MeshOf(const GameObject& object) { return *object.GetComponent<MeshFilter>()->GetMesh(); }

    Engine engine;
    // Members are initialised in the order of their declaration: the scene needs the engine, and
    // the objects below need the scene, so this order must stay.
    Scene& scene = engine.LoadEmptyScene();
    GameObject& registry = scene.CreateObject("Block Storage");
    GameObject& shadowRoot = scene.CreateObject("Drop Shadow Root");
    std::shared_ptr<Material> shadowMaterial = Material::Create("shadow");
};

TEST_F(BlockBGTest, BallBecomesADiscOfItsRadiusAtScaleOne) {
    GameObject& ball = MakeBackground(27, {1, 2}, true);
    // The collider's template radius of 1 under a scale of 0.5 is a ball of radius 0.5. Setup
    // moves that size into the collider and mesh and puts the scale back to 1, so the size in the
    // world stays the same.
    ball.GetComponent<b2Body>()->radius = 0.5;
    ball.SetLocalScale({0.5f, 0.5f, 1});
    engine.RunFrame(1.0f / 60);

    EXPECT_EQ(ball.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(ball.GetComponent<CircleCollider>()->Radius(), 0.5f);
    const Mesh& disc = MeshOf(ball);
    // Vertex 0 is the centre and 256 rim vertices follow, with one triangle for each rim step.
    // Vertex 1 lies at angle 0, so vertex 65 is 64 of 256 steps further on, a quarter turn.
    ASSERT_EQ(disc.Vertices().size(), 257u);
    ASSERT_EQ(disc.Triangles().size(), 256u * 3);
    EXPECT_FLOAT_EQ(disc.Vertices()[1].x, 0.5f);
    EXPECT_NEAR(disc.Vertices()[65].y, 0.5f, 1e-6);  // a quarter turn round the rim
    EXPECT_FLOAT_EQ(disc.Uv()[1].x, 1 + 0.05f) << "texture coordinates: world x 0.1";
    const Mesh& outline = MeshOf(*ball.FindChild("Outlines"));
    // The outline reaches 0.04 beyond the shape: 0.5 + 0.04.
    EXPECT_FLOAT_EQ(outline.Vertices()[1].x, 0.54f);
    EXPECT_FLOAT_EQ(outline.Vertices()[0].x, 0) << "the centre stays";
    EXPECT_FALSE(ball.FindChild("New Sprite")) << "the sprite gives way to the mesh";
}

TEST_F(BlockBGTest, BoxGetsItsMeasuresTexturePlaceAndCorners) {
    GameObject& box = MakeBackground(28, {3, -1}, false);
    auto& record = *box.GetComponent<b2Body>();
    record.width = 2;
    record.height = 1;
    box.SetLocalScale({2, 1, 1});
    engine.RunFrame(1.0f / 60);

    EXPECT_EQ(box.LocalScale().x, 1);
    EXPECT_EQ(box.GetComponent<BoxCollider>()->Size(), (Vec2{2, 1}));
    const Mesh& mesh = MeshOf(box);
    ASSERT_EQ(mesh.Uv().size(), 4u);
    // A texture coordinate is the block's position plus a tenth of the vertex's local place. The
    // lower left vertex (-1, -0.5) of a block at (3, -1) gets (3 - 0.1, -1 - 0.05), so the texture
    // runs on according to where a block lies.
    EXPECT_NEAR(mesh.Uv()[0].x, 2.9f, 1e-6);
    EXPECT_NEAR(mesh.Uv()[0].y, -1.05f, 1e-6);
    EXPECT_NEAR(mesh.Uv()[3].x, 3.1f, 1e-6);
    EXPECT_NEAR(mesh.Uv()[3].y, -0.95f, 1e-6);
    // The corner points go round the box counter-clockwise from the lower left, unlike the mesh
    // vertices, whose number 3 is the upper right.
    const Vec3 expected[] = {{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 corner = box.FindChild("Corner Point - " + std::to_string(i + 1))->LocalPosition();
        EXPECT_FLOAT_EQ(corner.x, expected[i].x);
        EXPECT_FLOAT_EQ(corner.y, expected[i].y);
    }
    EXPECT_FLOAT_EQ(MeshOf(*box.FindChild("Outlines")).Vertices()[3].x, 1.04f);
}

TEST_F(BlockBGTest, DropShadowMovesOutFollowsAndLeavesWithTheBlock) {
    GameObject& box = MakeBackground(28, {0, 0}, false);
    box.GetComponent<b2Body>()->width = 1;
    box.GetComponent<b2Body>()->height = 1;
    engine.RunFrame(1.0f / 60);

    GameObject* shadow = box.GetComponent<BlockBG>()->m_dropShadow.Get();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->Parent(), &shadowRoot);
    EXPECT_FALSE(shadow->GetComponent<SpriteRenderer>());
    ASSERT_TRUE(shadow->GetComponent<MeshRenderer>());
    EXPECT_EQ(shadow->GetComponent<MeshRenderer>()->SharedMaterial(), shadowMaterial);
    box.SetPosition({2, 1, 0});
    engine.RunFrame(1.0f / 60);
    // The shadow keeps an offset of -0.1 on both axes, so a block at (2, 1) has it at (1.9, 0.9).
    EXPECT_FLOAT_EQ(shadow->Position().x, 1.9f);
    EXPECT_FLOAT_EQ(shadow->Position().y, 0.9f);

    // The shadow is about to be destroyed, and the plain pointer would then dangle; a Ref turns
    // false instead.
    Ref<GameObject> shadowRef = shadow;
    box.GetComponent<Block>()->Vanish(false, false, false);
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(shadowRef) << "a vanished block takes its shadow with it";

    // A block cleared with its level does not vanish, yet its shadow goes too.
    GameObject& cleared = MakeBackground(28, {0, 0}, false);
    engine.RunFrame(1.0f / 60);
    Ref<GameObject> clearedShadow = cleared.GetComponent<BlockBG>()->m_dropShadow;
    ASSERT_TRUE(clearedShadow);
    scene.DestroyImmediate(cleared);
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(clearedShadow);
    EXPECT_EQ(shadowRoot.ChildCount(), 0u);
}

// Edit mode resizes a block and builds it again: its shadow, already under the root, is the one
// brought up to date; no second shadow appears and none is left at the old size.
TEST_F(BlockBGTest, ABlockBuiltAgainAfterAResizeReshapesItsOneShadow) {
    GameObject& box = MakeBackground(28, {1, 1}, false);
    auto& record = *box.GetComponent<b2Body>();
    record.width = 1;
    record.height = 1;
    engine.RunFrame(1.0f / 60);
    auto& background = *box.GetComponent<BlockBG>();
    Ref<GameObject> shadow = background.m_dropShadow;
    ASSERT_TRUE(shadow);

    record.width = 3;
    record.height = 0.5;
    // The new shapes are checked without running another frame, so Retexture has to do its work
    // within the call.
    background.Retexture();
    EXPECT_EQ(background.m_dropShadow.Get(), shadow.Get());
    EXPECT_EQ(shadowRoot.ChildCount(), 1u);
    EXPECT_EQ(shadow->Parent(), &shadowRoot);
    EXPECT_EQ(box.GetComponent<BoxCollider>()->Size(), (Vec2{3, 0.5f}));
    EXPECT_FLOAT_EQ(MeshOf(box).Vertices()[3].x, 1.5f);
    EXPECT_FLOAT_EQ(MeshOf(*box.FindChild("Outlines")).Vertices()[3].x, 1.54f);
    // The shadow has the outline's measures, not the block's: 3 / 2 + 0.04 = 1.54 across and 0.5 /
    // 2 + 0.04 = 0.29 up.
    EXPECT_FLOAT_EQ(MeshOf(*shadow).Vertices()[3].x, 1.54f);
    EXPECT_FLOAT_EQ(MeshOf(*shadow).Vertices()[3].y, 0.29f);
    EXPECT_FLOAT_EQ(box.FindChild("Corner Point - 3")->LocalPosition().x, 1.5f);
    EXPECT_EQ(shadow->GetComponent<MeshRenderer>()->SharedMaterial(), shadowMaterial);

    box.SetPosition({-2, 0, box.Position().z});
    engine.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(shadow->Position().x, -2.1f);  // still following its block
}

TEST_F(BlockBGTest, DepthOffsetRunsInACycleOfAboutAHundredBlocks) {
    for (int i = 0; i < 100; ++i) MakeBackground(28, {0, 0}, false);
    engine.RunFrame(1.0f / 60);
    // A hundred blocks bring the offset to 0.01, which is 0.0001 for each; the tolerance of one
    // step absorbs the rounding of the repeated additions.
    EXPECT_NEAR(BlockBG::s_depthOffset, 0.01f, 1e-4);
    MakeBackground(28, {0, 0}, false);
    MakeBackground(28, {0, 0}, false);
    engine.RunFrame(1.0f / 60);
    // Counting on without a restart would have given about 0.0102 after these two blocks.
    EXPECT_LT(BlockBG::s_depthOffset, 0.0002f) << "started again from 0";
}

}  // namespace
}  // namespace skew::test
