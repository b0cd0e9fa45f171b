// The starting information: the level's tip and the points information.
#include <algorithm>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ScreenCover.h"
#include "play/LevelManager.h"

namespace skew {

namespace {

// The tip of a level, by the key its pictures' names begin with. Levels without an entry show
// none.
struct LevelTip {
    std::optional<Game> game;  // none: every game
    int level;
    const char* key;
};
// Searched from the top, the first entry that fits winning. The key is looked for as written,
// capitals included, inside the names of the picture objects, so renaming either one leaves that
// level without its tip.
constexpr LevelTip kLevelTips[] = {
    {std::nullopt, 0, "Use The Shapes"},
    {std::nullopt, 1, "Tap The Screen With"},
    {Game::Skewpoise1, 2, "When You Clear The Playfield"},
    {Game::Skewpoise1, 3, "These Shapes Fly"},
    {Game::Skewpoise1, 4, "The Mass Of These"},
    {Game::Skewpoise1, 8, "These Shapes Are Filled"},
    {Game::Skewpoise1, 10, "A Bomb Destroys All"},
    {Game::Skewpoise1, 11, "The Glass Blocks"},
    {Game::Skewpoise1, 25, "These Propellers Rotate"},
    {Game::Skewpoise1, 52, "You Can Break"},
    {Game::Skewpoise2, 3, "A Bomb Destroys All"},
    {Game::Skewpoise2, 6, "The Glass Blocks"},
    {Game::Skewpoise2, 9, "These Carts Have No"},
    {Game::Skewpoise2, 12, "These Shapes Are Filled"},
    {Game::Skewpoise2, 15, "These Shapes Fly"},
    {Game::Skewpoise2, 18, "These Turbines Make"},
    {Game::Skewpoise2, 20, "The Mass Of These"},
    {Game::Skewpoise2, 24, "You Can Break"},
    {Game::Skewpoise2, 27, "You Can Turn On And Off"},
    {Game::Skewpoise2, 30, "These Motorized Tires"},
    {Game::Skewpoise2, 33, "These Carts Have A Motor"},
    {Game::Skewpoise3, 2, "You Can Also Use A"},
    {Game::Skewpoise3, 4, "Ice Blocks Melt"},
    {Game::Skewpoise3, 6, "With A Gravity Change"},
    {Game::Skewpoise3, 9, "A Bomb Destroys All"},
    {Game::Skewpoise3, 12, "The Disintegrator Destroys"},
    {Game::Skewpoise3, 15, "These Shapes Are Filled"},
    {Game::Skewpoise3, 16, "The Mass Of These"},
    {Game::Skewpoise3, 18, "You Can Break"},
    {Game::Skewpoise3, 21, "These Shapes Fly"},
    {Game::Skewpoise3, 24, "These Carts Have A Motor"},
};
constexpr float kLevelTipTime = 16;

}  // namespace

// Clears whatever the previous level left on view before searching, so a level without an entry
// ends with no tip at all. For example, level 3 of Skewpoise2 passes over the rows of Skewpoise1
// and shows "A Bomb Destroys All".
void LevelManager::ShowLevelTip() {
    HideStartingInfos();
    for (const LevelTip& tip : kLevelTips) {
        if ((!tip.game || *tip.game == m_game) && tip.level == m_levelID) {
            ShowStartingInfo(tip.key, kLevelTipTime);
            return;
        }
    }
}

// Turns on each picture whose object name contains the key, so one tip may consist of several
// pictures. The clock starts only if at least one was found. The colour is set back to white
// because an earlier fade leaves its low alpha behind.
void LevelManager::ShowStartingInfo(const std::string& key, float seconds) {
    bool matched = false;
    for (const Ref<SpriteRenderer>& sprite : m_spriteStartingInfos) {
        if (!sprite || sprite->Object().Name().find(key) == std::string::npos) continue;
        sprite->Object().SetActive(true);
        sprite->SetColor({1, 1, 1, 1});
        matched = true;
    }
    if (matched) m_startingInfoTime = seconds;
}

void LevelManager::HideStartingInfos() {
    for (const Ref<SpriteRenderer>& sprite : m_spriteStartingInfos)
        if (sprite) sprite->Object().SetActive(false);
}

// Unscaled time keeps the countdown independent of the game's time scale. Alpha is twice the
// seconds left during the last half second, so 0.25 s left gives 0.5. Clamping at 0 gives a last
// pass with alpha 0, which turns the pictures off; after that the check above returns early.
void LevelManager::UpdateStartingInfos() {
    // Behind the level selection a tip waits, whole, for the player to come back.
    if (CoveringScreens().levelSelection || m_startingInfoTime <= 0) return;
    m_startingInfoTime = std::max(0.0f, m_startingInfoTime - Time::UnscaledDeltaTime());
    const float alpha = m_startingInfoTime <= 0.5f ? m_startingInfoTime * 2 : 1.0f;
    for (const Ref<SpriteRenderer>& sprite : m_spriteStartingInfos) {
        if (!sprite || !sprite->Object().ActiveSelf()) continue;
        sprite->SetColor({1, 1, 1, alpha});
        if (alpha <= 0) sprite->Object().SetActive(false);
    }
}

}  // namespace skew
