#pragma once
#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

// Placeholder interface; the catalogue and progress store fill it in.
class LevelDataManager : public Component {
public:
    static const char* GetLevelData(Game game, int level);
    static int GetLevelsMax(Game game);
};

}  // namespace skew
