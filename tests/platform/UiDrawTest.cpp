/*
 * Builds small UI scenes, draws their graphics into a DrawList and checks the recorded geometry,
 * colours and textures. The fixture holds an engine with one canvas on a 1024 x 768 screen.
 * Element places a graphic, Drawn records graphics into the shared list, and the tests read
 * vertices, indices and batches back, partly through QuadRect. The text tests go on to the pixels
 * of the texture in the first batch. Each Drawn call starts the list anew, so a test copies what
 * it wants to compare before drawing again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponentTypes.h"

namespace skew {
namespace {

class UiDrawTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine exists before the
    // scene is loaded from it, and the scene before the canvas is created in it.
    UiDrawTest() : scene(engine.LoadEmptyScene()), canvas(scene.CreateObject("Canvas")) {
        Screen::SetSize(1024, 768);
        canvas.AddComponent<Canvas>();
    }
    // The screen size is static and outlives the fixture. Without this reset, a test that switches
    // to 2048 x 1536 would pass that size on to tests that run later in the same process.
    ~UiDrawTest() override { Screen::SetSize(1024, 768); }

    // An element by its bottom-left corner and size in reference units.
    template <class T>
    T& Element(Rect r, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject("Element", parent ? parent : &canvas);
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors and the pivot at the parent's bottom-left corner, the anchored
        // position is the element's own corner and the size delta its whole size. Under a parent
        // element, r.x and r.y therefore count from that parent's corner.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.width, r.height});
        return object.AddComponent<T>();
    }

    // Draws the graphics given, in this order, as the back end would.
    const DrawList& Drawn(std::initializer_list<Renderer*> renderers) {
        // The size is read on each call, so a test may change the screen between two draws.
        // QuadRect depends on it too, as it flips y by the list's height.
        list.Begin(Screen::Width(), Screen::Height());
        for (Renderer* renderer : renderers) renderer->Draw(list);
        list.Finish();
        return list;
    }

    // The screen rectangle (bottom-left origin) of the quad that starts at vertex `first`.
    Rect QuadRect(size_t first = 0) const {
        // Vertex y counts down from the top of the screen, so the rectangle's y is the list's
        // height less the largest vertex y. On a screen 768 high, a quad from 618 down to 718
        // comes back with y 50 and height 100.
        const auto vertices = list.Vertices();
        float left = vertices[first].x, right = left, top = vertices[first].y, bottom = top;
        // Taking the extremes of all four corners leaves the result independent of the order in
        // which a graphic emits them.
        for (size_t i = first; i < first + 4; ++i) {
            left = std::min(left, vertices[i].x);
            right = std::max(right, vertices[i].x);
            top = std::min(top, vertices[i].y);
            bottom = std::max(bottom, vertices[i].y);
        }
        const float height = static_cast<float>(list.Height());
        return {left, height - bottom, right - left, bottom - top};
    }

    Engine engine;
    Scene& scene;
    GameObject& canvas;
    DrawList list;
};

TEST_F(UiDrawTest, ImageFillsItsRectangleWithItsColourOverTheWorld) {
    Screen::SetSize(2048, 1536);
    auto& image = Element<Image>({100, 50, 200, 100});
    image.SetColor({1, 0, 0, 0.5f});
    Drawn({&image});
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, nullptr);
    // The canvas scale is the smaller of 2048 / 1024 and 1536 / 768, both 2, so the position and
    // the size double.
    EXPECT_EQ(QuadRect(), (Rect{200, 100, 400, 200}));
    const DrawVertex& corner = list.Vertices()[0];
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 0);
    // 0.5 * 255 is 127.5, which is expected to round up.
    EXPECT_EQ(corner.a, 128);
}

TEST_F(UiDrawTest, SpriteImageShowsItsPartOfTheTexture) {
    auto texture = Texture::Create(64, 32, {1, 1, 1, 1});
    auto& image = Element<Image>({0, 0, 50, 50});
    // The sprite is the right half of a texture 64 wide: u runs from 32 / 64 = 0.5 to 64 / 64 = 1.
    image.SetSprite(Sprite::Create(texture, {32, 0, 32, 32}));
    Drawn({&image});
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, texture.get());
    const auto vertices = list.Vertices();
    // Each starts at the opposite end of the range, so the first vertex already replaces whichever
    // of them it can.
    float lowU = 1, highU = 0;
    for (size_t i = 0; i < 4; ++i) {
        lowU = std::min(lowU, vertices[i].u);
        highU = std::max(highU, vertices[i].u);
    }
    EXPECT_FLOAT_EQ(lowU, 0.5f);
    EXPECT_FLOAT_EQ(highU, 1);
}

TEST_F(UiDrawTest, LaterElementsAndHigherCanvasesDrawOnTop) {
    GameObject& front = scene.CreateObject("Front Canvas");
    // Created before the panel and its siblings, the popup can end up on top only through its
    // canvas's sorting order.
    front.AddComponent<Canvas>().SetSortingOrder(3);
    auto& popup = Element<Image>({0, 0, 10, 10}, &front);
    auto& panel = Element<Image>({0, 0, 10, 10});
    auto& child = Element<Image>({0, 0, 10, 10}, &panel.Object());
    auto& sibling = Element<Image>({0, 0, 10, 10});
    popup.SetColor({0, 0, 0, 1});
    panel.SetColor({0.2f, 0, 0, 1});
    child.SetColor({0.4f, 0, 0, 1});
    sibling.SetColor({0.6f, 0, 0, 1});
    Drawn({&popup, &sibling, &child, &panel});  // the back end's order is not the drawing order
    // The quads in the order the rasteriser takes them, by their colour.
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    // Four quads of two triangles each, three indices to a triangle.
    ASSERT_EQ(indices.size(), 24u);
    std::vector<int> reds;
    // One index from each group of six is enough, since a quad has one colour throughout.
    for (size_t i = 0; i < indices.size(); i += 6)
        reds.push_back(vertices[static_cast<size_t>(indices[i])].r);
    // The reds 0.2, 0.4 and 0.6 become 51, 102 and 153, and the popup has 0. So a parent comes
    // before its child, the child before the parent's later sibling, and the higher canvas last.
    EXPECT_EQ(reds, (std::vector<int>{51, 102, 153, 0}));
}

TEST_F(UiDrawTest, GraphicOutsideACanvasDrawsNothingAndSaysSoOnce) {
    LogCapture log;
    log.SetQuiet(true);
    GameObject& loose = scene.CreateObject("Loose");
    // The object has a rectangle but no canvas above it, which is the one thing it lacks for
    // drawing.
    loose.AddComponent<RectTransform>();
    auto& image = loose.AddComponent<Image>();
    Drawn({&image});
    // The second draw must not add to the log: the single line counted below has to cover both
    // calls.
    Drawn({&image});
    EXPECT_TRUE(list.Vertices().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Loose"));
}

// Adds one text, 400 x 200 units with its corner at (100, 100), to the canvas that the base
// fixture has already built when this constructor runs. At the default screen size a unit is one
// pixel.
class UiTextTest : public UiDrawTest {
protected:
    UiTextTest() : text(Element<Text>({100, 100, 400, 200})) { text.SetFontSize(32); }

    // Returns null when the text put nothing into the list. The pointer carries no ownership, so
    // the tests take sizes and ids from it before they change the text and draw again.
    const Texture* Rendered() {
        Drawn({&text});
        return list.Batches().empty() ? nullptr : list.Batches()[0].texture;
    }

    Text& text;
};

TEST_F(UiTextTest, LinesStackAndTheTextureShowsWhiteGlyphs) {
    text.SetText("PLAY");
    const Texture* single = Rendered();
    ASSERT_NE(single, nullptr);
    const int singleWidth = single->Width(), singleHeight = single->Height();
    EXPECT_GT(singleWidth, 32);
    EXPECT_GE(singleHeight, 32);

    text.SetText("PL\nAY");
    const Texture* twoLines = Rendered();
    ASSERT_NE(twoLines, nullptr);
    // Two letters to a line instead of four should halve the width roughly and double the height
    // roughly. The factors 0.7 and 1.7 leave room for letters of unequal width and for line
    // spacing.
    EXPECT_LT(twoLines->Width(), singleWidth * 0.7f);
    EXPECT_GT(twoLines->Height(), singleHeight * 1.7f);

    int opaque = 0;
    for (int y = 0; y < twoLines->Height(); ++y) {
        for (int x = 0; x < twoLines->Width(); ++x) {
            const Rgba8 pixel = twoLines->GetPixelBytes(x, y);
            if (pixel.a == 255) ++opaque;
            // Partly covered edge pixels have to be white as well, with the coverage in alpha
            // alone, because the text's colour is applied through the vertices. Fully clear pixels
            // are skipped, so their colour is left open.
            if (pixel.a > 0) {
                EXPECT_EQ(pixel, (Rgba8{255, 255, 255, pixel.a})) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(opaque, 50) << "the glyphs are drawn";
}

TEST_F(UiTextTest, FirstLineIsAtTheTopOfTheTexture) {
    // The bound on the upper half needs this: a centred "I" would sit near the middle of the
    // texture, well past the first quarter.
    text.SetAlignment(TextAlign::Left);
    text.SetText("I\nWWWWWW");
    const Texture* rendered = Rendered();
    ASSERT_NE(rendered, nullptr);
    // How far right the ink reaches in the upper and the lower half (texture y counts up).
    int upperReach = 0, lowerReach = 0;
    for (int y = 0; y < rendered->Height(); ++y) {
        for (int x = 0; x < rendered->Width(); ++x) {
            if (rendered->GetPixelBytes(x, y).a == 0) continue;
            int& reach = y >= rendered->Height() / 2 ? upperReach : lowerReach;
            reach = std::max(reach, x);
        }
    }
    EXPECT_LT(upperReach, rendered->Width() / 4) << "the short first line, on top";
    EXPECT_GT(lowerReach, rendered->Width() * 3 / 4) << "the long second line, below";
}

TEST_F(UiTextTest, TextureIsMadeAgainOnlyWhenWhatItShowsChanges) {
    text.SetText("Level 1");
    // Ids are compared instead of pointers, as a new texture could be allocated at the address of
    // a released one.
    const uint64_t first = Rendered()->Id();
    text.SetColor({1, 0, 0, 1});
    EXPECT_EQ(Rendered()->Id(), first) << "colour tints the same texture";
    // The red went into the vertices, which is why the texture could stay.
    EXPECT_EQ(list.Vertices()[0].g, 0);
    // Alignment counts as a change to the picture even for a single line like this one.
    text.SetAlignment(TextAlign::Left);
    const uint64_t realigned = Rendered()->Id();
    EXPECT_NE(realigned, first) << "lines are placed in the texture";
    text.SetText("Level 2");
    const uint64_t retexted = Rendered()->Id();
    EXPECT_NE(retexted, realigned);
    // The canvas scale goes from 1 to 2, so the glyphs cover twice as many pixels each way.
    Screen::SetSize(2048, 1536);
    const Texture* sharp = Rendered();
    EXPECT_NE(sharp->Id(), retexted) << "rendered again at the new pixel size";
    EXPECT_EQ(Rendered()->Id(), sharp->Id());
}

TEST_F(UiTextTest, AlignmentPlacesTheTextInItsRectangle) {
    // The rectangle runs from (100, 100) to (500, 300); the fractions say how much of the room
    // left over lies before the text.
    struct Case {
        // The two alignments to set, and the share of the free width left of the text and of the
        // free height below it.
        TextAlign horizontal;
        TextVerticalAlign vertical;
        float before, below;
    };
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0, 1},
        {TextAlign::Center, TextVerticalAlign::Middle, 0.5f, 0.5f},
        {TextAlign::Right, TextVerticalAlign::Bottom, 1, 0},
    };
    text.SetText("Skew\nPoise");
    for (const Case& c : cases) {
        text.SetAlignment(c.horizontal);
        text.SetVerticalAlignment(c.vertical);
        Drawn({&text});
        const Rect r = QuadRect();
        const std::string what = std::to_string(c.before) + ", " + std::to_string(c.below);
        // A text 120 wide would leave 280 free, so centred it would start at 100 + 280 * 0.5 =
        // 240. The tolerance of one pixel allows for the rounding that the checks below demand.
        EXPECT_NEAR(r.x, 100 + (400 - r.width) * c.before, 1) << what;
        EXPECT_NEAR(r.y, 100 + (200 - r.height) * c.below, 1) << what;
        EXPECT_EQ(r.x, std::round(r.x)) << what << ": on whole pixels";
        EXPECT_EQ(r.y, std::round(r.y)) << what << ": on whole pixels";
    }
}

// The rim lies around the glyphs: the glyphs stay white and where they were, the rim takes the
// outline's colour, reaches out by its width, and corners round off.
TEST_F(UiTextTest, OutlineRimsTheGlyphsWithoutMovingThem) {
    text.SetText("Skew\nPoise");
    const Texture* plain = Rendered();
    ASSERT_NE(plain, nullptr);
    const Rect bare = QuadRect();
    // Copied now, because the next draw with an outline replaces the texture.
    const int width = plain->Width(), height = plain->Height();
    text.SetOutline(3, {0, 0, 0.2f, 1});
    const Texture* rimmed = Rendered();
    ASSERT_NE(rimmed, nullptr);
    // At scale 1 a rim of 3 units is 3 pixels, added on both sides.
    EXPECT_EQ(rimmed->Width(), width + 6);
    EXPECT_EQ(rimmed->Height(), height + 6);
    const Rect grown = QuadRect();
    // The quad's corner moves out by exactly the rim's width, which keeps the glyphs inside it in
    // place.
    EXPECT_NEAR(grown.x, bare.x - 3, 1e-3f);
    EXPECT_NEAR(grown.y, bare.y - 3, 1e-3f);
    EXPECT_NEAR(grown.width, bare.width + 6, 1e-3f);
    text.SetOutline(0);
    EXPECT_EQ(Rendered()->Width(), width) << "no rim again";

    // One opaque pixel and one half-covered one, rimmed by 2 pixels.
    auto dot = Texture::Create(3, 3);
    dot->SetPixelBytes(1, 1, {255, 255, 255, 255});
    dot->SetPixelBytes(2, 1, {255, 255, 255, 128});
    // Two pixels are added on each side, so 3 x 3 becomes 7 x 7 and the opaque pixel moves from
    // (1, 1) to (3, 3), the half-covered one from (2, 1) to (4, 3).
    const auto ring = Text::Outlined(dot.get(), 2, {0, 0, 0.2f, 0.5f});
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->Width(), 7);
    EXPECT_EQ(ring->GetPixelBytes(3, 3), (Rgba8{255, 255, 255, 255})) << "the glyph";
    EXPECT_EQ(ring->GetPixelBytes(1, 3), (Rgba8{0, 0, 51, 128})) << "rim, two pixels left";
    // The distance from (3, 3) is about 1.41, within the rim's 2. For (1, 1) below it is about
    // 2.83, so that corner stays clear.
    EXPECT_EQ(ring->GetPixelBytes(2, 2).a, 128) << "rim, diagonally";
    EXPECT_EQ(ring->GetPixelBytes(1, 1).a, 0) << "a round corner";
    EXPECT_EQ(ring->GetPixelBytes(0, 3).a, 0) << "beyond the rim";
    // Half a glyph over the rim: alpha 0.5 + 0.5 * 0.5, two thirds of it white.
    const Rgba8 half = ring->GetPixelBytes(4, 3);
    EXPECT_NEAR(half.a, 191, 1);
    // The rim has no red, so red shows the share of white: 0.5 / 0.75 * 255 = 170. The colour is
    // stored without being multiplied by alpha.
    EXPECT_NEAR(half.r, 170, 1);
    EXPECT_EQ(Text::Outlined(nullptr, 2, {}), nullptr);
}

TEST_F(UiTextTest, SizeFollowsTheCanvasScale) {
    text.SetText("Score");
    const int small = Rendered()->Height();
    Screen::SetSize(1920, 1080);
    const int large = Rendered()->Height();
    // The scale is the smaller of 1920 / 1024 and 1080 / 768, about 1.41. The tolerance is wide
    // because texture heights are whole pixels.
    EXPECT_NEAR(static_cast<float>(large) / static_cast<float>(small), 1080 / 768.0f, 0.15f);
}

TEST_F(UiTextTest, EmptyTextAndBadSizesDrawNothing) {
    LogCapture log;
    log.SetQuiet(true);
    EXPECT_EQ(Rendered(), nullptr) << "no text";
    text.SetText("\n");
    EXPECT_EQ(Rendered(), nullptr) << "empty lines only";
    // A negative size is refused: the fixture's 32 stays and one line is logged. As that is the
    // whole log, the two draws of empty text above must have been silent.
    text.SetFontSize(-3);
    EXPECT_EQ(text.FontSize(), 32);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(UiTextTest, TemplateFieldsConfigureTheText) {
    // The template names its components by string, so the types have to be registered before
    // Instantiate looks them up.
    RegisterUiComponentTypes();
    ObjectTemplate description;
    description.name = "Title";
    description.With("RectTransform")
        .With("Text", {{"text", std::string("PL\nAY")},
                       {"fontSize", 48},
                       {"color", Color{0, 1, 0, 1}},
                       {"alignment", std::string("right")},
                       {"verticalAlignment", std::string("top")}});
    auto* title = scene.Instantiate(description, {}, 0, &canvas).GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "PL\nAY");
    EXPECT_EQ(title->FontSize(), 48);
    EXPECT_EQ(title->GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(title->Alignment(), TextAlign::Right);
    EXPECT_EQ(title->VerticalAlignment(), TextVerticalAlign::Top);
    // The template leaves this field out, so the default shows: a text does not catch the pointer
    // unless told to.
    EXPECT_FALSE(title->RaycastTarget());
}

// Pictures of words take their size from RenderedSize before anything is rendered, and paint
// later: a size that differs from the rendering would leave the picture blank.
TEST(TextRenderedSizeTest, IsTheSizeOfTheRenderingWithoutRendering) {
    // The samples put empty lines at the start, in the middle and at the end, where measuring and
    // rendering could count lines differently, and add accented letters and texts with nothing to
    // draw.
    for (const char* words : {"PLAY", "PL\nAY", "I\nWWWWWW", "Well done!\nTap to go on", "x\n", "\ny",
                              "a\n\nb", "\u00dcber \u00e9t\u00e9", "", "\n"}) {
        for (const int pixels : {13, 44}) {
            const std::shared_ptr<Texture> rendered = Text::RenderToTexture(words, pixels);
            // A text with nothing to draw renders to null, for which the measured size must be
            // zero both ways.
            const std::pair<int, int> expected =
                rendered ? std::pair{rendered->Width(), rendered->Height()} : std::pair{0, 0};
            EXPECT_EQ(Text::RenderedSize(words, pixels), expected) << '"' << words << "\" at " << pixels;
        }
    }
    EXPECT_EQ(Text::RenderedSize("PLAY", 0), (std::pair{0, 0}));
}

}  // namespace
}  // namespace skew
