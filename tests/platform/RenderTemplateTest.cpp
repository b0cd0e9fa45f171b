/*
 * Builds objects from an ObjectTemplate and checks that named fields reach the drawing components,
 * then checks how a mesh with inconsistent data is handled while frames run. Component types are
 * registered before a template is instantiated, because templates refer to them by name. The first
 * test reads the components directly and draws nothing; the second registers a HeadlessBackend
 * with the engine, so that RunFrame draws and the draw calls can be counted.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponentTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

class RenderTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponentTypes();
        Screen::SetSize(64, 64);
        scene = &engine.LoadEmptyScene();
    }
    void TearDown() override { Screen::SetSize(1024, 768); }

    Engine engine;
    // Owned by the engine and loaded anew for each test.
    Scene* scene = nullptr;
};

TEST_F(RenderTemplateTest, TemplatesBuildDrawingComponentsFromTheirFields) {
    auto texture = Texture::Create(4, 4, {0, 0, 1, 1});
    auto material = Material::Create("Flash");
    material->SetFloat(Material::kFlashWhite, 1);
    auto mesh = Mesh::Create();
    mesh->SetVertices({{-1, -1}, {1, -1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2});

    ObjectTemplate shape;
    shape.name = "shape";
    // The sprite field is given a texture, not a sprite: the component must end up with a sprite
    // that shows this texture. Assets are passed as pointers to the Asset base type.
    shape.With("SpriteRenderer", {{"sprite", std::shared_ptr<Asset>(texture)},
                                  {"color", Color{1, 0, 0, 1}},
                                  {"flipX", true},
                                  {"sortingLayer", std::string("Shapes")},
                                  {"sortingOrder", 3},
                                  {"material", std::shared_ptr<Asset>(material)}});
    shape.Child(ObjectTemplate{.name = "outline"}
                    .With("MeshFilter", {{"mesh", std::shared_ptr<Asset>(mesh)}})
                    .With("MeshRenderer", {{"sortingOrder", -2}}));
    shape.Child(ObjectTemplate{.name = "sparks"}.With(
        "ParticleSystem", {{"lifetime", Vec2{0.5f, 2}},
                           {"size", 0.25f},
                           {"burstCount", 12},
                           {"looping", true},
                           {"sizeOverLifetime", std::vector<Vec2>{{0, 1}, {1, 3}}},
                           {"playOnAwake", false}}));

    GameObject& copy = scene->Instantiate(shape, {1, 2, 0}, 0);
    auto* sprite = copy.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->GetSprite());
    EXPECT_EQ(texture, sprite->GetSprite()->GetTexture());
    EXPECT_EQ((Color{1, 0, 0, 1}), sprite->GetColor());
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ("Shapes", sprite->SortingLayerName());
    EXPECT_EQ(3, sprite->SortingOrder());
    // The renderer has no flash field of its own here; the 1 comes from the template's material.
    EXPECT_EQ(1.0f, sprite->FlashAmount());

    GameObject* outline = copy.FindChild("outline");
    ASSERT_TRUE(outline && outline->GetComponent<MeshFilter>() && outline->GetComponent<MeshRenderer>());
    EXPECT_EQ(mesh, outline->GetComponent<MeshFilter>()->GetMesh());
    EXPECT_EQ(-2, outline->GetComponent<MeshRenderer>()->SortingOrder());

    auto* particles = copy.FindChild("sparks")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(particles);
    // The Vec2 given for lifetime is read as a range, x the minimum and y the maximum, while size
    // is a single number.
    EXPECT_EQ(0.5f, particles->settings.startLifetime.min);
    EXPECT_EQ(2.0f, particles->settings.startLifetime.max);
    EXPECT_EQ(0.25f, particles->settings.startSize.max);
    // The curve's points are (time, value) pairs, so its end at time 1 gives 3.
    EXPECT_EQ(3.0f, particles->settings.sizeOverLifetime.Evaluate(1));
    EXPECT_TRUE(particles->settings.looping);
    EXPECT_FALSE(particles->IsPlaying());
    particles->Play();
    // The burst comes out on the first step after Play. At 0.01 seconds none of the 12 particles
    // can have expired, as the shortest lifetime is 0.5.
    particles->Simulate(0.01f);
    EXPECT_EQ(12u, particles->ParticleCount());
}

TEST_F(RenderTemplateTest, MismatchedMeshIsReportedOnceAndNotDrawn) {
    LogCapture log;
    log.SetQuiet(true);
    auto mesh = Mesh::Create();
    mesh->SetVertices({{0, 0}, {1, 0}, {0, 1}});
    mesh->SetTriangles({0, 1, 2});
    mesh->SetUv({{0, 0}});  // one uv for three vertices
    GameObject& object = scene->CreateObject("broken");
    object.AddComponent<MeshFilter>().SetMesh(mesh);
    object.AddComponent<MeshRenderer>();
    engine.AddSystem(std::make_unique<HeadlessBackend>());
    // Several frames with the same bad mesh, so that a message written once per frame would show
    // as three lines instead of one.
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0f / 60);
    EXPECT_EQ(0u, engine.GetSystem<HeadlessBackend>()->LastFrameDrawCalls());
    EXPECT_EQ(1u, log.Lines().size());

    // Once the uv count matches the vertices the same mesh must be drawn again: the earlier report
    // must not shut it out for good.
    mesh->SetUv({{0, 0}, {1, 0}, {0, 1}});
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(1u, engine.GetSystem<HeadlessBackend>()->LastFrameDrawCalls());
}

}  // namespace
}  // namespace skew
