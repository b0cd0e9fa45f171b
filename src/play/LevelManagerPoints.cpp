// The run's score: stored as it grows, shown in the three score texts.
#include <string>

#include "audio/SFXPlayer.h"
#include "catalogue/LevelDataManager.h"
#include "platform/ui/Text.h"
#include "play/BonusRoundSprite.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew {

void LevelManager::UpdatePoints() {
    if (m_points != m_pointsStored && m_keepsProgress) {
        LevelDataManager::SetLevelPoints(m_game, m_levelID, m_points);
        m_pointsTotal = LevelDataManager::GetLevelPointsTotal(m_game);
        m_pointsStored = m_points;
        if (m_pointsNeededForNextPack >= 0 && m_pointsTotal >= m_pointsNeededForNextPack) {
            // A pack earned is not to be lost to a crash before the level ends.
            LevelDataManager::Flush();
            // A level pack has opened; the next threshold is read now, so the notice shows once.
            m_pointsNeededForNextPack = LevelDataManager::GetPointsNeededToUnlockNextLevelPack(m_game);
            if (m_spriteTheNextLevelPackIsOpen) m_spriteTheNextLevelPackIsOpen->Appear(0);
            if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) {
                switch (m_game) {
                    case Game::Skewpoise1:
                        sfx->PlaySFXUnlockLevelPackSP1();
                        break;
                    case Game::Skewpoise2:
                        sfx->PlaySFXUnlockLevelPackSP2();
                        break;
                    case Game::Skewpoise3:
                        sfx->PlaySFXUnlockLevelPackSP3();
                        break;
                }
            }
        }
    }
    if (m_pointsBest < m_points) {
        m_pointsBest = m_points;
        UpdateLevelButtons();
    }
    if (m_textPoints) m_textPoints->SetText(std::to_string(m_points));
    if (m_textPointsBest) m_textPointsBest->SetText(std::to_string(m_pointsBest));
    if (m_textPointsTotal) m_textPointsTotal->SetText(std::to_string(m_pointsTotal));
}

void LevelManager::OnPressedScoreValue() {
    if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXButtonClick();
    if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) storage->ShowPoints();
    HideStartingInfos();
    ShowStartingInfo("Points Information", 6);
}

}  // namespace skew
