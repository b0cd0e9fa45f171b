#pragma once
#include <memory>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class Sprite;

// Clouds drifting from right to left; the manager's children are the pool of clouds. About one
// level in twenty every new cloud is the joke picture.
class CloudsManager : public Component {
public:
    static constexpr float kDriftSpeed = 0.5f;  // world units per second, leftwards
    static constexpr float kSpawnX = 7.86f;
    static constexpr float kLeaveX = -7.68f;
    static constexpr float kLowestY = -4.52f;
    static constexpr float kHighestY = 2.25f;
    static constexpr float kSpacing = 2;  // two clouds never start closer on both axes
    static constexpr int kPlacementAttempts = 16;

    bool m_useToiletSprite = false;
    std::vector<std::shared_ptr<Sprite>> m_sprites;
    std::shared_ptr<Sprite> m_spriteToilet;
    float m_spawnTime = 0;

    static Ref<CloudsManager> GetInstance();

    void ChangeLevel(Game game, int levelID);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Drift(float dt);
    void SpawnCloud();

    static inline Ref<CloudsManager> s_instance;
};

}  // namespace skew
