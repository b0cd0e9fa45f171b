/*
 * Slides the end screen in and, once it rests at its shown offset, counts the points up one by
 * one. Show() fixes the total and resets the count; OnUpdate() moves the panel first and then
 * turns elapsed time into points, choosing the medal and redrawing the bar after each point. The
 * maximum is looked up again from the level manager's current game whenever it is needed, while
 * the total is read once in Show().
 */
#include "screens/ScreenManagerTheEnd.h"

#include <algorithm>
#include <string>

#include "audio/BGMPlayer.h"
#include "audio/SFXPlayer.h"
#include "catalogue/LevelDataManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "play/RoundScreens.h"
#include "screens/ScreenInFront.h"
#include "screens/ScreenManagerTitle.h"
#include "screens/ScreenSlide.h"

namespace skew {
namespace {

Game CurrentGame() {
    Ref<LevelManager> level = LevelManager::GetInstance();
    return level ? level->m_game : Game::Skewpoise1;
}

}  // namespace

Ref<ScreenManagerTheEnd> ScreenManagerTheEnd::GetInstance() { return s_instance; }

void ScreenManagerTheEnd::OnCreate() {
    s_instance = this;
    InstallScreenCover();
    // The hook captures nothing and looks the instance up when it is called, so after OnDestroy()
    // has cleared the instance a call does nothing.
    TheRoundScreens().showTheEnd = [] {
        if (Ref<ScreenManagerTheEnd> theEnd = GetInstance()) theEnd->Show();
    };
}

void ScreenManagerTheEnd::OnDestroy() {
    // An instance destroyed after a newer one was created must not clear the newer one's entry.
    if (s_instance == this) s_instance = nullptr;
}

int ScreenManagerTheEnd::MaxPoints() const {
    const int game = static_cast<int>(CurrentGame());
    return game >= 0 && game < static_cast<int>(m_maxPoints.size()) ? m_maxPoints[game] : 0;
}

void ScreenManagerTheEnd::Show() {
    m_isHiding = false;
    m_isShowing = true;
    if (Ref<BGMPlayer> bgm = BGMPlayer::GetInstance()) bgm->Play(MusicTrack::TheEnd);
    const Game game = CurrentGame();
    const int index = static_cast<int>(game);
    if (m_textGame)
        m_textGame->SetText(std::string("SKEWPOISE ") + (index >= 0 && index < 3 ? std::to_string(index + 1) : ""));
    m_pointsShown = 0;
    m_pointsTotal = LevelDataManager::GetLevelPointsTotal(game);
    if (m_textScoreMaxValue) m_textScoreMaxValue->SetText(std::to_string(MaxPoints()));
    UpdateScoreBar();
}

void ScreenManagerTheEnd::Hide() {
    m_isHiding = true;
    m_isShowing = false;
}

bool ScreenManagerTheEnd::IsVisible() const { return m_panelScreen && m_panelScreen->Object().ActiveSelf(); }

void ScreenManagerTheEnd::OnPressedBack() {
    if (Ref<ScreenManagerTitle> title = ScreenManagerTitle::GetInstance()) title->Show();
    if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXToTitleButton();
}

// Compares the points counted so far, so the medal can rise during the count. With a maximum of
// 2156 the limits are 1509.2 and 2048.2: 1509 points give 0, 1510 give 1 and 2049 give 2.
int ScreenManagerTheEnd::GetMedal() const {
    const float max = static_cast<float>(MaxPoints());
    const float points = static_cast<float>(m_pointsShown);
    if (points < 0.7f * max) return 0;
    if (points < 0.95f * max) return 1;
    return 2;
}

void ScreenManagerTheEnd::UpdateScoreBar() {
    const int max = MaxPoints();
    // A game without a maximum shows an empty bar rather than dividing by zero.
    const float share = max > 0 ? static_cast<float>(std::min(m_pointsShown, max)) / max : 0;
    if (m_spriteScoreBar) m_spriteScoreBar->SetLocalScale({100, share * 100, 1});
    if (m_textScoreRunningValue) m_textScoreRunningValue->SetText(std::to_string(m_pointsShown));
}

void ScreenManagerTheEnd::OnUpdate() {
    if (AdvanceSlide(kPopUpSlide, m_isHiding, m_isShowing, m_panelOffset, Time::UnscaledDeltaTime(),
                     {ObjectOf(m_panelScreen)}) == SlideEnd::Shown)
        if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXTitleHit();
    SetPanelY(m_panelScreen.Get(), m_panelOffset);
    // The exact comparison works because AdvanceSlide() lands the offset on the limit itself.
    // Counting stops as soon as the panel starts to leave.
    if (m_panelOffset != kPopUpSlide.shown) return;
    m_countTime += Time::DeltaTime();
    // A frame may be worth several points: 0.016 s counts 5 and carries about 0.001 s over.
    while (m_countTime >= kCountStep) {
        m_countTime -= kCountStep;
        // Time is used up even after the total is reached, so no backlog builds up to rush the
        // count after the next Show().
        if (m_pointsShown >= m_pointsTotal) continue;
        ++m_pointsShown;
        const int medal = GetMedal();
        for (size_t i = 0; i < m_medals.size(); ++i)
            if (m_medals[i]) m_medals[i]->SetActive(static_cast<int>(i) == medal);
        UpdateScoreBar();
    }
}

}  // namespace skew
