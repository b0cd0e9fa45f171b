// The starting information: the level's tip and the points information.
#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"

namespace skew {

void LevelManager::ShowLevelTip() { HideStartingInfos(); }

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

void LevelManager::UpdateStartingInfos() {
    if (m_startingInfoTime <= 0) return;
    m_startingInfoTime = std::max(0.0f, m_startingInfoTime - Time::UnscaledDeltaTime());
    const float alpha = m_startingInfoTime <= 0.5f ? m_startingInfoTime * 2 : 1.0f;
    for (const Ref<SpriteRenderer>& sprite : m_spriteStartingInfos) {
        if (!sprite || !sprite->Object().ActiveSelf()) continue;
        sprite->SetColor({1, 1, 1, alpha});
        if (alpha <= 0) sprite->Object().SetActive(false);
    }
}

}  // namespace skew
