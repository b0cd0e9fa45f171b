/*
 * Runs the manager's children as a pool of clouds: an inactive child is free, an active one is in
 * flight. Each update drifts the active clouds and switches off those past the left side, then,
 * when the countdown runs out, tries to start one free child at the right. ChangeLevel sets the
 * picture choice and the tint that later spawns read.
 */
#include "scenery/CloudsManager.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "scenery/BackgroundManager.h"

namespace skew {

Ref<CloudsManager> CloudsManager::GetInstance() { return s_instance; }

void CloudsManager::OnCreate() { s_instance = this; }

void CloudsManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void CloudsManager::ChangeLevel(Game game, int levelID) {
    // Drawn once per level; clouds already in flight keep the picture they have.
    m_useToiletSprite = Random::Range(0.0f, 1.0f) < 0.05f;
    m_night = BackgroundManager::IsNightBand(game, levelID);
    for (size_t i = 0; i < Object().ChildCount(); ++i)
        if (auto* renderer = Object().Child(i)->GetComponent<SpriteRenderer>())
            renderer->SetColor(m_night ? m_nightColor : m_dayColor);
}

float CloudsManager::SpawnX(float halfWidth) {
    // With the camera at x 0, a screen half width of 10 and a cloud half width of 1 give 11; a
    // screen half width of 6 gives 7, which is raised to 7.86.
    return std::max(kSpawnX, Camera::Position().x + Camera::HalfWidth() + halfWidth);
}

float CloudsManager::LeaveX(float halfWidth) {
    return std::min(kLeaveX, Camera::Position().x - Camera::HalfWidth() - halfWidth);
}

float CloudsManager::LowestY(float halfHeight) const {
    // The covered height goes from reference units to pixels, then to world units: 100 units at
    // scale 1 and 100 pixels per unit raise the limit by 1.
    const float barTop = Camera::Position().y - Camera::kHalfHeight +
                         m_coveredAtBottom * Canvas::Scale() / Camera::PixelsPerUnit();
    // The outer min keeps the lower limit from passing kHighestY, so SpawnCloud never draws from a
    // reversed range.
    return std::min(kHighestY, std::max(kLowestY, barTop + halfHeight));
}

Vec2 CloudsManager::HalfSize(const GameObject& cloud) {
    const auto* renderer = cloud.GetComponent<SpriteRenderer>();
    const auto& sprite = renderer ? renderer->GetSprite() : nullptr;
    if (!sprite) return {};
    const Vec3 scale = cloud.LocalScale();
    return {sprite->Size().x * std::abs(scale.x) / 2, sprite->Size().y * std::abs(scale.y) / 2};
}

void CloudsManager::OnStart() {
    for (size_t i = 0; i < Object().ChildCount(); ++i) Object().Child(i)->SetActive(false);
}

void CloudsManager::OnUpdate() {
    const float dt = Time::DeltaTime();
    Drift(dt);
    m_spawnTime -= dt;
    if (m_spawnTime > 0) return;
    // Set before the attempt, so a spawn that finds no free cloud or no room also waits out a
    // whole interval.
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
        if (position.x < LeaveX(HalfSize(cloud).x)) cloud.SetActive(false);
    }
}

void CloudsManager::SpawnCloud() {
    GameObject* cloud = nullptr;
    for (size_t i = 0; i < Object().ChildCount() && !cloud; ++i)
        if (!Object().Child(i)->ActiveSelf()) cloud = Object().Child(i);
    if (!cloud) return;
    // The look first: where a cloud may start depends on its size.
    auto* renderer = cloud->GetComponent<SpriteRenderer>();
    if (renderer) {
        if (m_useToiletSprite) {
            renderer->SetSprite(m_spriteToilet);
        } else if (!m_sprites.empty()) {
            renderer->SetSprite(m_sprites[Random::Range(0, static_cast<int>(m_sprites.size()))]);
        }
        renderer->SetFlipX(Random::Range(0.0f, 1.0f) < 0.5f);
        renderer->SetColor(m_night ? m_nightColor : m_dayColor);
    }
    const float s = Random::Range(0.5f, 1.5f);
    cloud->SetLocalScale({s, s, 1});
    const Vec2 half = HalfSize(*cloud);
    const float x = SpawnX(half.x);
    // Each attempt draws a new height at the same x. If all are crowded, the cloud stays inactive
    // and remains free for a later spawn.
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        const float y = Random::Range(LowestY(half.y), kHighestY);
        bool crowded = false;
        for (size_t i = 0; i < Object().ChildCount() && !crowded; ++i) {
            const GameObject& other = *Object().Child(i);
            if (!other.ActiveSelf()) continue;
            const Vec3 at = other.Position();
            // Both gaps must be small: 1.5 across and 1 up is crowded, 1.5 across and 2.5 up is
            // not.
            crowded = std::abs(at.x - x) < kSpacing && std::abs(at.y - y) < kSpacing;
        }
        if (crowded) continue;
        cloud->SetPosition({x, y, 0});
        cloud->SetActive(true);
        return;
    }
}

}  // namespace skew
