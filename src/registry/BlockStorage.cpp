#include "registry/BlockStorage.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace skew {

Ref<BlockStorage> BlockStorage::GetInstance() { return s_instance; }
void BlockStorage::OnCreate() { s_instance = this; }
void BlockStorage::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}
const ObjectTemplate* BlockStorage::GetTemplate(int templateNumber) const {
    auto it = m_templates.find(templateNumber);
    return it == m_templates.end() || !it->second ? nullptr : &it->second->description;
}
bool BlockStorage::IsBlockMovable(int) { return true; }
bool BlockStorage::IsBlockMovable(const GameObject&) const { return false; }
bool BlockStorage::IsDynamic(const GameObject&) const { return false; }
bool BlockStorage::IsInsideShapeContainer(const GameObject& block) const { return block.Position().y > kShapeContainerY; }
bool BlockStorage::IsInsidePlayfield(const GameObject&) const { return false; }
int BlockStorage::AreAllBlocksOnThePlayfield() const { return 0; }
bool BlockStorage::AreAllBlocksStable() const { return true; }
bool BlockStorage::IsABlockBurning() const { return false; }
bool BlockStorage::IsPlayfieldEmpty() const { return true; }
bool BlockStorage::AreThereBlocksOnlyInShapeContainer(const GameObject*) const { return true; }
void BlockStorage::FreezeBlock(GameObject&) {}
void BlockStorage::UnFreezeBlock(GameObject&) {}
void BlockStorage::StartFreezeShapeContainer() {}
void BlockStorage::StartFreezePlayfield() {}
void BlockStorage::Damp() {}
int BlockStorage::DestroyOutOfBoundsBlocks(const GameObject*) { return 0; }
int BlockStorage::DestroyAllBlocks() { return 0; }
void BlockStorage::DestroyChildren() {
    GameObject& root = Object();
    while (root.ChildCount() > 0) GetScene().DestroyImmediate(*root.Child(root.ChildCount() - 1));
}
void BlockStorage::FixPointsAtStart() {}
void BlockStorage::SetBrickTextures(Game) {}
void BlockStorage::SetBGBrickTextures(Game, int) {}
void BlockStorage::ActivateHackSP1_14_1() {}
void BlockStorage::ActivateHackSP2_13_2() {}
void BlockStorage::ActivateHackSP3_13_3() {}
void BlockStorage::SetBlockGraphicsToBehindButtons() {}
std::string BlockStorage::PrintLevel(const std::string&) { return {}; }
void BlockStorage::ReplaceSpriteTexture(SpriteRenderer&, std::shared_ptr<Texture>) {}

}  // namespace skew
