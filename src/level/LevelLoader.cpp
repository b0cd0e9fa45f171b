/*
 * Makes no bodies: the level text is ignored and the cloning calls return null, while ClearLevel
 * destroys the children of the block storage if there is one.
 */
#include "level/LevelLoader.h"

#include "level/b2Body.h"
#include "registry/BlockStorage.h"

namespace skew {

LevelLoader::LevelLoader(const std::string&) {}
b2Body* LevelLoader::CloneTextBody(int, double, double, double, double, double, double) { return nullptr; }
b2Body* LevelLoader::CloneBody(int, double, double, double, double, double, double) { return nullptr; }
void LevelLoader::ClearLevel() {
    if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) storage->DestroyChildren();
}
b2Body* LevelLoader::InstantiateTemplate(int, double, double, double, int) { return nullptr; }

}  // namespace skew
