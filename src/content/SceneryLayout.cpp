/*
 * Fills a scene with what lies behind the level: a background picture, a glittering sun and a pool
 * of clouds. BuildScenery loads the pictures into the fields of the two manager components and
 * creates the objects they work with. Those objects get their renderers from one helper, which
 * puts them on the same sorting layer, so the order numbers alone decide that clouds cover the sun
 * and the sun covers the picture.
 */
#include "content/ScreensLayout.h"

#include "content/InGameScreen.h"
#include "content/pictures/SceneryPictures.h"
#include "platform/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/AnimatedSprite.h"
#include "scenery/BackgroundManager.h"
#include "scenery/CloudsManager.h"

namespace skew {
namespace {

namespace art = pictures;

// Behind everything of the level, in this order.
constexpr int kBackgroundOrder = -1000;
constexpr int kSunOrder = -950;
constexpr int kCloudOrder = -900;
constexpr int kCloudPool = 8;

SpriteRenderer& SkyRenderer(GameObject& object, int order) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSortingLayerName("Background");
    renderer.SetSortingOrder(order);
    return renderer;
}

}  // namespace

void BuildScenery(Scene& scene) {
    auto& backgrounds = scene.CreateObject("Background Manager").AddComponent<BackgroundManager>();
    std::vector<std::shared_ptr<Sprite>>* lists[3] = {&backgrounds.m_backgroundSpritesSkewpoise1,
                                                      &backgrounds.m_backgroundSpritesSkewpoise2,
                                                      &backgrounds.m_backgroundSpritesSkewpoise3};
    // The index g picks the target list and is also cast to Game, so the order of the lists must
    // match the values of that enum.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < art::kBackgroundCount[g]; ++i)
            lists[g]->push_back(Sprite::FromTexture(art::BackgroundPicture(static_cast<Game>(g), i),
                                                    art::kBackgroundPixelsPerUnit));
    GameObject& picture = scene.CreateObject("Background", &backgrounds.Object());
    // Calling front() needs a non-empty vector, so the first game must have at least one
    // background by now.
    SkyRenderer(picture, kBackgroundOrder).SetSprite(backgrounds.m_backgroundSpritesSkewpoise1.front());

    GameObject& sun = scene.CreateObject("Sun");
    sun.SetPosition({art::kSunWorldPosition.x, art::kSunWorldPosition.y, 0});
    SkyRenderer(sun, kSunOrder);
    auto& glitter = sun.AddComponent<AnimatedSprite>();
    for (const auto& frame : art::SunFrames()) glitter.m_frames.push_back(Sprite::FromTexture(frame));
    glitter.m_frameTimeS = 0.25f;
    backgrounds.m_sun = &sun;

    auto& clouds = scene.CreateObject("Clouds Manager").AddComponent<CloudsManager>();
    for (int i = 0; i < art::kCloudVariants; ++i) clouds.m_sprites.push_back(Sprite::FromTexture(art::CloudPicture(i)));
    clouds.m_spriteToilet = Sprite::FromTexture(art::JokeCloudPicture());
    clouds.m_coveredAtBottom = kInGameBarHeight;
    // The pooled clouds get a colour but no sprite here; the pictures to choose from lie in the
    // manager's list.
    for (int i = 0; i < kCloudPool; ++i) {
        GameObject& cloud = scene.CreateObject("Cloud " + std::to_string(i), &clouds.Object());
        SkyRenderer(cloud, kCloudOrder).SetColor(clouds.m_dayColor);
    }
}

}  // namespace skew
