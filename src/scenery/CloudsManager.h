#pragma once
#include <memory>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace skew {

class Sprite;

// Clouds drifting from right to left; the manager's children are the pool of clouds. About one
// level in twenty every new cloud is the joke picture. A cloud comes in and goes out beyond the
// screen's sides at any width, keeps above the bar at the bottom of the screen (scenery never
// shows through it), and is dimmed in the night sky of a game's last band.
class CloudsManager : public Component {
public:
    static constexpr float kDriftSpeed = 0.5f;  // world units per second, leftwards
    // The nearest a cloud's centre comes in and goes out (a 4:3 screen reaches 6.83): on wider
    // screens, and for wide clouds, it is farther, wholly outside.
    static constexpr float kSpawnX = 7.86f;
    static constexpr float kLeaveX = -7.68f;
    static constexpr float kLowestY = -4.52f;  // raised so the cloud's bottom clears the bar
    static constexpr float kHighestY = 2.25f;
    static constexpr float kSpacing = 2;  // two clouds never start closer on both axes
    static constexpr int kPlacementAttempts = 16;

    bool m_useToiletSprite = false;
    bool m_night = false;
    // Reference units along the bottom of the screen that the in-game bar covers.
    float m_coveredAtBottom = 0;
    Color m_dayColor{1, 1, 1, 0.92f};
    Color m_nightColor{0.36f, 0.4f, 0.55f, 0.7f};
    std::vector<std::shared_ptr<Sprite>> m_sprites;
    std::shared_ptr<Sprite> m_spriteToilet;
    float m_spawnTime = 0;

    static Ref<CloudsManager> GetInstance();

    void ChangeLevel(Game game, int levelID);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // The world x beyond which a cloud of that half width is wholly off the screen, each side.
    static float SpawnX(float halfWidth);
    static float LeaveX(float halfWidth);
    // The lowest centre a cloud of that half height may have: its bottom above the bar.
    float LowestY(float halfHeight) const;

private:
    void Drift(float dt);
    void SpawnCloud();
    static Vec2 HalfSize(const GameObject& cloud);

    static inline Ref<CloudsManager> s_instance;
};

}  // namespace skew
