/*
 * Builds the menu screens as object trees and hands each screen's manager component the pieces it
 * works with. BuildScreens is the entry point: it makes canvases and calls one builder per screen,
 * which adds a manager under the "Screens" object, lays out its panel, binds buttons to the
 * manager's handlers and stores references in its fields. Positions are in reference units, with
 * 1024 by 768 as a full panel. Creation order matters within a canvas, because later siblings are
 * drawn over earlier ones.
 */
#include "content/ScreensLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ScreenWidgets.h"
#include "content/pictures/SceneryPictures.h"
#include "content/pictures/ScreenPictures.h"
#include "platform/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "screens/CreditsManager.h"
#include "screens/DraggablePanel.h"
#include "screens/LevelPackSelectionIndicator.h"
#include "screens/OverlayParticles.h"
#include "screens/OverscanManager.h"
#include "screens/ScreenManagerCredits.h"
#include "screens/ScreenManagerInstructions.h"
#include "screens/ScreenManagerLevelSelection.h"
#include "screens/ScreenManagerSettings.h"
#include "screens/ScreenManagerTheEnd.h"
#include "screens/ScreenBackKey.h"
#include "screens/ScreenManagerTitle.h"
#include "screens/SettingsSliderHandler.h"
#include "screens/TheEndMedal.h"
#include "screens/TipsManager.h"
#include "scenery/TitleSprite.h"

namespace skew {
namespace {

using namespace widgets;
namespace art = pictures;

// Canvases back to front: the side areas under the in-game screen, then the menus over it.
constexpr int kOverscanOrder = -5;
constexpr int kLevelSelectionOrder = 10;
constexpr int kTitleOrder = 20;
constexpr int kPopUpOrder = 30;

constexpr Color kCaption{0.80f, 0.86f, 0.96f, 1};
constexpr Color kGold{1.0f, 0.86f, 0.45f, 1};
constexpr Color kVeil{0.03f, 0.04f, 0.08f, 0.55f};

// A handler of the component, called only while it still exists.
template <class T, class F>
std::function<void()> Bind(T& target, F action) {
    // The closure holds a Ref instead of a plain reference and asks it again at every call, so a
    // click that arrives after the component is gone does nothing. The action is copied into the
    // closure and outlives the builder, so it must not capture the builder's locals by reference.
    Ref<T> ref(&target);
    return [ref, action] {
        if (T* component = ref.Get()) action(*component);
    };
}

// Designated initializers must follow the order in which BoxStyle declares its members, and a
// member left out takes its default. The fill colour changes into fillBottom from top to bottom.
const art::BoxStyle kBlueButton{.fill = {0.36f, 0.62f, 0.92f, 1}, .fillBottom = {0.18f, 0.38f, 0.72f, 1},
                                .edge = {0.05f, 0.11f, 0.26f, 1}, .edgeWidth = 4, .radius = 16, .gloss = 0.3f,
                                .shadow = 5};
const art::BoxStyle kRedButton{.fill = {0.94f, 0.46f, 0.32f, 1}, .fillBottom = {0.72f, 0.24f, 0.16f, 1},
                               .edge = {0.28f, 0.07f, 0.04f, 1}, .edgeWidth = 4, .radius = 16, .gloss = 0.3f,
                               .shadow = 5};
const art::BoxStyle kDarkCard{.fill = {0.17f, 0.22f, 0.34f, 0.97f}, .fillBottom = {0.09f, 0.11f, 0.20f, 0.97f},
                              .edge = {0.95f, 0.80f, 0.45f, 1}, .edgeWidth = 5, .radius = 30, .gloss = 0.06f,
                              .shadow = 10};
// Fully opaque: the in-game bar, the tips and the waiting shapes lie right under the bands.
const art::BoxStyle kOpaqueBand{.fill = {0.12f, 0.15f, 0.25f, 1}, .fillBottom = {0.06f, 0.08f, 0.14f, 1},
                                .edge = {0.95f, 0.80f, 0.45f, 1}, .edgeWidth = 3, .radius = 22, .gloss = 0.05f,
                                .shadow = 0};

// Boxes wider than any screen are painted at half size and drawn stretched: a soft gradient loses
// nothing by it.
std::shared_ptr<Sprite> Box(Vec2 size, art::BoxStyle style) {
    // The test is strictly greater than 1100, so the 1000 wide top band is painted at full size,
    // while the 1900 by 196 bottom band becomes a picture of 950 by 98 with its edge reduced from
    // 3 to 1.5 and its radius from 22 to 11. The style is taken by value because it is changed
    // here. Callers must size the image themselves and not rely on the picture's size.
    const float scale = std::max(size.x, size.y) > 1100 ? 0.5f : 1;
    style.edgeWidth *= scale;
    style.radius *= scale;
    style.shadow *= scale;
    return SpriteOf(
        art::BoxPicture(static_cast<int>(size.x * scale), static_cast<int>(size.y * scale), style));
}

GameObject& MakeCanvas(Scene& scene, const std::string& name, int order) {
    GameObject& object = scene.CreateObject(name);
    object.AddComponent<Canvas>().SetSortingOrder(order);
    object.AddComponent<RectTransform>();
    return object;
}

GameObject& BlueButton(Scene& scene, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                       const std::string& label, std::function<void()> onClick, float fontSize = 24,
                       Vec2 anchor = {0.5f, 0.5f}) {
    return ButtonObject(scene, name, parent, anchor, position, size, Box(size, kBlueButton), std::move(onClick),
                        label, fontSize);
}

GameObject& BackButton(Scene& scene, GameObject& parent, Vec2 position, std::function<void()> onClick) {
    const Vec2 size{130, 60};
    return ButtonObject(scene, "Back", parent, {0.5f, 0.5f}, position, size, Box(size, kRedButton), std::move(onClick),
                        "BACK", 24);
}

// A pop-up's panel: the size of the reference screen, anchored to the bottom, with a veil that
// dims what lies behind and stops its touches, and a card.
GameObject& PopUpPanel(Scene& scene, const std::string& name, GameObject& canvas) {
    // The panel's pivot is its centre, so placing it 384 below the bottom edge, half its height of
    // 768, puts its top edge exactly on the bottom edge of the canvas: it starts just out of
    // sight, and inactive as well. If the height changes, the offset must change with it.
    GameObject& panel = Element(scene, name, canvas, {0.5f, 0}, {0, -384}, {1024, 768}).Object();
    panel.SetActive(false);
    return panel;
}

void VeilAndCard(Scene& scene, GameObject& panel, Vec2 cardSize) {
    // The veil comes first so that the card is drawn over it. It has no picture, just a
    // translucent colour, and its last argument makes it take the touches. The card is not
    // returned: content is laid on the panel itself, in the same centred coordinates.
    AddImage(Stretched(scene, "Veil", panel, {600, 200}).Object(), nullptr, kVeil, true);
    AddImage(Element(scene, "Card", panel, {0.5f, 0.5f}, {0, 0}, cardSize).Object(), Box(cardSize, kDarkCard));
}

// The same with a card that carries the screen's content and that the player may drag aside
// to look at what lies behind; the panel slides, the card moves within it.
GameObject& VeilAndDraggableCard(Scene& scene, GameObject& panel, const std::string& name, Vec2 cardSize) {
    AddImage(Stretched(scene, "Veil", panel, {600, 200}).Object(), nullptr, kVeil, true);
    // The screen's content has to be made a child of the returned card. Anything attached to the
    // panel instead would stay where it is when the player drags the card away.
    GameObject& card = Element(scene, name, panel, {0.5f, 0.5f}, {0, 0}, cardSize).Object();
    AddImage(card, Box(cardSize, kDarkCard));
    card.AddComponent<DraggablePanel>();
    return card;
}

Text& Heading(Scene& scene, GameObject& parent, Vec2 position, const std::string& text, float size = 44) {
    return Label(scene, "Heading", parent, {0.5f, 0.5f}, position, {700, 60}, text, size, kGold);
}

// --- Title ---------------------------------------------------------------------------------

void BuildTitle(Scene& scene, GameObject& managers, GameObject& levelSelectionCanvas, bool startInLevel,
                bool developer) {
    // The title manager hides and shows the level selection through its canvas, so that canvas
    // must exist before this runs. The panels below are created in drawing order: ground, sky, the
    // two strips of black blocks and at last the holder of the logo.
    auto& title = scene.CreateObject("Screen Manager Title", &managers).AddComponent<ScreenManagerTitle>();
    title.m_canvasLevelSelection = &levelSelectionCanvas;
    title.m_startHidden = startInLevel;
    GameObject& canvas = MakeCanvas(scene, "Canvas - Title", kTitleOrder);

    auto panel = [&](const std::string& name, bool top) -> RectTransform& {
        // Anchors from 0 to 1 across with a size delta of 0 give the full width of the canvas. The
        // pivot lies on the same edge as the anchors, so the 416 units reach inward from the top
        // or the bottom. On a canvas 768 high the two halves overlap by 64, which leaves no gap
        // between them.
        auto& rect = scene.CreateObject(name, &canvas).AddComponent<RectTransform>();
        rect.SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
        rect.SetPivot({0.5f, top ? 1.0f : 0.0f});
        rect.SetSizeDelta({0, 416});
        return rect;
    };
    // The ground with the buttons, then the sky with the logo over it.
    RectTransform& bottom = panel("Panel - Bottom", false);
    AddImage(bottom.Object(), SpriteOf(art::GradientPicture(64, 416, {0.93f, 0.74f, 0.50f, 1}, {0.62f, 0.36f, 0.22f, 1})),
             kWhite, true);
    RectTransform& top = panel("Panel - Top", true);
    AddImage(top.Object(), SpriteOf(art::GradientPicture(64, 416, {0.38f, 0.62f, 0.92f, 1}, {0.95f, 0.88f, 0.74f, 1})),
             kWhite, true);
    // The black blocks lie on panels of their own, with the same rectangles as ground and sky, so
    // the manager can move them separately. On a canvas 768 high the ridge spans 330 to 356 above
    // the bottom edge and the skyline 352 to 442, so together they cover the seam at 352, where
    // the sky panel ends.
    RectTransform& bottomBlocks = panel("Panel - Bottom Black Blocks", false);
    AddImage(Element(scene, "Ridge", bottomBlocks.Object(), {0.5f, 1}, {0, -60}, {1600, 26}, {0.5f, 1}).Object(),
             SpriteOf(art::BlackBlocksPicture(1600, 26, true)));
    RectTransform& topBlocks = panel("Panel - Top Black Blocks", true);
    AddImage(Element(scene, "Skyline", topBlocks.Object(), {0.5f, 0}, {0, 0}, {1600, 90}, {0.5f, 0}).Object(),
             SpriteOf(art::BlackBlocksPicture(1600, 90, false)));
    title.m_panelTop = &top;
    title.m_panelBottom = &bottom;
    title.m_panelTopBlackBlocks = &topBlocks;
    title.m_panelBottomBlackBlocks = &bottomBlocks;

    // The sky: a turning sunburst, the bar and the logo.
    GameObject& sunburst = Element(scene, "Sunburst", top.Object(), {0.5f, 0.5f}, {0, 50}, {560, 560}).Object();
    AddImage(sunburst, SpriteOf(art::SunburstPicture()));
    sunburst.AddComponent<TitleSprite>().m_speed = 0.5f;
    // Created after the sunburst, so it dims the rays behind the logo. At 1800 units it is wider
    // than a 21:9 screen, which needs 1792. Its vertical scale starts at 0, which makes the bar
    // invisible together with its child, the subtitle, until that scale is raised.
    RectTransform& bar = Element(scene, "Image - Title Logo Bar", top.Object(), {0.5f, 0.5f}, {0, 14}, {1800, 150});
    AddImage(bar.Object(), nullptr, {0.10f, 0.08f, 0.12f, 0.55f});
    bar.Object().SetLocalScale({1, 0, 1});
    Label(scene, "Subtitle", bar.Object(), {0.5f, 0.5f}, {0, -48}, {600, 40}, "C O L L E C T I O N", 28, kGold);
    // While it zooms in, the logo lies in front of everything; once landed it joins the bar's
    // panel. The holder covers the same rectangle as the panel, so the logo stays where it is.
    RectTransform& holder = panel("Logo Holder", true);
    // The width follows from the picture so that the word is not distorted: a picture of 500 by 50
    // would give 70 * 500 / 50 = 700. The multiplication with the float comes first, so the
    // division is not an integer one.
    const auto logoPicture = art::BrickWordPicture("SKEWPOISE", 10, Game::Skewpoise1);
    const float logoHeight = 70, logoWidth = logoHeight * logoPicture->Width() / logoPicture->Height();
    RectTransform& logo =
        Element(scene, "Image - Title Logo", holder.Object(), {0.5f, 0.5f}, {0, 36}, {logoWidth, logoHeight});
    // The logo starts fully transparent; its alpha has to be raised before it can be seen.
    AddImage(logo.Object(), SpriteOf(logoPicture), {1, 1, 1, 0});
    title.m_imageTitleLogo = &logo;
    title.m_imageTitleLogoBackgroundBar = &bar;

    // The ground: three games, then settings, instructions and credits.
    const Vec2 gameSize{260, 150};
    // Pointers to member functions let one loop build the three buttons. The order must match the
    // values of Game, because the same index selects the handler, the style of the button and the
    // printed number.
    void (ScreenManagerTitle::*choose[3])() = {&ScreenManagerTitle::OnPressedSkewpoise1,
                                               &ScreenManagerTitle::OnPressedSkewpoise2,
                                               &ScreenManagerTitle::OnPressedSkewpoise3};
    for (int g = 0; g < 3; ++g) {
        const Game game = static_cast<Game>(g);
        const std::string name = "Skewpoise" + std::to_string(g + 1);
        // The centres lie at x -290, 0 and 290, so buttons 260 wide stand 30 apart. The handler is
        // copied into the lambda, since the array is gone by the time the button is pressed.
        GameObject& button = ButtonObject(scene, name, bottom.Object(), {0.5f, 0}, {-290.0f + 290 * g, 232}, gameSize,
                                          Box(gameSize, art::GameButtonStyle(game)),
                                          Bind(title, [handler = choose[g]](ScreenManagerTitle& t) { (t.*handler)(); }));
        Label(scene, "Name", button, {0.5f, 0.5f}, {0, 36}, {240, 40}, "SKEWPOISE", 30);
        const auto number = art::BrickWordPicture(std::to_string(g + 1), 8, game);
        AddImage(Element(scene, "Number", button, {0.5f, 0.5f}, {0, -20},
                         {number->Width() * 0.8f, number->Height() * 0.8f})
                     .Object(),
                 SpriteOf(number));
    }
    // Three buttons 210 wide at steps of 240 leave the same gap of 30 as the row above.
    const Vec2 small{210, 62};
    BlueButton(scene, "Settings", bottom.Object(), {-240, 84}, small, "SETTINGS",
               Bind(title, [](ScreenManagerTitle& t) { t.OnPressedSettings(); }), 24, {0.5f, 0});
    BlueButton(scene, "Instructions", bottom.Object(), {0, 84}, small, "HOW TO PLAY",
               Bind(title, [](ScreenManagerTitle& t) { t.OnPressedInstructions(); }), 24, {0.5f, 0});
    BlueButton(scene, "Credits", bottom.Object(), {240, 84}, small, "CREDITS",
               Bind(title, [](ScreenManagerTitle& t) { t.OnPressedCredits(); }), 24, {0.5f, 0});
#ifndef __EMSCRIPTEN__
    // The desktop game's way out; in a browser the tab is closed instead.
    const Vec2 quitSize{150, 40};
    ButtonObject(scene, "Quit", bottom.Object(), {0.5f, 0}, {0, 28}, quitSize, Box(quitSize, kRedButton),
                 Bind(title, [](ScreenManagerTitle& t) { t.OnPressedQuit(); }), "QUIT", 20);
#endif
    // A labelled button that skips the whole progression is a developer's tool, not a player's.
    const Vec2 unlockSize{150, 30};
    if (developer) {
        ButtonObject(scene, "UnlockAll", bottom.Object(), {1, 0}, {-90, 24}, unlockSize,
                     Box(unlockSize, {.fill = {0.4f, 0.28f, 0.2f, 0.6f}, .fillBottom = {0.3f, 0.2f, 0.14f, 0.6f},
                                      .edge = {0.2f, 0.1f, 0.06f, 0.8f}, .edgeWidth = 2, .radius = 10, .gloss = 0}),
                     Bind(title, [](ScreenManagerTitle& t) { t.OnPressedUnlockAll(); }), "OPEN ALL PACKS", 13,
                     {1, 0.94f, 0.85f, 1});
    }

    // Four buttons nobody sees, in the corners of the screen.
    const struct {
        RectTransform* panel;
        Vec2 anchor, position;
    } hidden[4] = {{&bottom, {0, 0}, {40, 40}},
                   {&bottom, {1, 0}, {-40, 70}},
                   {&top, {1, 1}, {-40, -40}},
                   {&top, {0, 1}, {40, -40}}};
    // The position in the array is the id the manager receives: 0 bottom left, 1 bottom right, 2
    // top right, 3 top left. Reordering the entries changes what a sequence of presses means. The
    // bottom right one sits at 70 instead of 40, so it spans 34 to 106 and leaves nearly the whole
    // unlock button, 9 to 39, free.
    for (int id = 0; id < 4; ++id) {
        GameObject& button = Element(scene, "HiddenButton " + std::to_string(id), hidden[id].panel->Object(),
                                     hidden[id].anchor, hidden[id].position, {72, 72})
                                 .Object();
        // The image is fully transparent but still takes touches; it gives the button an area that
        // can be hit.
        AddImage(button, nullptr, {1, 1, 1, 0}, true);
        button.AddComponent<Button>().onClick.AddListener(
            Bind(title, [id](ScreenManagerTitle& t) { t.OnPressedHiddenButton(id); }));
    }
}

// --- Level selection and the end screen ------------------------------------------------------

std::shared_ptr<TemplateAsset> IndicatorTemplate() {
    // Describes an object as data, to be created later as often as needed, instead of placing one
    // in the scene. Components and properties are named by strings, so the compiler does not
    // notice a misspelt one. The child's anchors run from corner to corner with no extra size, so
    // its image fills the 16 by 16 parent, and it ignores touches so that it cannot take a tap
    // meant for what lies beneath.
    ObjectTemplate indicator{.name = "Perfect Strike Indicator"};
    indicator.With("RectTransform", {{"sizeDelta", Vec2{16, 16}}});
    ObjectTemplate image{.name = "Image"};
    image.With("RectTransform", {{"anchorMin", Vec2{0, 0}}, {"anchorMax", Vec2{1, 1}}, {"sizeDelta", Vec2{0, 0}}})
        .With("Image", {{"raycastTarget", false}});
    indicator.Child(std::move(image));
    return std::make_shared<TemplateAsset>(std::move(indicator));
}

void BuildLevelSelection(Scene& scene, GameObject& managers, GameObject& canvas, bool startInLevel) {
    auto& selection =
        scene.CreateObject("Screen Manager Level Selection", &managers).AddComponent<ScreenManagerLevelSelection>();
    RectTransform& panel = Element(scene, "Panel - Level Selection", canvas, {0.5f, 0.5f}, {0, 0}, {1024, 768});
    selection.m_panelScreen = &panel;
    // Starting in a level means that this screen begins hidden. The flag, the stored offset and
    // the real position describe the same state and must agree: -768 is one full panel height,
    // which moves the centred panel just below a canvas 768 high. Otherwise the panel stays active
    // at the centre and the manager's fields keep their defaults.
    if (startInLevel) {
        selection.m_isShowing = false;
        selection.m_panelOffset = -768;
        panel.SetAnchoredPosition({0, -768});
        panel.Object().SetActive(false);
    }
    GameObject& root = panel.Object();

    // The top band: back, the game's name, the points of the pack's levels and of the game. It
    // reaches down past the shape container (world y 2.85, 170 reference units below the top), so
    // the shapes waiting there stay out of sight while the level lies behind the screen.
    constexpr float kBandY = 290;
    // Centred at 290 and 176 high, the band spans 202 to 378. The panel's top is at 384, so the
    // band ends 182 below it, 12 units past the 170 it has to cover. Making it lower or moving it
    // up by more than that uncovers the shapes.
    AddImage(Element(scene, "Top Band", root, {0.5f, 0.5f}, {0, kBandY}, {1000, 176}).Object(),
             Box({1000, 176}, kOpaqueBand), kWhite, true);
    BackButton(scene, root, {-422, kBandY}, Bind(selection, [](ScreenManagerLevelSelection& s) { s.OnPressedBack(); }));
    // Pointers to the manager's separate fields let the loop fill them by index; as with the title
    // buttons, their order has to follow Game.
    std::shared_ptr<Sprite>* pictures[3] = {&selection.m_spriteLevelSelectionSkewpoise1,
                                            &selection.m_spriteLevelSelectionSkewpoise2,
                                            &selection.m_spriteLevelSelectionSkewpoise3};
    for (int g = 0; g < 3; ++g)
        *pictures[g] = SpriteOf(art::BrickWordPicture("SKEWPOISE " + std::to_string(g + 1), 9, static_cast<Game>(g)));
    // The names are alike in size; the rectangle keeps their proportions.
    const Vec2 named = (*pictures[0])->GetTexture() ? Vec2{440, 440.0f * (*pictures[0])->GetTexture()->Height() /
                                                                   (*pictures[0])->GetTexture()->Width()}
                                                    : Vec2{440, 44};
    // One image serves for the three names, so its rectangle takes its proportions from the first
    // picture alone: at 500 by 50 the height is 440 * 50 / 500 = 44. The same 44 is the fallback
    // when there is no texture to measure. The image starts without a sprite, and the choices lie
    // in the manager's fields.
    RectTransform& picture = Element(scene, "Image - Game", root, {0.5f, 0.5f}, {-120, kBandY}, named);
    selection.m_ImageLevelSelection = &AddImage(picture.Object(), nullptr);
    Ref<Text>* scores[3] = {&selection.m_textLevelPackScore1, &selection.m_textLevelPackScore2,
                            &selection.m_textLevelPackScore3};
    // The columns stand at x 150, 228 and 306. Each is 76 wide, so the last ends at 344, before
    // the total begins at 352.
    for (int k = 0; k < 3; ++k) {
        const float x = 150.0f + 78 * k;
        Label(scene, "Caption", root, {0.5f, 0.5f}, {x, kBandY + 26}, {76, 22}, "LEVEL " + std::to_string(k + 1), 14,
              kCaption);
        *scores[k] = &Label(scene, "Text - Level Points " + std::to_string(k + 1), root, {0.5f, 0.5f}, {x, kBandY - 12},
                            {76, 40}, "0", 30);
    }
    Label(scene, "Caption", root, {0.5f, 0.5f}, {412, kBandY + 26}, {120, 22}, "TOTAL", 14, kGold);
    selection.m_textLevelPackScoreTotal =
        &Label(scene, "Text - Total Points", root, {0.5f, 0.5f}, {412, kBandY - 12}, {120, 40}, "0", 34, kGold);

    // The bottom band with the pack buttons of the three games in rows, the last one "FIN".
    // Wider than the widest screen shape (21:9 is 1792 reference units), so that it covers the
    // in-game buttons beneath it: a tap beside the pack buttons must not reach the bar.
    AddImage(Element(scene, "Bottom Band", root, {0.5f, 0.5f}, {0, -290}, {1900, 196}).Object(),
             Box({1900, 196}, kOpaqueBand), kWhite, true);
    const auto lock = SpriteOf(art::LockPicture());
    const int packButtons[3] = {21, 16, 16};
    std::vector<Ref<GameObject>>* lists[3] = {&selection.m_buttonsLevelPackSkewpoise1,
                                              &selection.m_buttonsLevelPackSkewpoise2,
                                              &selection.m_buttonsLevelPackSkewpoise3};
    for (int g = 0; g < 3; ++g) {
        // Rounding up gives the first row the odd button: 21 buttons make rows of 11 and 10, and
        // 16 make two rows of 8. With no more than two rows, the row index below stays within the
        // two entries of inRow.
        const int count = packButtons[g], perRow = (count + 1) / 2;
        const int inRow[2] = {perRow, count - perRow};
        const auto face = Box({100, 100}, art::GameButtonStyle(static_cast<Game>(g)));
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow, column = i % perRow;
            // Centres the row around 0 whatever its length. Eleven buttons run from -5 * 88 = -440
            // to 440, and ten from -4.5 * 88 = -396 to 396; the division by 2.0f keeps that half
            // step.
            const float x = (column - (inRow[row] - 1) / 2.0f) * 88;
            // The handler receives just the index within its game, counted from 0, while the label
            // counts from 1; which game is meant has to come from the manager's own state. The
            // face is painted once per game and shared by its buttons.
            GameObject& button = ButtonObject(
                scene, "Level " + std::to_string(i), root, {0.5f, 0.5f}, {x, row ? -336.0f : -246.0f}, {100, 100}, face,
                Bind(selection, [i](ScreenManagerLevelSelection& s) { s.OnPressedLevel(i); }), std::to_string(i + 1),
                40);
            AddImage(Element(scene, "Lock", button, {0.5f, 0.5f}, {0, 2}, {70, 70}).Object(), lock);
            // The scale applies to the children too, so the button appears 60 units wide, its lock
            // 42 and its number at size 24. With steps of 88 this leaves gaps of 28, and both rows
            // fit into the band, which spans -388 to -192.
            button.SetLocalScale({0.6f, 0.6f, 1});
            // The rows of the three games lie in the same place, so no more than one game's
            // buttons may be active at a time. The first game's are at the start.
            button.SetActive(g == 0);
            lists[g]->emplace_back(&button);
        }
    }
    // One set of limit labels is shared by the games, with as many entries as the longest button
    // list, 21. They are created hidden at the centre and need a position and a text before they
    // are shown.
    for (int i = 0; i < 21; ++i) {
        Text& limit = Label(scene, "Text - Limit " + std::to_string(i), root, {0.5f, 0.5f}, {0, 0}, {86, 18},
                            "0 PTS", 14, kGold);
        limit.Object().SetActive(false);
        selection.m_textsLevelPackLimits.emplace_back(&limit);
    }
    // Created after the pack buttons, so the ring is drawn over them and not hidden by their
    // faces.
    RectTransform& ring = Element(scene, "Level Pack Selection Indicator", root, {0.5f, 0.5f}, {0, 0}, {112, 112});
    AddImage(ring.Object(), SpriteOf(art::SelectionRingPicture()));
    ring.Object().AddComponent<LevelPackSelectionIndicator>();
    selection.m_levelPackSelectionIndicator = &ring;
    selection.m_spritePerfectStrikeIndicatorYes = SpriteOf(art::PerfectStrikeIndicatorPicture(true));
    selection.m_spritePerfectStrikeIndicatorNo = SpriteOf(art::PerfectStrikeIndicatorPicture(false));
    selection.m_perfectStrikeIndicatorTemplate = IndicatorTemplate();
}

void BuildTheEnd(Scene& scene, GameObject& managers, GameObject& canvas) {
    auto& theEnd = scene.CreateObject("Screen Manager The End", &managers).AddComponent<ScreenManagerTheEnd>();
    GameObject& panel = PopUpPanel(scene, "Panel - The End", canvas);
    theEnd.m_panelScreen = panel.GetComponent<RectTransform>();
    GameObject& card = VeilAndDraggableCard(scene, panel, "Card - The End", {860, 640});
    Heading(scene, card, {0, 262}, "THE END", 52);
    theEnd.m_textGame = &Label(scene, "Text - Game", card, {0.5f, 0.5f}, {0, 198}, {700, 50}, "SKEWPOISE 1", 36);

    const auto shadow = SpriteOf(art::MedalShadowPicture());
    const char* names[3] = {"BRONZE", "SILVER", "GOLD"};
    // The index is the rank, and the order of the names, the pictures and the manager's list
    // depends on it: 0 bronze, 1 silver, 2 gold. The three holders share one position and start
    // inactive, so showing two at once would stack them. Hiding a holder takes its shadow and
    // caption along.
    for (int rank = 0; rank < 3; ++rank) {
        GameObject& holder = Element(scene, "Medal " + std::to_string(rank), card, {0.5f, 0.5f}, {-180, -10},
                                     {200, 200}).Object();
        // The shadow is a sibling created before the medal, not its child: this keeps it behind
        // the medal and lets it be moved on its own through the reference given to TheEndMedal.
        RectTransform& medalShadow = Element(scene, "Drop Shadow", holder, {0.5f, 0.5f}, {4, -4}, {180, 180});
        AddImage(medalShadow.Object(), shadow);
        RectTransform& medal = Element(scene, "Medal", holder, {0.5f, 0.5f}, {0, 0}, {180, 180});
        AddImage(medal.Object(), SpriteOf(art::MedalPicture(rank)));
        medal.Object().AddComponent<TheEndMedal>().m_dropShadow = &medalShadow;
        Label(scene, "Caption", holder, {0.5f, 0.5f}, {0, -130}, {200, 30}, names[rank], 24, kGold);
        holder.SetActive(false);
        theEnd.m_medals.emplace_back(&holder);
    }
    GameObject& column = Element(scene, "Score Bar Back", card, {0.5f, 0.5f}, {190, -30}, {84, 300}).Object();
    AddImage(column, Box({84, 300}, {.fill = {0.05f, 0.06f, 0.1f, 0.9f}, .fillBottom = {0.05f, 0.06f, 0.1f, 0.9f},
                                     .edge = {0.95f, 0.8f, 0.45f, 1}, .edgeWidth = 3, .radius = 12, .gloss = 0}));
    // The tiny size is meant to be multiplied by the scale. At 100 across, 0.64 becomes 64 units;
    // a vertical scale of 100 gives 280, which with the offset of 10 leaves a margin of 10 at both
    // ends of the 300 high column, and 50 gives 140. The pivot at the lower edge makes the bar
    // grow upwards, and the starting scale of 0 shows it empty.
    RectTransform& bar = Element(scene, "Sprite - Score Bar", column, {0.5f, 0}, {0, 10}, {0.64f, 2.8f}, {0.5f, 0});
    AddImage(bar.Object(), SpriteOf(art::ScoreBarPicture()));
    bar.Object().SetLocalScale({100, 0, 1});
    theEnd.m_spriteScoreBar = &bar.Object();
    Label(scene, "Caption", card, {0.5f, 0.5f}, {330, 90}, {160, 24}, "POINTS", 16, kCaption);
    theEnd.m_textScoreRunningValue =
        &Label(scene, "Text - Score", card, {0.5f, 0.5f}, {330, 50}, {160, 50}, "0", 44, kGold);
    Label(scene, "Caption", card, {0.5f, 0.5f}, {330, -20}, {160, 24}, "OF", 16, kCaption);
    theEnd.m_textScoreMaxValue = &Label(scene, "Text - Max", card, {0.5f, 0.5f}, {330, -56}, {160, 44}, "0", 32);
    BackButton(scene, card, {0, -262}, Bind(theEnd, [](ScreenManagerTheEnd& t) { t.OnPressedBack(); }));
}

// --- Settings, instructions, credits -----------------------------------------------------------

RectTransform& VolumeSlider(Scene& scene, const std::string& name, GameObject& parent, Vec2 position) {
    const Vec2 size{360, 34};
    RectTransform& rect = Element(scene, name, parent, {0.5f, 0.5f}, position, size);
    const art::BoxStyle track{.fill = {0.05f, 0.06f, 0.1f, 1}, .fillBottom = {0.1f, 0.12f, 0.18f, 1},
                              .edge = {0.95f, 0.8f, 0.45f, 1}, .edgeWidth = 3, .radius = 14, .gloss = 0};
    AddImage(rect.Object(), Box(size, track), kWhite, true);
    // The anchors describe the filled part as fractions of the track: from 0 to 0.5 across, 180 of
    // 360 units, and the middle 60 percent of the height, about 20 of 34. The picture is painted
    // for that size. The size delta is set to 0 after the anchors so that the rectangle is exactly
    // the area between them.
    RectTransform& fill = Element(scene, "Fill", rect.Object(), {0, 0}, {0, 0}, {0, 0});
    fill.SetAnchors({0, 0.2f}, {0.5f, 0.8f});
    fill.SetSizeDelta({0, 0});
    AddImage(fill.Object(), Box({180, 20}, {.fill = {1, 0.86f, 0.4f, 1}, .fillBottom = {0.9f, 0.55f, 0.15f, 1},
                                            .edge = {0, 0, 0, 0}, .edgeWidth = 0, .radius = 9, .gloss = 0.3f}));
    // Created after the fill, so it lies over the end of it. At 48 units it stands out 7 above and
    // 7 below the track.
    RectTransform& handle = Element(scene, "Handle", rect.Object(), {0.5f, 0.5f}, {0, 0}, {40, 48});
    AddImage(handle.Object(), Box({40, 48}, kBlueButton));
    auto& slider = rect.Object().AddComponent<Slider>();
    slider.SetRange(0, 1);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    rect.Object().AddComponent<SettingsSliderHandler>();
    return rect;
}

void BuildSettings(Scene& scene, GameObject& managers, GameObject& canvas) {
    auto& settings = scene.CreateObject("Screen Manager Settings", &managers).AddComponent<ScreenManagerSettings>();
    GameObject& panel = PopUpPanel(scene, "Panel - Settings", canvas);
    settings.m_panelScreen = panel.GetComponent<RectTransform>();
    // This card cannot be dragged: the offset field and the sliders are themselves operated by
    // touch, and their elements are children of the panel.
    VeilAndCard(scene, panel, {980, 720});
    Heading(scene, panel, {-250, 300}, "SETTINGS");
    BackButton(scene, panel, {385, 300}, Bind(settings, [](ScreenManagerSettings& s) { s.OnPressedBack(); }));

    Label(scene, "Caption", panel, {0.5f, 0.5f}, {-400, 210}, {140, 34}, "MUSIC", 24, kCaption);
    RectTransform& music = VolumeSlider(scene, "Slider - Music", panel, {-140, 210});
    Label(scene, "Caption", panel, {0.5f, 0.5f}, {-400, 140}, {140, 34}, "SOUNDS", 24, kCaption);
    RectTransform& sounds = VolumeSlider(scene, "Slider - Sounds", panel, {-140, 140});
    // VolumeSlider returns the rectangle of the track, and the Slider sits on that same object.
    // The fields must be filled before the listeners are attached through them.
    settings.m_sliderBGMVolume = music.GetComponent<Slider>();
    settings.m_sliderSFXVolume = sounds.GetComponent<Slider>();
    // Bind makes handlers without arguments, but these need the new value, so they carry their own
    // Ref and test it in the same way before calling the manager.
    settings.m_sliderBGMVolume->onValueChanged.AddListener([ref = Ref<ScreenManagerSettings>(&settings)](float v) {
        if (ref) ref->OnVolumeChangedBGM(v);
    });
    settings.m_sliderSFXVolume->onValueChanged.AddListener([ref = Ref<ScreenManagerSettings>(&settings)](float v) {
        if (ref) ref->OnVolumeChangedSFX(v);
    });

    Label(scene, "Caption", panel, {0.5f, 0.5f}, {-250, 66}, {440, 34}, "TURNING A HELD SHAPE", 24, kCaption);
    const char* modes[3] = {"FREE", "22.5\u00B0 STEPS", "45\u00B0 STEPS"};
    // The buttons stand at x -390, -250 and -110, centred under their caption. The index is passed
    // to the manager as the rotation mode and also selects the icon and the caption, so the three
    // must keep one order.
    for (int mode = 0; mode < 3; ++mode) {
        const float x = -390.0f + 140 * mode;
        GameObject& button =
            ButtonObject(scene, "Rotation " + std::to_string(mode), panel, {0.5f, 0.5f}, {x, -20}, {120, 120},
                         SpriteOf(art::RotationIconPicture(mode)),
                         Bind(settings, [mode](ScreenManagerSettings& s) { s.OnPressedRotation(mode); }));
        settings.m_buttonsRotation.emplace_back(&button);
        Label(scene, "Caption", panel, {0.5f, 0.5f}, {x, -98}, {136, 24}, modes[mode], 16);
    }

    Label(scene, "Caption", panel, {0.5f, 0.5f}, {-250, -158}, {440, 34}, "RESET ALL PROGRESS", 24, kCaption);
    Label(scene, "Hint", panel, {0.5f, 0.5f}, {-250, -188}, {440, 24}, "hold both buttons down together", 16);
    // These are put together by hand because a click is not enough: the manager has to hear of the
    // press and of the release separately to know whether both are held at once. The id tells it
    // which of the two changed. Dropping the release handler would leave a button counted as held
    // after the finger has gone.
    for (int id = 0; id < 2; ++id) {
        const Vec2 size{170, 64};
        GameObject& button = Element(scene, "Reset " + std::to_string(id), panel, {0.5f, 0.5f},
                                     {-350.0f + 200 * id, -245}, size)
                                 .Object();
        AddImage(button, Box(size, kRedButton), kWhite, true);
        Label(scene, "Label", button, {0.5f, 0.5f}, {0, 0}, size, "RESET", 24);
        auto& control = button.AddComponent<Button>();
        control.onPointerDown.AddListener(Bind(settings, [id](ScreenManagerSettings& s) { s.OnPointerDownReset(id); }));
        control.onPointerUp.AddListener(Bind(settings, [id](ScreenManagerSettings& s) { s.OnPointerUpReset(id); }));
    }
    Text& done = Label(scene, "Text - Reset Completed", panel, {0.5f, 0.5f}, {-250, -310}, {440, 34},
                       "ALL PROGRESS RESET", 24);
    done.Object().SetActive(false);
    settings.m_textResetCompleted = &done.Object();

    // The offset field: 3 world units (75 reference units each) around its centre.
    const Vec2 centre{240, -40};
    Label(scene, "Caption", panel, {0.5f, 0.5f}, {centre.x, 256}, {440, 34}, "WHERE A HELD SHAPE SITS", 24, kCaption);
    Label(scene, "Hint", panel, {0.5f, 0.5f}, {centre.x, 224}, {440, 24}, "touch inside the ring to move the shape",
          16);
    // A radius of 3 * 75 = 225 makes a ring 450 across, and the 456 of the picture leaves 3 units
    // around it. The rectangle and the picture must keep the same size, or the drawn ring no
    // longer matches the scale of 75 per world unit.
    AddImage(Element(scene, "Image - Offset Field", panel, {0.5f, 0.5f}, centre, {456, 456}).Object(),
             SpriteOf(art::OffsetFieldPicture(456)));
    RectTransform& mark = Element(scene, "Image - Offset Center", panel, {0.5f, 0.5f}, centre, {30, 30});
    AddImage(mark.Object(), SpriteOf(art::CentreMarkPicture()));
    // The 90 units below the centre stand for 90 / 75 = 1.2 world units, the default distance
    // between finger and held shape. Made after the field and the mark, the shape is drawn over
    // both.
    RectTransform& tBlock = Element(scene, "Image - Offset T-Block", panel, {0.5f, 0.5f}, centre + Vec2{0, -90},
                                    {96, 96});
    AddImage(tBlock.Object(), SpriteOf(art::TBlockPicture()));
    settings.m_imageOffsetCenter = &mark;
    settings.m_imageOffsetTBlock = &tBlock;
    // Created without a parent, so it belongs to the world and not to the canvas; its sizes are in
    // world units, unlike the rectangles around it.
    auto& twinkles = scene.CreateObject("Particle System - Offset Twinkles").AddComponent<ParticleSystem>();
    ParticleSettings& s = twinkles.settings;
    // With no automatic start, no looping and an emission rate of 0, nothing appears by itself:
    // particles have to be emitted explicitly. The maximum of 400 bounds how many can be alive,
    // and without gravity they do not fall away from where they were set.
    s.playOnAwake = false;
    s.looping = false;
    s.emissionRate = 0;
    s.maxParticles = 400;
    s.startLifetime = {0.3f, 0.7f};
    s.startSize = {0.04f, 0.1f};
    s.startColor = {1, 0.95f, 0.6f, 0.9f};
    s.gravityModifier = 0;
    settings.m_particleSystemOffsetTwinkles = &twinkles;
    // The twinkles live in the world, under the panel; this shows them over it.
    auto& view = Element(scene, "Offset Twinkles", panel, {0.5f, 0.5f}, centre, {0, 0}).Object()
                     .AddComponent<OverlayParticles>();
    // The view has no size of its own and just marks the centre at which the particles are drawn.
    // It must ignore touches, since it lies over the field the player is meant to touch.
    view.m_particles = &twinkles;
    view.SetColor({1, 0.9f, 0.55f, 0.9f});
    view.SetRaycastTarget(false);
}

void BuildInstructions(Scene& scene, GameObject& managers, GameObject& canvas) {
    auto& instructions =
        scene.CreateObject("Screen Manager Instructions", &managers).AddComponent<ScreenManagerInstructions>();
    GameObject& panel = PopUpPanel(scene, "Panel - Instructions", canvas);
    instructions.m_panelScreen = panel.GetComponent<RectTransform>();
    GameObject& card = VeilAndDraggableCard(scene, panel, "Card - Instructions", {940, 700});
    Heading(scene, card, {0, 296}, "HOW TO PLAY");
    BackButton(scene, card, {-370, 296}, Bind(instructions, [](ScreenManagerInstructions& i) { i.OnPressedBack(); }));
    BlueButton(scene, "Next", card, {360, -296}, {190, 60}, "NEXT PAGE",
               Bind(instructions, [](ScreenManagerInstructions& i) { i.OnPressedNext(); }));

    // The page covers the whole card, so positions on it count from the card's centre, just like
    // those of elements laid directly on the card. Grouping them lets the manager switch a page
    // with a single object.
    GameObject& pageA = Stretched(scene, "Page A", card).Object();
    AddImage(Element(scene, "Image - Shape Band", pageA, {0.5f, 0.5f}, {0, 190}, {300, 80}).Object(),
             SpriteOf(art::ShapeContainerPicture(300, 80)));
    Label(scene, "Text", pageA, {0.5f, 0.5f}, {0, 40}, {860, 190},
          "Take the shapes out of the band at the top\n"
          "and drag them onto the playfield below.\n"
          "When every shape has left the band and everything\n"
          "stands still, the level ends in a PERFECT BALANCE.",
          25);
    Label(scene, "Text", pageA, {0.5f, 0.5f}, {220, -180}, {560, 120},
          "Knock every block off the playfield\n"
          "for a PERFECT STRIKE and 10 bonus points.\n"
          "Points open the next level packs.",
          20, kGold);
    // The hand stands on its wrist and carries a shape down the card, held where the game holds
    // it: the block offset from the fingertip (1.2 below it by default, set when shown). It
    // slides from y -250 to -300, so the shape stays above the card's lower edge (-350).
    RectTransform& hand = Element(scene, "Image - Hand", card, {0.5f, 0.5f}, {-64, -250}, {66, 88}, {0.5f, 0});
    // The hand is a child of the card and not of page A, so switching that page off does not hide
    // it; it has to be hidden separately.
    AddImage(hand.Object(), SpriteOf(art::HandPicture()));
    // Anchored to the top edge of the hand, where the fingertip is, and as its child it follows
    // the slide without further work. The 90 units are again 1.2 world units at 75 each.
    RectTransform& heldShape = Element(scene, "Image - Held Shape", hand.Object(), {0.5f, 1}, {0, -90}, {76, 76});
    AddImage(heldShape.Object(), SpriteOf(art::TBlockPicture()));
    instructions.m_imageHand = &hand;
    instructions.m_imageHeldShape = &heldShape;
    instructions.m_screenA = &pageA;

    GameObject& pageB = Stretched(scene, "Page B", card).Object();
    Label(scene, "Caption", pageB, {0.5f, 0.5f}, {0, 200}, {600, 36}, "TIPS", 30, kCaption);
    auto& tips = pageB.AddComponent<TipsManager>();
    const char* texts[] = {
        "Turn a held shape with a second finger,\nthe mouse wheel or the keys A and D.",
        "A shape cannot be let go where it\ntouches another block.",
        "Glass cracks and breaks when it is hit hard.\nWood burns, and ice melts next to fire.",
        "Tap a cart or a motor to switch it on and off.",
        "The hammer, the erase bomb, the flame and the\ngravity piece each act on the block they land on.",
        "Blocks that fall off the playfield are worth points:\n2 for those that were there, 1 for your shapes.",
    };
    // The tips lie on the same spot, so one at a time should be visible. Their order here is the
    // order in the manager's list. The loop takes its length from the array, so a new tip needs
    // just another entry.
    for (size_t i = 0; i < std::size(texts); ++i)
        tips.m_textTips.emplace_back(
            &Label(scene, "Tip " + std::to_string(i), pageB, {0.5f, 0.5f}, {0, 40}, {820, 160}, texts[i], 27));
    BlueButton(scene, "PrevTip", pageB, {-160, -130}, {120, 60}, "<", Bind(tips, [](TipsManager& t) { t.OnPressedPrevTip(); }), 34);
    BlueButton(scene, "NextTip", pageB, {160, -130}, {120, 60}, ">", Bind(tips, [](TipsManager& t) { t.OnPressedNextTip(); }), 34);
    instructions.m_screenB = &pageB;
}

void BuildCredits(Scene& scene, GameObject& managers, GameObject& canvas) {
    auto& credits = scene.CreateObject("Screen Manager Credits", &managers).AddComponent<ScreenManagerCredits>();
    GameObject& panel = PopUpPanel(scene, "Panel - Credits", canvas);
    credits.m_panelScreen = panel.GetComponent<RectTransform>();
    // The first child runs the credits; the texts lie on the card.
    auto& runner = scene.CreateObject("Credits Manager", &panel).AddComponent<CreditsManager>();
    GameObject& card = VeilAndDraggableCard(scene, panel, "Card - Credits", {900, 640});
    Heading(scene, card, {0, 262}, "CREDITS");
    const char* texts[] = {
        "SKEWPOISE COLLECTION\n\na game by Skewpoise Studio",
        "DESIGN, CODE, PICTURES AND SOUNDS\n\nSkewpoise Studio\n\nevery picture and every sound\nis made by the game's own code",
        "PHYSICS\n\nBox2D\nMIT licence",
        "WINDOW, DRAWING, TEXT, SOUND AND PICTURES\n\nSDL2 \u2014 zlib licence\nSDL2_ttf, SDL2_mixer, SDL2_image \u2014 zlib licence",
        "STORAGE AND NETWORK\n\nSQLite \u2014 public domain\nlibcurl \u2014 curl licence\ncpp-httplib \u2014 MIT licence",
        "LETTERS\n\nDejaVu fonts \u2014 DejaVu fonts licence",
        "THANK YOU FOR PLAYING!",
    };
    // The texts share one place and are meant to be shown in turn. At 400 high around y 10 they
    // span -190 to 210, clear of the heading above and of the back button, whose top is at -232.
    for (size_t i = 0; i < std::size(texts); ++i)
        runner.m_textCredits.emplace_back(
            &Label(scene, "Credit " + std::to_string(i), card, {0.5f, 0.5f}, {0, 10}, {820, 400}, texts[i], 30));
    BackButton(scene, card, {0, -262}, Bind(credits, [](ScreenManagerCredits& c) { c.OnPressedBack(); }));
}

// --- The side areas of wide screens -------------------------------------------------------------

void BuildOverscan(Scene& scene, GameObject& managers, LevelManager& levelManager) {
    auto& overscan = scene.CreateObject("Overscan Manager", &managers).AddComponent<OverscanManager>();
    GameObject& canvas = MakeCanvas(scene, "Canvas - Overscan", kOverscanOrder);
    // The vines hug the screen's edges; the labels stand between them and the play area.
    constexpr float kVines = 60, kLabels = 88, kLabelOutline = 2.5f;
    // The pivot lies on the same screen edge as the anchor, so the vines stay at the edge however
    // wide the screen is. Their 800 units exceed the reference height of 768, leaving 16 to spare
    // at both ends.
    RectTransform& left = Element(scene, "Image - Vines Left", canvas, {0, 0.5f}, {0, 0}, {kVines, 800}, {0, 0.5f});
    RectTransform& right = Element(scene, "Image - Vines Right", canvas, {1, 0.5f}, {0, 0}, {kVines, 800}, {1, 0.5f});
    overscan.m_imageVinesLeft = &AddImage(left.Object(), SpriteOf(art::VinesPicture(60, 800, false)));
    overscan.m_imageVinesRight = &AddImage(right.Object(), SpriteOf(art::VinesPicture(60, 800, true)));
    // The label is 40 wide and centred 88 from the edge, so it spans 68 to 108 and stays clear of
    // the 60 units of vines. On the right the offsets are negative, because they count from the
    // right edge.
    overscan.m_textGameName = &Label(scene, "Text - Game Name", canvas, {0, 0.5f}, {kLabels, 40}, {40, 460}, "", 24);
    overscan.m_textLevel = &Label(scene, "Text - Level", canvas, {1, 0.5f}, {-kLabels, 70}, {90, 44}, "", 30);
    // The labels stand on the scenery itself, which can be as light as they are (snow, clouds).
    overscan.m_textGameName->SetOutline(kLabelOutline);
    overscan.m_textLevel->SetOutline(kLabelOutline);
    RectTransform& indicator =
        Element(scene, "Image - Perfect Strike Indicator", canvas, {1, 0.5f}, {-kLabels, 22}, {40, 40});
    // The image starts empty; the two sprites stored below are the ones it can be given.
    overscan.m_imagePerfectStrikeIndicator = &AddImage(indicator.Object(), nullptr);
    overscan.m_spritePerfectStrikeIndicatorYes = SpriteOf(art::PerfectStrikeIndicatorPicture(true));
    overscan.m_spritePerfectStrikeIndicatorNo = SpriteOf(art::PerfectStrikeIndicatorPicture(false));
    // The label is taken over at this moment, so the level manager must already have it when the
    // screens are built.
    overscan.m_textLevelOriginal = levelManager.m_textLevelNumber;
}

}  // namespace

// The order of the calls carries meaning. The level selection canvas must exist before the title,
// whose manager keeps a pointer to it. The end screen shares that canvas and is built after the
// level selection, so it is drawn over it. Settings, instructions and credits share the pop-up
// canvas, which has the highest order and therefore covers the rest. The startInLevel flag goes to
// both the level selection and the title, so that neither screen covers the level at the start.
void BuildScreens(Scene& scene, LevelManager& levelManager, bool startInLevel, bool developer) {
    GameObject& managers = scene.CreateObject("Screens");
    managers.AddComponent<ScreenBackKey>();
    BuildOverscan(scene, managers, levelManager);
    GameObject& levelSelectionCanvas = MakeCanvas(scene, "Canvas - Level Selection", kLevelSelectionOrder);
    BuildLevelSelection(scene, managers, levelSelectionCanvas, startInLevel);
    BuildTheEnd(scene, managers, levelSelectionCanvas);
    BuildTitle(scene, managers, levelSelectionCanvas, startInLevel, developer);
    GameObject& popUps = MakeCanvas(scene, "Canvas - Pop-Ups", kPopUpOrder);
    BuildSettings(scene, managers, popUps);
    BuildInstructions(scene, managers, popUps);
    BuildCredits(scene, managers, popUps);
}

}  // namespace skew
