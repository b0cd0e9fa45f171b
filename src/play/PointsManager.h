#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace skew {

class GameObject;
class Sprite;

// The pool of digit sprites that float up where a block left play with its points. Its
// sprites live in a world canvas whose units set the drift speed; the pool is fixed, a free
// sprite is an inactive one.
class PointsManager : public Component {
public:
    static constexpr int kFirstSortingOrder = 32010;
    static constexpr int kLastSortingOrder = 32399;

    std::vector<Ref<GameObject>> m_sprites;          // set in the scene; each has a SpriteRenderer
    std::vector<std::shared_ptr<Sprite>> m_numbers;  // the digits 1 to 9, entry 0 for 1
    std::vector<Vec3> m_directions;
    std::vector<float> m_times;
    int m_sortingOrder = kFirstSortingOrder;
    // Reference units along the bottom of the screen that the in-game bar covers: a digit is
    // shown above them, where it can be read.
    float m_coveredAtBottom = 0;

    static Ref<PointsManager> GetInstance();

    // Shows a single digit at the world position for the given seconds, drifting inwards when
    // near an edge of the playfield. A block that left the screen shows its digit on the screen's
    // edge row (above the bar at the bottom), and a digit that would cover another shown one
    // moves aside. None for points outside 1 to 9 or when every sprite is busy.
    GameObject* AddPoint(int points, Vec3 position, float seconds);
    // A pool sprite with more than a second left fades out within the next second.
    void FadeAway(GameObject* sprite);
    void Clear();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    int PoolIndex(const GameObject* sprite) const;
    // Where a digit asked for at `position` is shown: on the screen, above the bar, clear of
    // the digits shown already.
    Vec3 ReadablePlace(Vec3 position) const;

    static inline Ref<PointsManager> s_instance;
};

}  // namespace skew
