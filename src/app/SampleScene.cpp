/*
 * Builds a small scene by hand that exercises the drawing features side by side: sprites, a
 * material flash, a tiled mesh, nested transforms, particles and the UI. BuildSampleScene runs one
 * helper for each part, and every texture used is made in code, so no image files are read. The
 * parts stand on their own except for the button, which needs the particle system that AddBurst
 * returns.
 */
#include "app/SampleScene.h"

#include "platform/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace skew {
namespace {

// The second argument is pixels per world unit: for a side of 1.6 units, 16 / 1.6 gives 10, so the
// 16 pixels span exactly the size asked for.
std::shared_ptr<Sprite> SolidSquare(Color color, float worldSize) {
    constexpr int kPixels = 16;
    return Sprite::FromTexture(Texture::Create(kPixels, kPixels, color), kPixels / worldSize);
}

// Four coloured quarters with a dark rim, so each repeat of the tile is easy to tell apart.
std::shared_ptr<Texture> TileTexture() {
    constexpr int kPixels = 16;
    auto texture = Texture::Create(kPixels, kPixels);
    const Color quarters[2][2] = {{{0.95f, 0.55f, 0.1f, 1}, {0.2f, 0.6f, 0.95f, 1}},
                                  {{0.3f, 0.8f, 0.35f, 1}, {0.95f, 0.9f, 0.3f, 1}}};
    for (int y = 0; y < kPixels; ++y) {
        for (int x = 0; x < kPixels; ++x) {
            // The rim is one pixel wide on each side; where two repeats meet, the rims make a dark
            // line two pixels wide.
            const bool rim = x == 0 || y == 0 || x == kPixels - 1 || y == kPixels - 1;
            // The index x * 2 / kPixels is 0 for pixels 0 to 7 and 1 for 8 to 15, and the same
            // holds for y, so each quarter is 8 by 8 pixels less its rim.
            texture->SetPixel(x, y,
                              rim ? Color{0.1f, 0.1f, 0.15f, 1} : quarters[y * 2 / kPixels][x * 2 / kPixels]);
        }
    }
    // Nearest filtering keeps the rim and quarter edges hard when the tile is enlarged; linear
    // filtering would blend them.
    texture->SetFilter(TextureFilter::Nearest);
    return texture;
}

void AddBackground(Scene& scene) {
    auto& renderer = scene.CreateObject("Background").AddComponent<SpriteRenderer>();
    renderer.SetSprite(SolidSquare({0.12f, 0.14f, 0.2f, 1}, 40));
    // The low order puts the backdrop behind the other sprites, which use higher ones or leave the
    // default.
    renderer.SetSortingOrder(-100);
}

void AddFlashPair(Scene& scene) {
    GameObject& plain = scene.CreateObject("Red Sprite");
    plain.SetPosition({-4.5f, 2.5f, 0});
    plain.AddComponent<SpriteRenderer>().SetSprite(SolidSquare({1, 0, 0, 1}, 1.6f));

    // Same colour and size as the plain square, so the flash value set on the material is the only
    // visible difference between the two.
    GameObject& flashed = scene.CreateObject("Flashed Red Sprite");
    flashed.SetPosition({-2.5f, 2.5f, 0});
    auto& renderer = flashed.AddComponent<SpriteRenderer>();
    renderer.SetSprite(SolidSquare({1, 0, 0, 1}, 1.6f));
    renderer.MaterialInstance().SetFloat(Material::kFlashWhite, 1);
}

void AddTiledMesh(Scene& scene) {
    // 3 x 3 units showing the tile two and a half times each way.
    auto mesh = Mesh::Create();
    mesh->SetVertices({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    // Coordinates past 1 repeat the tile: 2.5 repeats over 3 units make each tile 1.2 units wide,
    // with half a tile left at the right and top edges.
    mesh->SetUv({{0, 0}, {2.5f, 0}, {2.5f, 2.5f}, {0, 2.5f}});
    // Two triangles share the diagonal from corner 0 to corner 2, and both run counter-clockwise.
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    mesh->RecalculateNormals();

    GameObject& object = scene.CreateObject("Tiled Mesh");
    object.SetPosition({1, 1, 0});
    object.AddComponent<MeshFilter>().SetMesh(mesh);
    object.AddComponent<MeshRenderer>().MaterialInstance().mainTexture = TileTexture();
}

void AddTiltedShapes(Scene& scene) {
    // A parent turned and scaled, to show children follow the hierarchy.
    GameObject& parent = scene.CreateObject("Tilted Shapes");
    parent.SetPosition({-3.5f, -1.5f, 0});
    parent.SetLocalRotation(20);
    parent.SetLocalScale({1.2f, 1.2f, 1});
    auto& base = parent.AddComponent<SpriteRenderer>();
    base.SetSprite(SolidSquare({0.25f, 0.7f, 0.4f, 1}, 2));
    GameObject& child = scene.CreateObject("Tilted Child", &parent);
    // The offset is in the parent's space: the scale of 1.2 turns 0.8 into 0.96 units along each
    // of the parent's tilted axes, and the child's side of 1 into 1.2.
    child.SetLocalPosition({0.8f, 0.8f, 0});
    auto& top = child.AddComponent<SpriteRenderer>();
    top.SetSprite(SolidSquare({0.95f, 0.85f, 0.2f, 0.8f}, 1));
    // Parent and child overlap, so the child needs the higher order to be drawn on top; its alpha
    // of 0.8 lets the parent show through.
    top.SetSortingOrder(1);
}

ParticleSystem& AddBurst(Scene& scene) {
    GameObject& object = scene.CreateObject("Particle Burst");
    object.SetPosition({2.5f, -2.5f, 0});
    auto& particles = object.AddComponent<ParticleSystem>();
    ParticleSettings& s = particles.settings;
    s.looping = true;
    s.duration = 1.5f;
    // With no steady emission, the particles come from the burst of 80 in each loop and from the
    // button. The longest lifetime, 1.4 s, is shorter than the 1.5 s loop, so one burst is gone
    // before the next.
    s.emissionRate = 0;
    s.bursts = {{0, 80}};
    // Leaves room for a burst of 80 and five button presses of 60 at once, 380 in all.
    s.maxParticles = 400;
    s.startLifetime = {0.8f, 1.4f};
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.15f, 0.35f};
    s.startColor = {1, 0.9f, 0.4f, 1};
    s.gravityModifier = 0.25f;
    s.shapeRadius = 0.2f;
    s.sizeOverLifetime = Curve::Linear(1, 0.3f);
    // Alpha runs down to 0, so particles fade out rather than vanish at the end of their life.
    s.colorOverLifetime = Gradient::Linear({1, 1, 1, 1}, {1, 0.3f, 0.1f, 0});
    particles.SetSortingOrder(5);
    particles.Play();
    return particles;
}

using widgets::Element;

// A title and a button that lets out an extra burst, drawn over the world by the UI.
void AddInterface(Scene& scene, ParticleSystem& burst) {
    GameObject& canvas = scene.CreateObject("Sample UI");
    canvas.AddComponent<Canvas>();

    auto& title =
        Element(scene, "Title", canvas, {0.5f, 1}, {0, -40}, {700, 60}).Object().AddComponent<Text>();
    title.SetText("Drawing sample");
    title.SetFontSize(40);

    GameObject& button = Element(scene, "Burst Button", canvas, {0.5f, 0}, {0, 60}, {220, 70}).Object();
    button.AddComponent<Image>().SetColor({0.2f, 0.45f, 0.8f, 1});
    // The listener outlives this function, so it captures a Ref by value, not the reference
    // parameter, and tests it on each click; an empty Ref makes the click do nothing.
    Ref<ParticleSystem> target(&burst);
    button.AddComponent<Button>().onClick.AddListener([target] {
        if (target) target->Emit(60);
    });
    auto& label =
        Element(scene, "Label", button, {0.5f, 0.5f}, {}, {220, 70}).Object().AddComponent<Text>();
    label.SetText("Burst");
    label.SetFontSize(30);
}

}  // namespace

void BuildSampleScene(Scene& scene) {
    AddBackground(scene);
    AddFlashPair(scene);
    AddTiledMesh(scene);
    AddTiltedShapes(scene);
    // AddBurst runs first, as the argument of the outer call, so the particle system exists before
    // the button is tied to it.
    AddInterface(scene, AddBurst(scene));
}

}  // namespace skew
