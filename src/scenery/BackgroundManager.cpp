/*
 * Turns a game and a level number into a band of nine levels, and the band into a picture and a
 * sun that is shown or hidden. The band functions are static and use no instance, so the clouds
 * can ask for the night band by the same rule.
 */
#include "scenery/BackgroundManager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {
namespace {

constexpr int kLevelsPerBackground = 9;
constexpr int kLastIndexSkewpoise1 = 6;
constexpr int kLastIndexOthers = 4;

}  // namespace

Ref<BackgroundManager> BackgroundManager::GetInstance() { return s_instance; }

void BackgroundManager::OnCreate() { s_instance = this; }

void BackgroundManager::OnDestroy() {
    // A manager destroyed after its successor was created must not clear the successor's
    // registration.
    if (s_instance == this) s_instance = nullptr;
}

int BackgroundManager::BackgroundIndex(Game game, int levelID) {
    // Negative levels count as 0. Level 20 gives 20 / 9 = band 2; the last band starts at level 54
    // in Skewpoise1 and at 36 in the other two.
    const int band = std::max(levelID, 0) / kLevelsPerBackground;
    switch (game) {
        case Game::Skewpoise1: return std::min(band, kLastIndexSkewpoise1);
        case Game::Skewpoise2:
        case Game::Skewpoise3: return std::min(band, kLastIndexOthers);
    }
    return -1;
}

bool BackgroundManager::IsNightBand(Game game, int levelID) {
    const int index = BackgroundIndex(game, levelID);
    return index >= 0 && index == (game == Game::Skewpoise1 ? kLastIndexSkewpoise1 : kLastIndexOthers);
}

void BackgroundManager::SetBackground(Game game, int levelID) {
    const int index = BackgroundIndex(game, levelID);
    if (index < 0) return;
    if (m_sun) m_sun->SetActive(!IsNightBand(game, levelID));
    const std::vector<std::shared_ptr<Sprite>>* lists[] = {
        &m_backgroundSpritesSkewpoise1, &m_backgroundSpritesSkewpoise2, &m_backgroundSpritesSkewpoise3};
    // The enum value is the index, so the lists must keep the enumerators' order.
    const std::vector<std::shared_ptr<Sprite>>& sprites = *lists[static_cast<int>(game)];
    // A list shorter than the bands keeps its last picture; an empty one changes nothing.
    if (sprites.empty()) return;
    SetBackgroundSprite(sprites[std::min<size_t>(index, sprites.size() - 1)]);
}

void BackgroundManager::SetBackgroundSprite(const std::shared_ptr<Sprite>& sprite) {
    if (Object().ChildCount() == 0) return;
    if (auto* renderer = Object().Child(0)->GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
}

}  // namespace skew
