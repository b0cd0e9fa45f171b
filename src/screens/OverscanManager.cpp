/*
 * Lays out the side areas by the window's shape and fades their labels. SetGameName only stores
 * the wanted name; OnUpdate compares it with the text on show, fades out while they differ, swaps
 * the text at zero alpha and fades back in. The game name's own alpha is the state of the fade,
 * which the level label and the indicator copy.
 */
#include "screens/OverscanManager.h"

#include <algorithm>

#include "catalogue/LevelDataManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/RoundScreens.h"

namespace skew {
namespace {

// Alpha moves by one per second, but a single long frame moves it by no more than this, so the
// fade stays visible after a stall.
constexpr float kFadeStepLimit = 0.05f;

}  // namespace

Ref<OverscanManager> OverscanManager::GetInstance() { return s_instance; }

void OverscanManager::OnCreate() {
    s_instance = this;
    // Looks the instance up at each call instead of capturing it, so a call after the manager is
    // gone does nothing.
    TheRoundScreens().updatePerfectStrike = [](Game game, int levelID) {
        if (Ref<OverscanManager> overscan = GetInstance()) overscan->UpdatePerfectStrikeIndicator(game, levelID);
    };
}

void OverscanManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void OverscanManager::UpdatePerfectStrikeIndicator(Game game, int levelID) {
    if (!m_imagePerfectStrikeIndicator) return;
    m_imagePerfectStrikeIndicator->SetSprite(LevelDataManager::GetLevelPerfectStrike(game, levelID)
                                                 ? m_spritePerfectStrikeIndicatorYes
                                                 : m_spritePerfectStrikeIndicatorNo);
}

void OverscanManager::OnStart() {
    if (m_textGameName) m_textGameName->SetColor({1, 1, 1, 0});
    if (m_textLevel) m_textLevel->SetColor({1, 1, 1, 0});
    if (m_imagePerfectStrikeIndicator) m_imagePerfectStrikeIndicator->SetColor({1, 1, 1, 0});
    FollowScreenShape();
}

// Wide enough, the side areas carry the vines and the labels and the bar drops its level
// number; narrower, the labels would lie over the playfield. Followed whenever the window's
// shape changes, not only at the start.
void OverscanManager::FollowScreenShape() {
    m_shapeWidth = Screen::Width();
    m_shapeHeight = Screen::Height();
    const float ratio = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // A 4:3 window (1.333) falls just below the limit, a 16:9 one (1.778) lies above it.
    m_isOverscanUsed = ratio >= kWideScreenRatio;
    if (m_textLevelOriginal) m_textLevelOriginal->Object().SetActive(!m_isOverscanUsed);
    if (m_imageVinesLeft) m_imageVinesLeft->Object().SetActive(m_isOverscanUsed);
    if (m_imageVinesRight) m_imageVinesRight->Object().SetActive(m_isOverscanUsed);
    // OnUpdate leaves the labels alone on a narrow screen, so they are hidden here; once it is
    // wide again they fade in from zero.
    if (!m_isOverscanUsed) {
        if (m_textGameName) m_textGameName->SetColor({1, 1, 1, 0});
        if (m_textLevel) m_textLevel->SetColor({1, 1, 1, 0});
        if (m_imagePerfectStrikeIndicator) m_imagePerfectStrikeIndicator->SetColor({1, 1, 1, 0});
    }
}

void OverscanManager::OnUpdate() {
    if (Screen::Width() != m_shapeWidth || Screen::Height() != m_shapeHeight) FollowScreenShape();
    if (!m_isOverscanUsed || !m_textGameName) return;
    const float step = std::min(Time::UnscaledDeltaTime(), kFadeStepLimit);
    const float current = m_textGameName->GetColor().a;
    float a = current;
    // With kNoGame the fade goes on downwards even when the text already matches, so the labels
    // stay hidden until a game is named.
    if (m_textGameName->GetText() != m_gameName || m_gameName == kNoGame) {
        a -= step;
        if (a <= 0) {
            m_textGameName->SetText(m_gameName);
            a = 0;
        }
    } else {
        a = std::min(a + step, 1.0f);
    }
    if (a != current) {
        m_textGameName->SetColor({1, 1, 1, a});
        if (m_textLevel) m_textLevel->SetColor({1, 1, 1, a});
        if (m_imagePerfectStrikeIndicator) m_imagePerfectStrikeIndicator->SetColor({1, 1, 1, a});
    }
    // The bar's level text is the source even while its object is inactive, and a change is copied
    // at once, without waiting for the fade.
    if (m_textLevelOriginal && m_textLevel && m_textLevelOriginal->GetText() != m_textLevel->GetText())
        m_textLevel->SetText(m_textLevelOriginal->GetText());
}

}  // namespace skew
