#include "catalogue/LevelDataManager.h"

namespace skew {

const char* LevelDataManager::GetLevelData(Game, int) { return nullptr; }
int LevelDataManager::GetLevelsMax(Game game) { return game == Game::Skewpoise1 ? 60 : 45; }

}  // namespace skew
