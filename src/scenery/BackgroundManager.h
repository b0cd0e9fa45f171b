#pragma once
#include <memory>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class Sprite;

// The picture behind the playfield, a new one every nine levels, drawn by the sprite renderer
// of the manager's first child.
class BackgroundManager : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> m_backgroundSpritesSkewpoise1;  // at least 7
    std::vector<std::shared_ptr<Sprite>> m_backgroundSpritesSkewpoise2;  // at least 5
    std::vector<std::shared_ptr<Sprite>> m_backgroundSpritesSkewpoise3;  // at least 5
    // The sun over the playfield: the last band of every game is a starry night, where it has no place.
    Ref<GameObject> m_sun;

    static Ref<BackgroundManager> GetInstance();

    void SetBackground(Game game, int levelID);
    // Which picture of the game's list a level shows; -1 for a game outside the three.
    static int BackgroundIndex(Game game, int levelID);
    // The game's last band, the night sky.
    static bool IsNightBand(Game game, int levelID);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetBackgroundSprite(const std::shared_ptr<Sprite>& sprite);

    static inline Ref<BackgroundManager> s_instance;
};

}  // namespace skew
