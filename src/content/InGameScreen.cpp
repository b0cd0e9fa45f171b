/*
 * Builds the whole in-game screen once: a canvas with the bottom bar, the messages of the balance
 * test and the level-end buttons. Small helpers each make one kind of part from code-painted
 * rounded panels, and the last function places them by hand-set offsets. Control runs from a
 * button to the level manager through a Ref looked up on every click. Display runs the other way:
 * the manager is given the addresses of the texts and objects, and the messages, covers and end
 * buttons start inactive. Lookups by child name rely on the names the helpers give, so a part has
 * to be built before it is looked up.
 */
#include "content/InGameScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "play/LevelManager.h"
#include "screens/InGameBarScale.h"

namespace skew {
namespace {

// The fourth number is alpha: the bar and the message panels stay below 1 so the playfield shows
// through, while the buttons are opaque.
constexpr Color kBarColor{0.08f, 0.1f, 0.16f, 0.62f};
constexpr Color kButtonColor{0.2f, 0.45f, 0.78f, 1};
constexpr Color kDeveloperButtonColor{0.42f, 0.42f, 0.46f, 1};
constexpr Color kEndButtonColor{0.25f, 0.62f, 0.3f, 1};
constexpr Color kPanelColor{0.1f, 0.12f, 0.2f, 0.78f};
constexpr Color kCaption{0.78f, 0.84f, 0.95f, 1};

constexpr float kBarHeight = kInGameBarHeight;  // the button row and the description row above it
// Also the height of the wider bar buttons, and the button height handed to InGameBarScale.
constexpr float kButtonSize = 52;

// A rounded rectangle of the given size in reference units with a lighter rim along the top
// and a darker one along the bottom, so it reads as something to press. Painted at twice the
// reference size: sharp on screens up to twice the reference canvas.
std::shared_ptr<Sprite> RoundedPanel(Vec2 size, float radius, bool raised) {
    // A 52 unit side becomes 104 pixels; the minimum of 4 keeps a tiny or zero size from giving an
    // empty texture.
    const int width = std::max(4, static_cast<int>(std::lround(size.x * 2)));
    const int height = std::max(4, static_cast<int>(std::lround(size.y * 2)));
    const float r = radius * 2;
    // Captures by value, because the painting may run on first use, after this function has
    // returned.
    auto picture = Texture::Painted(width, height, [=](Texture& texture) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Distance outside the rounded rectangle shrunk by r (negative inside it).
                const float px = x + 0.5f, py = y + 0.5f;
                // How far the pixel lies beyond the inner rectangle whose sides are r in from the
                // picture's. With a width of 104 and r of 20, px 0.5 gives 19.5 and px 50.5 gives
                // 0, so only the corners have both dx and dy above 0 and come out round.
                const float dx = std::max({r - px, px - (width - r), 0.0f});
                const float dy = std::max({r - py, py - (height - r), 0.0f});
                const float edge = std::sqrt(dx * dx + dy * dy) - r;  // 0 on the outline
                // A ramp one pixel wide smooths the corners: edge -0.5 gives 1, 0 gives 0.5 and
                // 0.5 gives 0. On a straight side the outermost pixel centre has edge -0.5, so it
                // stays opaque.
                const float coverage = std::clamp(0.5f - edge, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                float shade = 1;
                if (raised) {
                    const float rim = 3.0f;
                    if (py > height - rim - 1 && edge > -rim * 3) shade = 1.25f;  // top (y upwards)
                    if (edge > -rim) shade = 0.62f;
                    shade *= 0.9f + 0.1f * py / height;
                }
                // Only grey is painted; the hue comes from the colour the caller sets on the
                // Image. Shade is capped because the factors above can take it past 1.
                texture.SetPixel(x, y, {std::min(shade, 1.0f), std::min(shade, 1.0f), std::min(shade, 1.0f), coverage});
            }
        }
    });
    // Two pixels per unit undoes the doubling above: 104 pixels show as 52 units. Change both
    // together.
    return Sprite::FromTexture(picture, 2);
}

using widgets::Element;
using widgets::Label;

// A panel that fills its parent, behind the parent's other children.
Image& AddFill(Scene& scene, const std::string& name, GameObject& parent, Color color, Vec2 size, float radius,
               bool raised) {
    auto& rect = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    // Anchored to the parent's corners with no extra size, so the rectangle follows the parent.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = rect.Object().AddComponent<Image>();
    // The size shapes only the painted picture, not the layout; pass the parent's size, or the
    // corners are stretched.
    image.SetSprite(RoundedPanel(size, radius, raised));
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Filled by position, so the order of the fields matters. Trailing fields may be left out: the
// score button gives only its size and keeps the default colour and an empty label.
struct ButtonLook {
    Vec2 size{kButtonSize, kButtonSize};
    Color color = kButtonColor;
    std::string label;
    float fontSize = 22;
};

GameObject& AddButton(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                      const ButtonLook& look, std::function<void()> onClick) {
    GameObject& object = Element(scene, name, parent, anchor, position, look.size).Object();
    auto& image = object.AddComponent<Image>();
    // The radius of 10 is repeated in AddMask, so that the cover's corners match the button's.
    image.SetSprite(RoundedPanel(look.size, 10, true));
    image.SetColor(look.color);
    object.AddComponent<Button>().onClick.AddListener(std::move(onClick));
    // With an empty label there is no child named "Label"; the play/edit button is later searched
    // for that child.
    if (!look.label.empty())
        Label(scene, "Label", object, {0.5f, 0.5f}, {0, 0}, look.size, look.label, look.fontSize);
    return object;
}

// A dark cover over a button whose level is out of reach.
void AddMask(Scene& scene, GameObject& button, Vec2 size) {
    // Added after AddButton has made the label, so the cover lies over the words as well as the
    // button.
    Image& mask = AddFill(scene, "Image - Mask", button, {0.05f, 0.05f, 0.1f, 0.62f}, size, 10, false);
    mask.Object().SetActive(false);
}

// One of the messages of the balance test: a panel with its words, hidden until needed.
GameObject& AddMessage(Scene& scene, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                       const std::string& words, float fontSize, Color color) {
    GameObject& object = Element(scene, name, parent, {0.5f, 0.5f}, position, size).Object();
    // The panel goes in before the words so that they are drawn in front of it.
    AddFill(scene, "Panel", object, color, size, 14, false);
    Label(scene, "Words", object, {0.5f, 0.5f}, {0, 0}, size, words, fontSize);
    object.SetActive(false);
    return object;
}

// A burst of coloured sparks at a world point, played when a level is won by a strike.
void AddSparks(Scene& scene, GameObject& parent, Vec2 at, Color color) {
    GameObject& object = scene.CreateObject("Particle System - Sparks", &parent);
    // Set in world units after parenting, unlike the canvas parts, which are placed in reference
    // units.
    object.SetPosition({at.x, at.y, 0});
    auto& system = object.AddComponent<ParticleSystem>();
    ParticleSettings& s = system.settings;
    // Showing the parent message does not set the sparks off; they have to be played explicitly.
    s.playOnAwake = false;
    s.looping = false;
    s.duration = 1;
    // No steady stream: all 120 sparks come from one burst at time 0, within the limit of 200, and
    // the last fades after 1.6 seconds.
    s.emissionRate = 0;
    s.bursts = {{0, 120}};
    s.maxParticles = 200;
    s.startLifetime = {0.8f, 1.6f};
    s.startSpeed = {2, 6};
    s.startSize = {0.06f, 0.14f};
    s.startColor = color;
    s.gravityModifier = 0.6f;
    s.shapeRadius = 0.3f;
    system.SetSortingOrder(20);
}

}  // namespace

GameObject& BuildInGameScreen(Scene& scene, LevelManager& manager) {
    Ref<LevelManager> target(&manager);
    // Turns a handler of the manager into a click callback. It holds copies of the Ref and the
    // handler, since the buttons outlive this function, and a click does nothing once the Ref
    // gives null.
    auto call = [target](void (LevelManager::*handler)()) {
        return [target, handler] {
            if (LevelManager* levelManager = target.Get()) (levelManager->*handler)();
        };
    };

    GameObject& canvas = scene.CreateObject("In-Game Screen");
    canvas.AddComponent<Canvas>();

    // The bar along the bottom: left the level, right the points, the description above.
    auto& barRect = scene.CreateObject("Bottom Bar", &canvas).AddComponent<RectTransform>();
    // Stretched across the screen's width; with the pivot at the bottom, the height extends
    // upwards from the screen's edge.
    barRect.SetAnchors({0, 0}, {1, 0});
    barRect.SetPivot({0.5f, 0});
    barRect.SetSizeDelta({0, kBarHeight});
    GameObject& bar = barRect.Object();
    auto& barScale = bar.AddComponent<InGameBarScale>();
    barScale.m_buttonHeight = kButtonSize;
    barScale.m_barHeight = kBarHeight;
    auto& barImage = bar.AddComponent<Image>();
    barImage.SetColor(kBarColor);
    barImage.SetRaycastTarget(false);

    // Buttons 52 high span 8 to 60, which leaves the description, centred at 82 and 28 high, 68 to
    // 96 inside the bar's 100.
    const float row = 34;  // centre of the button row above the screen's bottom
    const ButtonLook menu{{92, kButtonSize}, kButtonColor, "MENU", 20};
    // Positions are written as left edge plus half the width: 12 + 46 puts this button at 12 to
    // 104, and the next one starts at 112.
    AddButton(scene, "Menu", bar, {0, 0}, {12 + 46, row}, menu, call(&LevelManager::OnPressedMenu));
    const ButtonLook retry{{92, kButtonSize}, kButtonColor, "RETRY", 20};
    AddButton(scene, "Retry", bar, {0, 0}, {112 + 46, row}, retry, call(&LevelManager::OnPressedRetry));

    const ButtonLook arrow{{kButtonSize, kButtonSize}, kButtonColor, "", 26};
    GameObject& prev = AddButton(scene, "Prev", bar, {0, 0}, {236 + 26, row}, {arrow.size, arrow.color, "<", 30},
                                 call(&LevelManager::OnPressedPrev));
    AddMask(scene, prev, arrow.size);
    manager.m_textLevelNumber =
        &Label(scene, "Text - Level Number", bar, {0, 0}, {294 + 55, row}, {110, 50}, "1-1", 38);
    GameObject& next = AddButton(scene, "Next", bar, {0, 0}, {410 + 26, row}, {arrow.size, arrow.color, ">", 30},
                                 call(&LevelManager::OnPressedNext));
    AddMask(scene, next, arrow.size);
    manager.m_levelButtonPrev = &prev;
    manager.m_levelButtonNext = &next;

    // Points of the run (the score button: what every block is worth), best and total.
    GameObject& score = AddButton(scene, "ScoreValue", bar, {1, 0}, {-494 + 58, row}, {{116, kButtonSize}},
                                  call(&LevelManager::OnPressedScoreValue));
    Label(scene, "Caption", score, {0.5f, 1}, {0, -10}, {116, 16}, "POINTS", 13, kCaption);
    manager.m_textPoints = &Label(scene, "Text - Points", score, {0.5f, 0}, {0, 19}, {116, 32}, "0", 28);
    // A plain element, not a button: best and total take no clicks.
    GameObject& best = Element(scene, "Best", bar, {1, 0}, {-370 + 50, row}, {100, kButtonSize}).Object();
    Label(scene, "Caption", best, {0.5f, 1}, {0, -10}, {100, 16}, "BEST", 13, kCaption);
    manager.m_textPointsBest = &Label(scene, "Text - Points Best", best, {0.5f, 0}, {0, 19}, {100, 32}, "0", 28);
    GameObject& total = Element(scene, "Total", bar, {1, 0}, {-262 + 50, row}, {100, kButtonSize}).Object();
    Label(scene, "Caption", total, {0.5f, 1}, {0, -10}, {100, 16}, "TOTAL", 13, kCaption);
    manager.m_textPointsTotal =
        &Label(scene, "Text - Points Total", total, {0.5f, 0}, {0, 19}, {100, 32}, "0", 28);

    GameObject& information = AddButton(scene, "InformationToggle", bar, {1, 0}, {-154 + 26, row},
                                        {arrow.size, arrow.color, "i", 30},
                                        call(&LevelManager::OnPressedInformationToggle));
    // The cross is a text character laid over the "i"; the manager gets its object, to switch it
    // on and off.
    GameObject& cross =
        Label(scene, "Image - Red Cross", information, {0.5f, 0.5f}, {0, 0}, arrow.size, "\u2715", 40,
                 {0.92f, 0.15f, 0.12f, 1})
            .Object();
    cross.SetActive(false);
    manager.m_spriteInformationToggleRedCross = &cross;

    // For developers: switch between play and edit mode, print the layout.
    const Vec2 small{44, 44};
    GameObject& playEdit = AddButton(scene, "PlayEdit", bar, {1, 0}, {-94 + 22, row},
                                     {small, kDeveloperButtonColor, "ED\nIT", 13},
                                     call(&LevelManager::OnPressedPlayEdit));
    // Needs the look above to keep a non-empty label, as the result of the search is used
    // unchecked.
    manager.m_textButtonPlayEdit = playEdit.FindChild("Label")->GetComponent<Text>();
    AddButton(scene, "Print", bar, {1, 0}, {-44 + 22, row}, {small, kDeveloperButtonColor, "PRI\nNT", 13},
              call(&LevelManager::OnPressedPrint));
    manager.m_textPlayEdit =
        &Label(scene, "Text - Play Edit", bar, {1, 0}, {-70, 82}, {130, 18}, "PLAY MODE", 13, kCaption);

    // Shifted 40 to the left to clear the play mode text: at a width of 1024 it spans 92 to 852,
    // and that text starts at 889.
    Text& description =
        Label(scene, "Text - Block Information", bar, {0.5f, 0}, {-40, 82}, {760, 28}, "", 20);
    description.Object().SetActive(false);
    manager.m_textBlockInformation = &description;

    // The balance test: the breathing pause with its timer bar, the slowing-down, the end.
    // The timer bar sits in the breathing message, under its words; full at a local scale of
    // 100: 300 by 14 reference units.
    GameObject& takeADeepBreath = AddMessage(scene, "Sprite - Take A Deep Breath", canvas, {0, 130}, {440, 100},
                                             "TAKE A DEEP BREATH", 32, kPanelColor);
    // Raises the words to make room for the timer bar, whose back is centred 24 below the middle.
    takeADeepBreath.FindChild("Words")->GetComponent<RectTransform>()->SetAnchoredPosition({0, 18});
    GameObject& timerBack =
        Element(scene, "Timer Bar Back", takeADeepBreath, {0.5f, 0.5f}, {0, -24}, {308, 22}).Object();
    AddFill(scene, "Panel", timerBack, {0.02f, 0.02f, 0.05f, 0.8f}, {308, 22}, 8, false);
    // The pivot on the left edge keeps that end in place while the x scale changes: 100 gives 300
    // units and 50 gives 150, both starting 4 inside the back. The back is 8 larger each way, so a
    // full bar has a margin of 4 all round.
    auto& timerRect = Element(scene, "Sprite - Timer Bar", timerBack, {0, 0.5f}, {4, 0}, {3, 0.14f}, {0, 0.5f});
    timerRect.Object().SetLocalScale({100, 100, 1});
    auto& timerImage = timerRect.Object().AddComponent<Image>();
    timerImage.SetColor({0.98f, 0.78f, 0.2f, 1});
    timerImage.SetRaycastTarget(false);
    GameObject& timerBar = timerRect.Object();
    // Hidden by its own flag: showing the breathing message brings up the empty back, and the bar
    // has to be activated as well.
    timerBar.SetActive(false);
    // Takes the same place as the breathing message, so the two would overlap if shown together.
    GameObject& slowingDown = AddMessage(scene, "Sprite - Slowing Down", canvas, {0, 130}, {440, 62},
                                         "SLOWING DOWN", 32, kPanelColor);
    GameObject& perfectBalance = AddMessage(scene, "Sprite - Perfect Balance", canvas, {0, 40}, {560, 110},
                                            "PERFECT BALANCE!", 52, {0.12f, 0.36f, 0.2f, 0.85f});
    AddSparks(scene, perfectBalance, {-3.5f, 1}, {1, 0.85f, 0.3f, 1});
    AddSparks(scene, perfectBalance, {3.5f, 1}, {0.5f, 0.85f, 1, 1});

    manager.m_spriteTakeADeepBreath = &takeADeepBreath;
    manager.m_spriteSlowingDown = &slowingDown;
    manager.m_spriteTimerBar = &timerBar;
    manager.m_spritePerfectBalance = &perfectBalance;
    manager.m_textPerfectBalance = perfectBalance.FindChild("Words")->GetComponent<Text>();
    // The timer bar is listed beside its own message because it is switched separately.
    manager.m_notificationSprites = {&takeADeepBreath, &timerBar, &slowingDown, &perfectBalance};

    // The level-end buttons, placed side by side below the middle when a run ends.
    GameObject& endButtons = Element(scene, "Level End Buttons", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object();
    const ButtonLook end{{76, 60}, kEndButtonColor, "", 17};
    // Offsets of 83 with widths of 76 leave gaps of 7. The names and handlers repeat those of the
    // bar's buttons.
    GameObject& endPrev = AddButton(scene, "Prev", endButtons, {0.5f, 0.5f}, {-83, -114},
                                    {end.size, end.color, "PREV", 17}, call(&LevelManager::OnPressedPrev));
    GameObject& endRetry = AddButton(scene, "Retry", endButtons, {0.5f, 0.5f}, {0, -114},
                                     {end.size, end.color, "RETRY", 17}, call(&LevelManager::OnPressedRetry));
    GameObject& endNext = AddButton(scene, "Next", endButtons, {0.5f, 0.5f}, {83, -114},
                                    {end.size, end.color, "NEXT", 17}, call(&LevelManager::OnPressedNext));
    for (GameObject* button : {&endPrev, &endRetry, &endNext}) button->SetActive(false);
    manager.m_buttonPerfectBalancePrev = &endPrev;
    manager.m_buttonPerfectBalanceRetry = &endRetry;
    manager.m_buttonPerfectBalanceNext = &endNext;

    // Created without a parent, so it stands beside the returned canvas, not under it.
    manager.m_fireworksRoot = &scene.CreateObject("Fireworks Root");
    return canvas;
}

}  // namespace skew
