#include "scenery/CloudsManager.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {

Ref<CloudsManager> CloudsManager::GetInstance() { return s_instance; }

void CloudsManager::OnCreate() { s_instance = this; }

void CloudsManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void CloudsManager::ChangeLevel(Game, int) { m_useToiletSprite = Random::Range(0.0f, 1.0f) < 0.05f; }

void CloudsManager::OnStart() {
    for (size_t i = 0; i < Object().ChildCount(); ++i) Object().Child(i)->SetActive(false);
}

void CloudsManager::OnUpdate() {
    const float dt = Time::DeltaTime();
    Drift(dt);
    m_spawnTime -= dt;
    if (m_spawnTime > 0) return;
    m_spawnTime = Random::Range(0.5f, 4.0f);
    SpawnCloud();
}

void CloudsManager::Drift(float dt) {
    for (size_t i = 0; i < Object().ChildCount(); ++i) {
        GameObject& cloud = *Object().Child(i);
        if (!cloud.ActiveSelf()) continue;
        Vec3 position = cloud.Position();
        position.x -= kDriftSpeed * dt;
        cloud.SetPosition(position);
        if (position.x < kLeaveX) cloud.SetActive(false);
    }
}

void CloudsManager::SpawnCloud() {
    GameObject* cloud = nullptr;
    for (size_t i = 0; i < Object().ChildCount() && !cloud; ++i)
        if (!Object().Child(i)->ActiveSelf()) cloud = Object().Child(i);
    if (!cloud) return;
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        const float y = Random::Range(kLowestY, kHighestY);
        bool crowded = false;
        for (size_t i = 0; i < Object().ChildCount() && !crowded; ++i) {
            const GameObject& other = *Object().Child(i);
            if (!other.ActiveSelf()) continue;
            const Vec3 at = other.Position();
            crowded = std::abs(at.x - kSpawnX) < kSpacing && std::abs(at.y - y) < kSpacing;
        }
        if (crowded) continue;
        cloud->SetPosition({kSpawnX, y, 0});
        if (auto* renderer = cloud->GetComponent<SpriteRenderer>()) {
            if (m_useToiletSprite) {
                renderer->SetSprite(m_spriteToilet);
            } else if (!m_sprites.empty()) {
                renderer->SetSprite(m_sprites[Random::Range(0, static_cast<int>(m_sprites.size()))]);
            }
            renderer->SetFlipX(Random::Range(0.0f, 1.0f) < 0.5f);
        }
        const float s = Random::Range(0.5f, 1.5f);
        cloud->SetLocalScale({s, s, 1});
        cloud->SetActive(true);
        return;
    }
}

}  // namespace skew
