/*
 * Draws small scenes through HeadlessBackend and checks the colours of single pixels against
 * values worked out by hand. A test puts objects into the fixture's scene, calls CaptureFrame,
 * then reads world points back through PixelAt, which takes them through the camera to a pixel of
 * the captured frame. Edits to a renderer, mesh or texture need another capture before they can be
 * read. Screen size and camera position are static state shared with other tests, so the fixture
 * sets both beforehand and restores the size afterwards.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/SampleScene.h"
#include "helpers/ScratchDir.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace skew {
namespace {

// Within a few levels of eight bits: the rasteriser rounds, the expectations do not.
::testing::AssertionResult Near(Color expected, Color actual, float tolerance = 4.0f / 255) {
    // Compared channel by channel, so one channel out of range fails the whole colour. The result
    // is an AssertionResult rather than a bool so that EXPECT_TRUE prints both colours, yet it can
    // still be negated and added up as 0 or 1, as the particle count does.
    const bool near =
        std::abs(expected.r - actual.r) <= tolerance && std::abs(expected.g - actual.g) <= tolerance &&
        std::abs(expected.b - actual.b) <= tolerance && std::abs(expected.a - actual.a) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a
           << ") got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ")";
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
// Also what an uncovered part of an empty scene's frame reads as, alpha included.
constexpr Color kBlack{0, 0, 0, 1};

// A small screen keeps the software rasteriser quick: 128 pixels high is 12.5 pixels a unit.
class RenderPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(128, 128);
        Camera::SetPosition({0, 0});
        scene = &engine.LoadEmptyScene();
    }
    void TearDown() override { Screen::SetSize(1024, 768); }

    // A solid square of `size` world units.
    SpriteRenderer& AddSquare(const std::string& name, Color color, Vec2 position, float size = 2) {
        GameObject& object = scene->CreateObject(name);
        object.SetPosition({position, 0});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        // The second argument is texels per world unit: 8 texels at 8 / 2 = 4 a unit make the
        // default square 2 units wide, reaching 1 unit to either side of its position.
        renderer.SetSprite(Sprite::FromTexture(Texture::Create(8, 8, color), 8 / size));
        return renderer;
    }

    Color PixelAt(Vec2 world) {
        // The cast drops the fraction: at 12.5 pixels a unit, x = 0.3 lies 3.75 pixels right of
        // the middle, 67.75, and reads column 67. Points tested should therefore stay a pixel or
        // more away from an edge.
        const Vec2 p = Camera::WorldToScreen(world);
        return backend.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Engine engine;
    HeadlessBackend backend;
    // Belongs to the engine. A test that loads another scene must store the new pointer here,
    // since AddSquare creates its objects through it.
    Scene* scene = nullptr;
};

TEST_F(RenderPictureTest, SortingLayerThenOrderThenCreationDecidesWhatIsOnTop) {
    // Listed from back to front, which is what the cases below rely on.
    SortingLayers::SetOrder({"Back", "Default", "Front"});
    struct Case {
        const char* what;
        const char* firstLayer;  // nullptr: never set
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        Color top;  // the first is red, the second blue
    };
    // Layer is compared first, then order, then creation. With Front at -10 against Default at 10
    // the layers already differ, so the orders are not looked at and red stays on top.
    const Case cases[] = {
        {"equal keys: the later one", "Default", 0, "Default", 0, kBlue},
        {"higher order wins over creation", "Default", 5, "Default", 1, kRed},
        {"higher order on the later one", "Default", -1, "Default", 3, kBlue},
        {"front layer wins over order", "Front", -10, "Default", 10, kRed},
        {"back layer loses to order 0", "Default", 0, "Back", 99, kRed},
        {"an unset layer is Default, in front of Back", nullptr, 0, "Back", 99, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so that squares from the case before cannot cover the points
        // read.
        scene = &engine.LoadEmptyScene();
        auto& first = AddSquare("first", kRed, {0, 0});
        if (c.firstLayer) first.SetSortingLayerName(c.firstLayer);
        first.SetSortingOrder(c.firstOrder);
        auto& second = AddSquare("second", kBlue, {0.5f, 0});
        second.SetSortingLayerName(c.secondLayer);
        second.SetSortingOrder(c.secondOrder);
        backend.CaptureFrame();
        // The first square spans x from -1 to 1 and the second from -0.5 to 1.5, so 0.3 lies where
        // they overlap and shows whichever was drawn last.
        EXPECT_TRUE(Near(c.top, PixelAt({0.3f, 0})));
        EXPECT_TRUE(Near(kRed, PixelAt({-0.8f, 0})));  // only the first covers this
        EXPECT_TRUE(Near(kBlue, PixelAt({1.3f, 0})));  // only the second
        EXPECT_TRUE(Near(kBlack, PixelAt({3, 3})));    // neither
    }
}

TEST_F(RenderPictureTest, MeshesTakePartInTheSameOrdering) {
    auto& sprite = AddSquare("sprite", kRed, {0, 0});
    sprite.SetSortingOrder(2);
    GameObject& object = scene->CreateObject("mesh");
    auto mesh = Mesh::Create();
    // The same 2 x 2 area as the sprite, so at the origin one hides the other completely and the
    // colour tells which came last.
    mesh->SetVertices({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    object.AddComponent<MeshFilter>().SetMesh(mesh);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.MaterialInstance().color = kGreen;

    // The sprite stays at order 2 while the mesh goes from 1 to 3. The mesh was created second
    // both times, so the first capture also shows that order outweighs creation for a mesh.
    renderer.SetSortingOrder(1);
    backend.CaptureFrame();
    EXPECT_TRUE(Near(kRed, PixelAt({0, 0})));
    renderer.SetSortingOrder(3);
    backend.CaptureFrame();
    EXPECT_TRUE(Near(kGreen, PixelAt({0, 0})));
}

TEST_F(RenderPictureTest, FlashWhiteMovesTheColourTowardsWhiteKeepingAlpha) {
    struct Case {
        Color sprite;
        float flash;
        Color expected;  // over the black background
    };
    // Each colour channel moves by flash times its distance to 1, and alpha blending follows. In
    // the last case green goes from 0.4 to 0.4 + 0.25 * 0.6 = 0.55, and blue from 0.8 to 0.85.
    const Case cases[] = {
        {kRed, 0, kRed},
        {kRed, 1, kWhite},
        {kRed, 0.5f, {1, 0.5f, 0.5f, 1}},
        {{0, 0, 1, 0.5f}, 1, {0.5f, 0.5f, 0.5f, 1}},  // half-transparent white over black
        {{0, 0.4f, 0.8f, 1}, 0.25f, {0.25f, 0.55f, 0.85f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flash);
        scene = &engine.LoadEmptyScene();
        auto& renderer = AddSquare("flashed", c.sprite, {0, 0});
        renderer.MaterialInstance().SetFloat(Material::kFlashWhite, c.flash);
        // Same colour without the flash, far enough away not to overlap: it shows that the flash
        // stays with its own renderer. Its expected value is the colour times alpha over black, so
        // the half-transparent blue reads (0, 0, 0.5).
        AddSquare("plain", c.sprite, {3, 0});
        backend.CaptureFrame();
        EXPECT_TRUE(Near(c.expected, PixelAt({0, 0})));
        EXPECT_TRUE(Near({c.sprite.r * c.sprite.a, c.sprite.g * c.sprite.a, c.sprite.b * c.sprite.a, 1},
                         PixelAt({3, 0})));
    }
}

TEST_F(RenderPictureTest, FlashOnOneRendererLeavesOthersSharingItsMaterialAlone) {
    auto shared = Material::Create();
    auto& flashed = AddSquare("flashed", kRed, {-2, 0});
    auto& other = AddSquare("other", kRed, {2, 0});
    flashed.SetSharedMaterial(shared);
    other.SetSharedMaterial(shared);
    // Asked for after the shared material is set, so the flash has to land in a copy belonging to
    // this renderer. Written to the shared material instead, it would turn the other square white
    // too.
    flashed.MaterialInstance().SetFloat(Material::kFlashWhite, 1);
    backend.CaptureFrame();
    EXPECT_TRUE(Near(kWhite, PixelAt({-2, 0})));
    EXPECT_TRUE(Near(kRed, PixelAt({2, 0})));
}

TEST_F(RenderPictureTest, MeshUvPastOneRepeatsTheTexture) {
    // 2 x 2 texels: red, blue along the bottom; green, yellow along the top.
    auto texture = Texture::Create(2, 2);
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kBlue);
    texture->SetPixel(0, 1, kGreen);
    texture->SetPixel(1, 1, kYellow);
    // Nearest keeps a texel one flat colour up to its edge. Smoothing would mix in the neighbours,
    // as the pixels read seldom fall exactly on a texel's centre.
    texture->SetFilter(TextureFilter::Nearest);

    // A 5 x 5 unit square whose uv runs 0..2.5 both ways: one texel per unit.
    GameObject& object = scene->CreateObject("tiles");
    auto mesh = Mesh::Create();
    mesh->SetVertices({{0, 0}, {5, 0}, {5, 5}, {0, 5}});
    mesh->SetUv({{0, 0}, {2.5f, 0}, {2.5f, 2.5f}, {0, 2.5f}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    object.SetPosition({-2.5f, -2.5f, 0});
    object.AddComponent<MeshFilter>().SetMesh(mesh);
    object.AddComponent<MeshRenderer>().MaterialInstance().mainTexture = texture;
    backend.CaptureFrame();

    const Color bottomRow[2] = {kRed, kBlue}, topRow[2] = {kGreen, kYellow};
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(::testing::Message() << "texel column " << column << ", row " << row);
            // Texels alternate with a period of two in both directions. Column 3, row 2 is an odd
            // column in an even row, so it expects blue, read at world (1, 0).
            const Color expected = (row % 2 == 0 ? bottomRow : topRow)[column % 2];
            EXPECT_TRUE(Near(expected, PixelAt({-2.5f + column + 0.5f, -2.5f + row + 0.5f})));
        }
    }

    // Shown once across, the texture no longer repeats: the second unit is still red.
    mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The mesh is edited in place after being drawn, so this capture must pick up the new uv. A
    // texel is now 2.5 units wide: x = -1 lies 1.5 units into the square, still red, where the
    // repeating version had blue.
    backend.CaptureFrame();
    EXPECT_TRUE(Near(kRed, PixelAt({-1, -2})));
    EXPECT_TRUE(Near(kYellow, PixelAt({2, 2})));
}

TEST_F(RenderPictureTest, SpriteRectPivotAndFlipPlaceThePixels) {
    // Left half red, right half blue; the sprite shows it 4 units wide with the pivot on its
    // left edge.
    auto texture = Texture::Create(4, 2, kRed);
    for (int y = 0; y < 2; ++y) texture->SetPixel(2, y, kBlue), texture->SetPixel(3, y, kBlue);
    GameObject& object = scene->CreateObject("sprite");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    // One texel a unit with the pivot halfway up the left edge: the sprite covers x from 0 to 4
    // and y from -1 to 1, with the colours meeting at x = 2.
    renderer.SetSprite(Sprite::Create(texture, {0, 0, 4, 2}, {0, 0.5f}, 1));
    backend.CaptureFrame();
    EXPECT_TRUE(Near(kRed, PixelAt({0.5f, 0})));
    EXPECT_TRUE(Near(kBlue, PixelAt({3.5f, 0})));
    EXPECT_TRUE(Near(kBlack, PixelAt({-0.5f, 0})));

    renderer.SetFlipX(true);  // mirrored about the pivot: now to the left, blue outermost
    backend.CaptureFrame();
    EXPECT_TRUE(Near(kRed, PixelAt({-0.5f, 0})));
    EXPECT_TRUE(Near(kBlue, PixelAt({-3.5f, 0})));
    EXPECT_TRUE(Near(kBlack, PixelAt({0.5f, 0})));

    // A positive angle turns counter-clockwise, so the point (-3.5, 0) of the flipped sprite moves
    // to (0, -3.5). The flip is applied before the turn.
    object.SetLocalRotation(90);  // turned a quarter: the flipped sprite now points down
    backend.CaptureFrame();
    EXPECT_TRUE(Near(kBlue, PixelAt({0, -3.5f})));
    EXPECT_TRUE(Near(kRed, PixelAt({0, -0.5f})));
}

TEST_F(RenderPictureTest, EditedPixelsShowInTheNextFrame) {
    auto& renderer = AddSquare("edited", kRed, {0, 0});
    // This first capture matters: it has the backend draw the red pixels once, so a copy kept from
    // it would show up as red after the fill.
    backend.CaptureFrame();
    EXPECT_TRUE(Near(kRed, PixelAt({0, 0})));
    renderer.GetSprite()->GetTexture()->Fill(kGreen);
    backend.CaptureFrame();
    EXPECT_TRUE(Near(kGreen, PixelAt({0, 0})));
}

TEST_F(RenderPictureTest, ScreenshotIsAPngOfTheFrame) {
    AddSquare("square", kRed, {0, 0});
    test::ScratchDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    // No CaptureFrame comes before this, so SaveScreenshot has to draw the scene itself.
    ASSERT_TRUE(backend.SaveScreenshot(path));
    auto loaded = Texture::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(128, loaded->Width());
    EXPECT_EQ(128, loaded->Height());
    // The square is 25 pixels wide around the middle of the image, so (64, 64) is well inside it
    // and (2, 2) well outside.
    EXPECT_TRUE(Near(kRed, loaded->GetPixel(64, 64)));
    EXPECT_TRUE(Near(kBlack, loaded->GetPixel(2, 2)));

    // Created only now, so that it counts just the lines of the failing save: a folder that does
    // not exist must give false and exactly one message.
    LogCapture log;
    log.SetQuiet(true);
    EXPECT_FALSE(backend.SaveScreenshot((dir.Path() / "missing" / "shot.png").string()));
    EXPECT_EQ(1u, log.Lines().size());
}

TEST_F(RenderPictureTest, SampleSceneShowsItsPieces) {
    Screen::SetSize(320, 240);
    engine.AddSystem(std::make_unique<HeadlessBackend>());  // advances the particles
    engine.RegisterScene("Sample", BuildSampleScene);
    engine.LoadScene("Sample");
    for (int frame = 0; frame < 10; ++frame) engine.RunFrame(1.0f / 60);
    Scene& sample = *engine.ActiveScene();
    // Takes an offset in the object's own space. A missing object is recorded as a failure and the
    // world origin is read instead, so the lambda does not dereference null. It reads the captured
    // frame, so it may be called only after the capture below.
    auto at = [&](const char* name, Vec2 offset = {}) {
        const GameObject* object = sample.Find(name);
        EXPECT_TRUE(object) << name;
        return PixelAt(object ? object->TransformPoint(offset) : Vec2{});
    };
    ASSERT_TRUE(backend.CaptureFrame());

    const Color background = PixelAt({-6, -4.5f});
    EXPECT_FALSE(Near(kBlack, background));
    EXPECT_TRUE(Near(kRed, at("Red Sprite")));
    EXPECT_TRUE(Near(kWhite, at("Flashed Red Sprite")));

    // The mesh repeats its tile every 1.2 units: the same quarter of two repeats matches, the
    // quarter beside it does not.
    const Color first = at("Tiled Mesh", {0.3f, 0.3f}), beside = at("Tiled Mesh", {0.9f, 0.3f});
    // The offsets differ by whole tiles: 1.5 = 0.3 + 1.2 and 2.7 = 0.3 + 2 * 1.2. The one beside
    // it is 0.6 away, half a tile.
    EXPECT_FALSE(Near(first, beside));
    EXPECT_TRUE(Near(first, at("Tiled Mesh", {1.5f, 0.3f})));
    EXPECT_TRUE(Near(first, at("Tiled Mesh", {2.7f, 1.5f})));
    EXPECT_TRUE(Near(beside, at("Tiled Mesh", {2.1f, 2.7f})));

    // The button's face and the title's letters, drawn over the world.
    const GameObject* button = sample.Find("Burst Button");
    ASSERT_TRUE(button && button->GetComponent<RectTransform>());
    // ScreenRect is in the same pixel coordinates as ReadPixel, so the camera is not involved.
    // Three pixels in from the corner keeps the sample on the face despite the cast.
    const Rect face = button->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(Near({0.2f, 0.45f, 0.8f, 1},
                     backend.ReadPixel(static_cast<int>(face.x + 3), static_cast<int>(face.y + 3))));
    const GameObject* title = sample.Find("Title");
    ASSERT_TRUE(title && title->GetComponent<RectTransform>());
    const Rect words = title->GetComponent<RectTransform>()->ScreenRect();
    int ink = 0;
    for (int y = static_cast<int>(words.y); y < words.y + words.height; ++y)
        for (int x = static_cast<int>(words.x); x < words.x + words.width; ++x)
            ink += backend.ReadPixel(x, y).g > 0.8f;
    // Counts pixels with green above 0.8, which the button's face at 0.45 would not reach. The
    // exact number depends on how the letters are rasterised, hence a low bound.
    EXPECT_GT(ink, 30);

    // The burst has spread around its centre.
    int lit = 0;
    // Samples a square of 2 x 2 units every 0.1, roughly 21 points a side. The tolerance is wider
    // than usual, so a faint particle counts as background and does not help to reach the bound.
    const Vec2 centre = sample.Find("Particle Burst")->Position().XY();
    for (float dy = -1; dy <= 1; dy += 0.1f)
        for (float dx = -1; dx <= 1; dx += 0.1f)
            lit += !Near(background, PixelAt(centre + Vec2{dx, dy}), 0.1f);
    EXPECT_GT(lit, 20);
}

}  // namespace
}  // namespace skew
