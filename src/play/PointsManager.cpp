#include "play/PointsManager.h"

#include <algorithm>
#include <cmath>

#include "blocks/RoundPoints.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

namespace skew {
namespace {

// Canvas units per second; the canvas holds a hundred of them in a world unit.
constexpr float kDriftSpeed = 20;
// Near these lines a digit would leave the screen: it drifts back inwards instead.
constexpr float kEdgeX = 6.25f;
constexpr float kEdgeY = 4.75f;

// How far a digit's centre keeps from the screen's edges (and the bar's top), and from another
// digit's centre: a digit is 0.55 high and a little narrower.
constexpr float kEdgeMargin = 0.35f;
constexpr float kDigitSpacing = 0.45f;

}  // namespace

Vec3 PointsManager::ReadablePlace(Vec3 position) const {
    const Vec2 camera = Camera::Position();
    const float covered = m_coveredAtBottom * Canvas::Scale() / Camera::PixelsPerUnit();
    const float left = camera.x - Camera::HalfWidth() + kEdgeMargin;
    const float right = camera.x + Camera::HalfWidth() - kEdgeMargin;
    const float bottom = camera.y - Camera::kHalfHeight + covered + kEdgeMargin;
    const float top = camera.y + Camera::kHalfHeight - kEdgeMargin;
    Vec3 place{std::clamp(position.x, left, std::max(left, right)), std::clamp(position.y, bottom, std::max(bottom, top)),
               position.z};
    // Side by side with the digits it would cover: to the right, or to the left at the edge.
    auto covers = [&](Vec3 at) {
        for (const Ref<GameObject>& sprite : m_sprites) {
            const GameObject* shown = sprite.Get();
            if (!shown || !shown->ActiveSelf()) continue;
            const Vec3 other = shown->Position();
            const float apart = kDigitSpacing - 1e-3f;  // one spacing to the side is clear
            if (std::abs(other.x - at.x) < apart && std::abs(other.y - at.y) < apart) return true;
        }
        return false;
    };
    for (int step = 1; step <= 8 && covers(place); ++step) {
        const float shift = kDigitSpacing * static_cast<float>((step + 1) / 2) * (step % 2 ? 1 : -1);
        Vec3 beside{place.x + shift, place.y, place.z};
        if (beside.x < left || beside.x > right) continue;
        if (!covers(beside)) return beside;
    }
    return place;
}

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
        const Vec3 place = ReadablePlace(position);
        sprite->SetActive(true);
        sprite->SetPosition(place);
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
