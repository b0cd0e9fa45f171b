/*
 * Shows one shout picture from the scene's list and takes it away again. EnableShout starts the
 * countdown, which OnUpdate runs down frame by frame to fade and finally hide the picture.
 */
#include "play/ShoutsManager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {

Ref<ShoutsManager> ShoutsManager::GetInstance() { return s_instance; }

void ShoutsManager::OnCreate() { s_instance = this; }

void ShoutsManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void ShoutsManager::EnableShout(int index) {
    for (size_t i = 0; i < m_shouts.size(); ++i) {
        GameObject* shout = m_shouts[i].Get();
        if (!shout) continue;
        const bool shown = static_cast<int>(i) == index;
        shout->SetActive(shown);
        if (!shown) continue;
        if (auto* renderer = shout->GetComponent<SpriteRenderer>()) renderer->SetColor({1, 1, 1, 1});
        // Set only when a picture is really shown. With an index outside the list the old
        // countdown stays, and OnUpdate leaves it alone while no shout is active.
        m_shoutTime = kShoutTime;
    }
}

void ShoutsManager::EnableShoutRandom() { EnableShout(Random::Range(0, static_cast<int>(m_shouts.size()))); }

void ShoutsManager::OnUpdate() {
    if (m_shoutTime <= 0) return;
    GameObject* shown = nullptr;
    for (Ref<GameObject>& shout : m_shouts) {
        if (shout && shout->ActiveSelf()) {
            shown = shout.Get();
            break;
        }
    }
    if (!shown) return;
    m_shoutTime -= Time::UnscaledDeltaTime();
    if (m_shoutTime <= 0) {
        shown->SetActive(false);
    } else if (auto* renderer = shown->GetComponent<SpriteRenderer>()) {
        // With 1.5 seconds left the alpha is 1, with 0.4 left it is 0.4.
        renderer->SetColor({1, 1, 1, std::min(m_shoutTime, 1.0f)});
    }
}

}  // namespace skew
