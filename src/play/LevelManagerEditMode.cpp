// Edit mode: a level-building tool inside the game.
#include "play/LevelManager.h"
#include "platform/ui/Text.h"
#include "registry/BlockStorage.h"

namespace skew {

void LevelManager::OnPressedPlayEdit() {
    m_isInEditMode = !m_isInEditMode;
    if (m_textPlayEdit) m_textPlayEdit->SetText(m_isInEditMode ? "EDIT MODE" : "PLAY MODE");
    if (m_textButtonPlayEdit) m_textButtonPlayEdit->SetText(m_isInEditMode ? "PL\nAY" : "ED\nIT");
    ClearAndLoadLevel();
}

void LevelManager::OnPressedPrint() {
    if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) storage->PrintLevel("LevelLoader");
}

void LevelManager::HandleEditModeKeys(Vec2) {}

void LevelManager::HandleEditModeSizes(Vec2) {}

}  // namespace skew
