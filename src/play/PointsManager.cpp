#include "play/PointsManager.h"

#include <algorithm>

#include "blocks/RoundPoints.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {
namespace {

// Canvas units per second; the canvas holds a hundred of them in a world unit.
constexpr float kDriftSpeed = 20;
// Near these lines a digit would leave the screen: it drifts back inwards instead.
constexpr float kEdgeX = 6.25f;
constexpr float kEdgeY = 4.75f;

}  // namespace

Ref<PointsManager> PointsManager::GetInstance() { return s_instance; }

void PointsManager::OnCreate() {
    s_instance = this;
    // The blocks below show their points through these; a destroyed pool shows nothing.
    RoundPoints& hooks = TheRoundPoints();
    const Ref<PointsManager> self = this;
    hooks.show = [self](int points, Vec3 position, float seconds) {
        return self ? self.Get()->AddPoint(points, position, seconds) : nullptr;
    };
    hooks.fadeAway = [self](GameObject* sprite) {
        if (self) self.Get()->FadeAway(sprite);
    };
    hooks.clearShown = [self] {
        if (self) self.Get()->Clear();
    };
    m_directions.assign(m_sprites.size(), Vec3{});
    m_times.assign(m_sprites.size(), 0);
    Clear();
}

void PointsManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void PointsManager::Clear() {
    std::fill(m_times.begin(), m_times.end(), 0.0f);
    std::fill(m_directions.begin(), m_directions.end(), Vec3{});
    for (Ref<GameObject>& sprite : m_sprites)
        if (sprite) sprite->SetActive(false);
}

GameObject* PointsManager::AddPoint(int points, Vec3 position, float seconds) {
    if (points < 1 || points > 9 || static_cast<size_t>(points) > m_numbers.size()) return nullptr;

    // A later test wins: a vertical edge overrules a horizontal one.
    Vec3 direction{};
    if (position.x < -kEdgeX) direction = {1, 0, 0};
    if (position.x > kEdgeX) direction = {-1, 0, 0};
    if (position.y < -kEdgeY) direction = {0, 1, 0};
    if (position.y > kEdgeY) direction = {0, -1, 0};

    for (size_t i = 0; i < m_sprites.size() && i < m_times.size(); ++i) {
        GameObject* sprite = m_sprites[i].Get();
        if (!sprite || sprite->ActiveSelf()) continue;
        sprite->SetActive(true);
        sprite->SetPosition(position);
        if (auto* renderer = sprite->GetComponent<SpriteRenderer>()) {
            renderer->SetSprite(m_numbers[points - 1]);
            renderer->SetColor({1, 1, 1, 1});
            renderer->SetSortingOrder(m_sortingOrder);
        }
        if (++m_sortingOrder > kLastSortingOrder) m_sortingOrder = kFirstSortingOrder;
        m_directions[i] = direction;
        m_times[i] = seconds;
        return sprite;
    }
    return nullptr;
}

int PointsManager::PoolIndex(const GameObject* sprite) const {
    if (!sprite) return -1;
    for (size_t i = 0; i < m_sprites.size(); ++i)
        if (m_sprites[i].Get() == sprite) return static_cast<int>(i);
    return -1;
}

void PointsManager::FadeAway(GameObject* sprite) {
    const int index = PoolIndex(sprite);
    if (index >= 0 && static_cast<size_t>(index) < m_times.size() && m_times[index] > 1) m_times[index] = 1;
}

void PointsManager::OnUpdate() {
    const float t = Time::UnscaledDeltaTime();
    for (size_t i = 0; i < m_sprites.size() && i < m_times.size(); ++i) {
        GameObject* sprite = m_sprites[i].Get();
        if (!sprite || !sprite->ActiveSelf()) continue;
        sprite->SetLocalPosition(sprite->LocalPosition() + m_directions[i] * (t * kDriftSpeed));
        m_times[i] -= t;
        if (m_times[i] <= 0) {
            sprite->SetActive(false);
        } else if (auto* renderer = sprite->GetComponent<SpriteRenderer>()) {
            renderer->SetColor({1, 1, 1, std::min(m_times[i], 1.0f)});
        }
    }
}

}  // namespace skew
