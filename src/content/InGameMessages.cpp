/*
 * Builds the messages that appear over the play: the digits of the points, shouts, tips, a
 * warning, the bonus sprites and the template of the fireworks. BuildInGameMessages runs one
 * helper for each. The points and shouts get manager objects of their own that hold their sprites,
 * while the rest are handed to the level manager through its members. Sprites go through
 * AddSprite, which puts them on the message layer, and those used later are made now and kept
 * inactive. Sizes are in world units, with conversions wherever a scaled canvas lies between.
 */
#include "content/InGameMessages.h"

#include <memory>
#include <string>
#include <vector>

#include "content/InGameScreen.h"
#include "content/MessagePictures.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "play/BonusRoundSprite.h"
#include "play/LevelManager.h"
#include "play/NotificationSprite.h"
#include "play/PointsManager.h"
#include "play/ShoutsManager.h"

namespace skew {
namespace {

namespace pictures = message_pictures;

// World-space canvases hold a hundred units in a world unit: the drift of the digits and the
// sizes of the bonus sprites are given in those units.
constexpr float kCanvasScale = 0.01f;
// The pool is made once at this size; this code adds no more sprites to it later.
constexpr int kPointSprites = 48;
constexpr float kDigitHeight = 0.55f;

// Drawn over the blocks, below the digits of the points.
constexpr const char* kMessageLayer = "Foreground";
// The base from which the messages are stacked: fireworks 10 below it, tips on it, then shouts at
// +10, the warning at +20, bonus sprites at +30 and their particles at +40. A new message has to
// find its place among these.
constexpr int kMessageOrder = 31000;

constexpr Color kTipPanel{0.09f, 0.11f, 0.2f, 0.86f};
constexpr Color kTipInk{1, 1, 1, 1};
constexpr Color kWarningPanel{0.45f, 0.08f, 0.1f, 0.9f};

// The tips: each object's name begins with the key the level manager looks for; the picture
// carries the whole tip. Two lines at most, so a tip covers little of the playfield.
struct Tip {
    const char* name;
    const char* words;
};
// Adjacent literals join without a space, so a text continued on the next source line must carry
// its own. Line breaks in the picture come from the \n in the words.
constexpr Tip kTips[] = {
    {"Use The Shapes - Tip",
     "Use the shapes at the top: drag them onto the playfield\nand let go. Place every shape and keep it all "
     "in balance!"},
    {"Tap The Screen With - Tip",
     "Tap the screen with a second finger beside the shape you hold\nto turn it (on a computer: the mouse "
     "wheel, or A and D)."},
    {"When You Clear The Playfield - Tip",
     "When you clear the playfield of every block\nyou make a PERFECT STRIKE: 10 bonus points!"},
    {"These Shapes Fly - Tip",
     "These shapes fly: each has a gravity of its own\nand falls towards its own bottom, wherever it points."},
    {"The Mass Of These - Tip", "The mass of these shapes is five times that of the others."},
    {"These Shapes Are Filled - Tip", "These shapes are filled with helium:\nthey float upwards unless something holds them."},
    {"A Bomb Destroys All - Tip",
     "A bomb destroys all kinds of blocks except glass and hinges.\nDrop it onto the block you want gone."},
    {"The Glass Blocks - Tip",
     "The glass blocks crack when they are hit,\nand break when they are hit too hard."},
    {"These Propellers Rotate - Tip", "These propellers rotate freely on their axles."},
    {"You Can Break - Tip", "You can break glass blocks with the hammer:\ndrop it onto the glass."},
    {"These Carts Have No - Tip", "These carts have no motor: they roll freely on their wheels."},
    {"These Turbines Make - Tip",
     "These turbines make a turn when pushed:\nwhat rests on them does not stay put."},
    {"You Can Turn On And Off - Tip", "You can turn on and off the motors by tapping them."},
    {"These Motorized Tires - Tip", "These motorized tires turn when you tap them: tap again to stop."},
    {"These Carts Have A Motor - Tip", "These carts have a motor: tap a wheel to start or stop it."},
    {"You Can Also Use A - Tip",
     "You can also use a special item: drop it onto the block\nit acts on. A blinking block shows its "
     "target."},
    {"Ice Blocks Melt - Tip", "Ice blocks melt when the flame piece touches them."},
    {"With A Gravity Change - Tip",
     "With a gravity change piece you turn the gravity of one block:\nit falls the way the piece points."},
    {"The Disintegrator Destroys - Tip",
     "The disintegrator destroys every block that falls into it,\nfor its points."},
    {"Points Information",
     "Every block that leaves play scores: 2 for a block that lay on the\nplayfield at the start, 1 for a "
     "shape you placed. The digits show each value."},
};
// Low, just above the bottom bar, where it covers the least of the play.
constexpr Vec3 kTipPlace{0, -3.22f, 0};

constexpr const char* kShouts[] = {"OOPS!", "WHOOPS!", "THERE IT GOES!", "BYE BYE!", "OH NO!"};
constexpr Vec3 kShoutPlace{-4.7f, 1.6f, 0};
constexpr float kShoutTilt = 8;

// The parent may be null, as for the shouts and the warning. The object is returned active;
// callers that want it hidden deactivate it themselves.
GameObject& AddSprite(Scene& scene, const std::string& name, GameObject* parent,
                      std::shared_ptr<Sprite> sprite, int order) {
    GameObject& object = scene.CreateObject(name, parent);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingLayerName(kMessageLayer);
    renderer.SetSortingOrder(order);
    return object;
}

void AddPointsPool(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas - Points");
    canvas.SetLocalScale({kCanvasScale, kCanvasScale, 1});
    auto& manager = scene.CreateObject("Points Manager").AddComponent<PointsManager>();
    manager.m_coveredAtBottom = kInGameBarHeight;
    // Digit 1 lands at index 0, so the picture of a digit d is at d - 1, and there is none for
    // zero. This must run before the pool is filled, because the sprites start out with
    // m_numbers[0].
    for (int digit = 1; digit <= 9; ++digit)
        manager.m_numbers.push_back(pictures::Digit(digit, kDigitHeight));
    for (int i = 0; i < kPointSprites; ++i) {
        GameObject& sprite =
            AddSprite(scene, "Point", &canvas, manager.m_numbers[0], PointsManager::kFirstSortingOrder);
        // Undoes the canvas scale: 100 times 0.01 is 1, so a digit painted 0.55 high also appears
        // 0.55 high in the world.
        sprite.SetLocalScale({1 / kCanvasScale, 1 / kCanvasScale, 1});
        sprite.SetActive(false);
        manager.m_sprites.push_back(&sprite);
    }
}

void AddShouts(Scene& scene) {
    auto& manager = scene.CreateObject("Shouts Manager").AddComponent<ShoutsManager>();
    for (const char* words : kShouts) {
        GameObject& shout =
            AddSprite(scene, std::string("Shout - ") + words, nullptr,
                      pictures::Rimmed(words, 0.45f, {1, 0.62f, 0.2f, 1}), kMessageOrder + 10);
        shout.SetPosition(kShoutPlace);
        shout.SetRotation(kShoutTilt);
        shout.SetActive(false);
        manager.m_shouts.push_back(&shout);
    }
}

void AddTips(Scene& scene, LevelManager& levelManager) {
    GameObject& root = scene.CreateObject("Starting Infos");
    for (const Tip& tip : kTips) {
        GameObject& sprite = AddSprite(scene, tip.name, &root,
                                       pictures::Panel(tip.words, 0.34f, kTipPanel, kTipInk), kMessageOrder);
        // All tips share one place and one order, so two active at once would cover each other.
        sprite.SetPosition(kTipPlace);
        sprite.SetActive(false);
        levelManager.m_spriteStartingInfos.push_back(sprite.GetComponent<SpriteRenderer>());
    }
}

// Unlike the shouts and tips, this object is not deactivated here. Its order puts it above both if
// they overlap.
void AddBadPickUpNotification(Scene& scene, LevelManager& levelManager) {
    GameObject& object = AddSprite(scene, "Sprite - You Can Only Pick Up", nullptr,
                                   pictures::Panel("You can only pick up the shapes\nwaiting at the top!",
                                                   0.38f, kWarningPanel, kTipInk),
                                   kMessageOrder + 20);
    object.SetPosition({0, -1.1f, 0});
    levelManager.m_spriteYouCanOnlyPickUp = &object.AddComponent<NotificationSprite>();
}

// Two bursts of sparks along the width of a landed bonus sprite.
void AddLandingParticles(Scene& scene, GameObject& sprite, float width, Color colour) {
    // The first pass makes the sparks, which fall, and the second the dust, which is larger,
    // slower and drifts up through its negative gravity.
    for (int i = 0; i < 2; ++i) {
        GameObject& object = scene.CreateObject(i == 0 ? "Particles - Sparks" : "Particles - Dust", &sprite);
        auto& system = object.AddComponent<ParticleSystem>();
        ParticleSettings& s = system.settings;
        s.playOnAwake = false;
        s.looping = false;
        s.duration = 0.5f;
        // With no steady emission and no play on awake, nothing shows until the system is started
        // from code; then a single burst of 60 or 40 comes at time 0, within the limit of 80.
        s.emissionRate = 0;
        s.bursts = {{0, i == 0 ? 60 : 40}};
        s.maxParticles = 80;
        s.startLifetime = i == 0 ? FloatRange{0.5f, 1.0f} : FloatRange{0.8f, 1.4f};
        s.startSpeed = i == 0 ? FloatRange{1.5f, 4} : FloatRange{0.3f, 1};
        s.startSize = i == 0 ? FloatRange{0.05f, 0.12f} : FloatRange{0.12f, 0.24f};
        s.startColor = i == 0 ? colour : Color{1, 1, 1, 0.5f};
        s.gravityModifier = i == 0 ? 0.4f : -0.05f;
        s.shapeRadius = 0.5f;
        s.shapeScale = {width, 0.4f};
        system.SetSortingLayerName(kMessageLayer);
        system.SetSortingOrder(kMessageOrder + 40);
    }
}

BonusRoundSprite& AddBonusSprite(Scene& scene, GameObject& canvas, const std::string& name,
                                 std::shared_ptr<Sprite> picture, Vec2 at, Color sparks) {
    // Must be read before the picture is moved into AddSprite, which leaves the pointer empty. A
    // picture 2 units wide, shown at 115 canvas units per unit, rests 2.3 wide in the world.
    const float width = picture->Size().x * BonusRoundSprite::kRestingSize * kCanvasScale;
    GameObject& object = AddSprite(scene, name, &canvas, std::move(picture), kMessageOrder + 30);
    object.SetPosition({at.x, at.y, 0});
    AddLandingParticles(scene, object, width, sparks);
    return object.AddComponent<BonusRoundSprite>();
}

void AddBonusSprites(Scene& scene, LevelManager& levelManager) {
    GameObject& canvas = scene.CreateObject("Canvas - Bonus");
    canvas.SetLocalScale({kCanvasScale, kCanvasScale, 1});
    // At rest a bonus sprite is 115 canvas units per unit of its picture: pictures are painted
    // for that size.
    const float toPicture = 1 / (BonusRoundSprite::kRestingSize * kCanvasScale);
    const Color gold{1, 0.82f, 0.25f, 1};
    const char* words[] = {"PERFECT", "STRIKE", "+10"};
    std::shared_ptr<Sprite> strike[3];
    float rowWidth = 0;
    constexpr float kGap = 0.35f;
    // The three words are painted and measured first, because the left end of a centred row
    // depends on its total width. Gaps count only between words, two in all.
    for (int i = 0; i < 3; ++i) {
        // Asks for a height of 0.8 / 1.15, about 0.7, which the resting size brings back to 0.8 in
        // the world.
        strike[i] = pictures::Rimmed(words[i], 0.8f * toPicture, gold);
        rowWidth += strike[i]->Size().x / toPicture + (i > 0 ? kGap : 0);
    }
    Ref<BonusRoundSprite>* slots[] = {&levelManager.m_spritePerfectStrike1,
                                      &levelManager.m_spritePerfectStrike2,
                                      &levelManager.m_spritePerfectStrike3};
    float left = -rowWidth / 2;
    for (int i = 0; i < 3; ++i) {
        // Sprites are placed by their centres, hence half a width is added to the left edge.
        // Widths of 3, 2 and 1 make a row of 6.7 from -3.35, with centres at -1.85, 1 and 2.85,
        // and the last word ends at 3.35.
        const float width = strike[i]->Size().x / toPicture;
        *slots[i] =
            &AddBonusSprite(scene, canvas, std::string("Sprite - Perfect Strike ") + std::to_string(i + 1),
                            strike[i], {left + width / 2, 2.1f}, gold);
        left += width + kGap;
    }
    // Below the level-end buttons, one line: clear of the strike row and the level-end panel
    // above them, of the shapes' digits in the container, and of the row where the digits of
    // blocks that fell off the bottom are shown (over the bar).
    levelManager.m_spriteTheNextLevelPackIsOpen = &AddBonusSprite(
        scene, canvas, "Sprite - The Next Level Pack Is Open",
        pictures::Rimmed("THE NEXT LEVEL PACK IS OPEN!", 0.42f * toPicture, {0.55f, 0.95f, 0.5f, 1}),
        {0, -2.5f}, {0.6f, 1, 0.55f, 1});
}

// Makes a template only and puts nothing into the scene. Each instance plays by itself, once: a
// single burst of 200 particles, below the limit of 220, that shrink to nothing by the end of
// their lives. The order keeps it beneath the other messages made here.
std::shared_ptr<const TemplateAsset> FireworksTemplate() {
    ObjectTemplate firework;
    firework.name = "Fireworks";
    firework
        .With("ParticleSystem", {{"duration", 0.2f},
                                 {"looping", false},
                                 {"playOnAwake", true},
                                 {"maxParticles", 220},
                                 {"lifetime", Vec2{0.9f, 1.5f}},
                                 {"speed", Vec2{1.8f, 3.6f}},
                                 {"size", Vec2{0.09f, 0.17f}},
                                 {"gravityModifier", 0.25f},
                                 {"emissionRate", 0.0f},
                                 {"burstCount", 200},
                                 {"shapeRadius", 0.05f},
                                 {"sizeOverLifetime", std::vector<Vec2>{{0, 1}, {0.7f, 0.8f}, {1, 0}}},
                                 {"sortingLayer", std::string(kMessageLayer)},
                                 {"sortingOrder", kMessageOrder - 10}})
        .With("Fireworks");
    return std::make_shared<const TemplateAsset>(std::move(firework));
}

}  // namespace

// The level manager must already exist, since the tips, the warning, the bonus sprites and the
// fireworks are stored in it. The helpers do not use each other's results, so their order is free.
void BuildInGameMessages(Scene& scene, LevelManager& levelManager) {
    AddPointsPool(scene);
    AddShouts(scene);
    AddTips(scene, levelManager);
    AddBadPickUpNotification(scene, levelManager);
    AddBonusSprites(scene, levelManager);
    levelManager.m_fireworksTemplate = FireworksTemplate();
}

}  // namespace skew
