/*
 * Runs the level selection: it shows one game's pack buttons, scores, locks and perfect strike
 * marks, and loads the chosen pack through LevelManager. m_shownGame and the selected pack per
 * game are the shared state; SetGame and Show settle them first and then call the update methods,
 * which read them. A first press on an open pack selects and loads it, a second one enters it by
 * sliding the screen away. Pack numbers turn into level numbers by multiplying by three, and back
 * by dividing.
 */
#include "screens/ScreenManagerLevelSelection.h"

#include <string>

#include "audio/BGMPlayer.h"
#include "audio/SFXPlayer.h"
#include "catalogue/LevelDataManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "play/RoundScreens.h"
#include "screens/ScreenInFront.h"
#include "screens/ScreenManagerTheEnd.h"
#include "screens/ScreenManagerTitle.h"
#include "screens/ScreenSlide.h"

namespace skew {
namespace {

constexpr float kSelectedScale = 0.8f;
constexpr float kUnselectedScale = 0.6f;
// Subtracted from a button's position, so the positive y puts the marks below it.
constexpr Vec2 kBelowButton{0, 33};
constexpr Vec2 kBesideButton{17, 0};

SFXPlayer* Sounds() { return SFXPlayer::GetInstance().Get(); }

Vec2 AnchoredPositionOf(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->AnchoredPosition() : Vec2{};
}

MusicTrack MenuTrackOf(Game game) {
    switch (game) {
        case Game::Skewpoise1: return MusicTrack::MenuSP1;
        case Game::Skewpoise2: return MusicTrack::MenuSP2;
        case Game::Skewpoise3: return MusicTrack::MenuSP3;
    }
    return MusicTrack::None;
}

// The result indexes arrays of three, so a value outside 0 to 2 falls back to the first game.
int GameIndex(Game game) {
    const int index = static_cast<int>(game);
    return index >= 0 && index < 3 ? index : 0;
}

}  // namespace

Ref<ScreenManagerLevelSelection> ScreenManagerLevelSelection::GetInstance() { return s_instance; }

void ScreenManagerLevelSelection::OnCreate() {
    s_instance = this;
    InstallScreenCover();
    // The callback looks the instance up on each call instead of capturing this, so it holds no
    // pointer to a screen that has been destroyed.
    TheRoundScreens().showLevelSelection = [](bool selectCurrentPack, bool playMenuMusic) {
        if (Ref<ScreenManagerLevelSelection> selection = GetInstance())
            selection->Show(selectCurrentPack, playMenuMusic);
    };
    if (!m_perfectStrikeIndicatorTemplate || !m_panelScreen) return;
    m_perfectStrikeIndicators.clear();
    // The marks are a fixed pool: mark 3 * pack + k belongs to level k of that pack, so 60 serve
    // packs 0 to 19.
    for (int i = 0; i < kIndicatorCount; ++i) {
        GameObject& copy =
            GetScene().Instantiate(m_perfectStrikeIndicatorTemplate->description, {}, 0, &m_panelScreen->Object());
        copy.SetLocalScale({1, 1, 1});
        m_perfectStrikeIndicators.emplace_back(copy.GetComponent<RectTransform>());
    }
}

void ScreenManagerLevelSelection::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

const std::vector<Ref<GameObject>>& ScreenManagerLevelSelection::ButtonsOf(Game game) const {
    switch (game) {
        case Game::Skewpoise2: return m_buttonsLevelPackSkewpoise2;
        case Game::Skewpoise3: return m_buttonsLevelPackSkewpoise3;
        default: return m_buttonsLevelPackSkewpoise1;
    }
}

void ScreenManagerLevelSelection::ShowGamePicture(Game game) {
    if (!m_ImageLevelSelection) return;
    const std::shared_ptr<Sprite>* pictures[] = {&m_spriteLevelSelectionSkewpoise1, &m_spriteLevelSelectionSkewpoise2,
                                                 &m_spriteLevelSelectionSkewpoise3};
    m_ImageLevelSelection->SetSprite(*pictures[GameIndex(game)]);
}

void ScreenManagerLevelSelection::SetGame(Game game) {
    const int index = GameIndex(game);
    // Has to come first, because the level number below is taken from the selection: with pack 5
    // locked and pack 4 open, level 12 is loaded instead of 15.
    DropLockedSelection(game);
    ShowGamePicture(game);
    if (Ref<LevelManager> level = LevelManager::GetInstance()) level->SetGame(game, 3 * m_selectedLevelPacks[index]);
    m_shownGame = game;
    // The scores go by LevelManager's game and level and the buttons by m_shownGame, so both are
    // set before these calls.
    UpdateSelectedLevelPack();
    UpdateLevelPackStatistics();
    ShowButtonsOfGame();
}

void ScreenManagerLevelSelection::Show(bool selectCurrentPack, bool playMenuMusic) {
    Ref<LevelManager> level = LevelManager::GetInstance();
    if (selectCurrentPack && level) {
        // The played game is the one shown, also when the game started right in a level and
        // never chose a game here.
        m_shownGame = level->m_game;
        ShowGamePicture(m_shownGame);
        // Whole division gives the pack: level 13 belongs to pack 4.
        m_selectedLevelPacks[GameIndex(m_shownGame)] = level->m_levelID / 3;
    }
    m_isHiding = false;
    // A panel already at 0 is in place and needs no slide in.
    m_isShowing = m_panelOffset != 0;
    if (playMenuMusic) {
        if (Ref<BGMPlayer> bgm = BGMPlayer::GetInstance()) {
            bgm->SetMenuMode(true);
            bgm->Play(MenuTrackOf(m_shownGame));
        }
    }
    UpdateLevelPackStatistics();
    UpdateSelectedLevelPack();
    ShowButtonsOfGame();
    UpdateLevelPackButtons();
}

void ScreenManagerLevelSelection::Hide() {
    m_isHiding = true;
    m_isShowing = false;
}

// Goes by the panel object being active, not by the flags, so it does not tell a resting screen
// from a sliding one.
bool ScreenManagerLevelSelection::IsVisible() const { return m_panelScreen && m_panelScreen->Object().ActiveSelf(); }

void ScreenManagerLevelSelection::UpdateLevelPackStatistics() {
    Ref<LevelManager> level = LevelManager::GetInstance();
    if (!level) return;
    // The captions read "LEVEL 1" to "LEVEL 3": the levels of the played level's pack, also when
    // the player comes back from the middle of it.
    const Game game = level->m_game;
    // Rounds down to the pack's first level: 13 / 3 * 3 = 12, so levels 12, 13 and 14 are shown.
    const int first = level->m_levelID / 3 * 3;
    Ref<Text>* texts[] = {&m_textLevelPackScore1, &m_textLevelPackScore2, &m_textLevelPackScore3};
    for (int k = 0; k < 3; ++k)
        if (*texts[k]) (*texts[k])->SetText(std::to_string(LevelDataManager::GetLevelPoints(game, first + k)));
    if (m_textLevelPackScoreTotal)
        m_textLevelPackScoreTotal->SetText(std::to_string(LevelDataManager::GetLevelPointsTotal(game)));
}

void ScreenManagerLevelSelection::ShowButtonsOfGame() {
    for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3})
        SetButtonsActive(ButtonsOf(game), game == m_shownGame);
}

void ScreenManagerLevelSelection::SetButtonsActive(const std::vector<Ref<GameObject>>& buttons, bool active) {
    for (const Ref<GameObject>& button : buttons)
        if (button) button->SetActive(active);
}

void ScreenManagerLevelSelection::UpdateSelectedLevelPack() {
    const std::vector<Ref<GameObject>>& buttons = ButtonsOf(m_shownGame);
    const int selected = m_selectedLevelPacks[GameIndex(m_shownGame)];
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        const float scale = static_cast<int>(i) == selected ? kSelectedScale : kUnselectedScale;
        buttons[i]->SetLocalScale({scale, scale, 1});
    }
    // With a selection that has no button the marker stays where it was.
    if (m_levelPackSelectionIndicator && selected >= 0 && selected < static_cast<int>(buttons.size()) &&
        buttons[selected])
        m_levelPackSelectionIndicator->SetAnchoredPosition(AnchoredPositionOf(*buttons[selected]));
}

void ScreenManagerLevelSelection::SetPerfectStrikeIndicatorSprite(RectTransform& indicator, bool perfectStrike) {
    GameObject* child = indicator.Object().FindChild("Image");
    Image* image = child ? child->GetComponent<Image>() : nullptr;
    if (image) image->SetSprite(perfectStrike ? m_spritePerfectStrikeIndicatorYes : m_spritePerfectStrikeIndicatorNo);
}

// Refreshes the buttons in passes: labels first, then locks and perfect strike marks for open
// packs, then point limits for locked ones. Marks and limit texts are all switched off before the
// needed ones come back on, since another game or lock state may have left some showing.
void ScreenManagerLevelSelection::UpdateLevelPackButtons() {
    const std::vector<Ref<GameObject>>& buttons = ButtonsOf(m_shownGame);
    const int count = static_cast<int>(buttons.size());
    for (int i = 0; i < count; ++i) {
        if (!buttons[i] || buttons[i]->ChildCount() < 1) continue;
        if (auto* label = buttons[i]->Child(0)->GetComponent<Text>()) {
            const bool last = i == count - 1;
            label->SetText(last ? "FIN" : std::to_string(i + 1));
            label->SetFontSize(last ? 32 : 40);
        }
    }
    for (const Ref<RectTransform>& indicator : m_perfectStrikeIndicators)
        if (indicator) indicator->Object().SetActive(false);
    for (int i = 0; i < count; ++i) {
        // Needs both children, the label and the lock; a button without a lock still got its label
        // text above.
        if (!buttons[i] || buttons[i]->ChildCount() < 2) continue;
        const bool locked = LevelDataManager::IsLevelPackLocked(m_shownGame, i);
        buttons[i]->Child(0)->SetActive(!locked);
        buttons[i]->Child(1)->SetActive(locked);
        // The last button leads to the end screen and has no levels to mark.
        if (locked || i == count - 1) continue;
        const Vec2 at = AnchoredPositionOf(*buttons[i]);
        // Left, middle and right below the button: for one at (100, 200) they are (83, 167), (100,
        // 167) and (117, 167).
        const Vec2 places[3] = {at - kBelowButton - kBesideButton, at - kBelowButton, at - kBelowButton + kBesideButton};
        for (int k = 0; k < 3; ++k) {
            const size_t index = static_cast<size_t>(3 * i + k);
            if (index >= m_perfectStrikeIndicators.size() || !m_perfectStrikeIndicators[index]) continue;
            RectTransform& indicator = *m_perfectStrikeIndicators[index];
            indicator.Object().SetActive(true);
            indicator.SetAnchoredPosition(places[k]);
            SetPerfectStrikeIndicatorSprite(indicator, LevelDataManager::GetLevelPerfectStrike(m_shownGame, 3 * i + k));
        }
    }
    for (const Ref<Text>& limit : m_textsLevelPackLimits)
        if (limit) limit->Object().SetActive(false);
    for (int i = 0; i < count && i < static_cast<int>(m_textsLevelPackLimits.size()); ++i) {
        if (!buttons[i] || !m_textsLevelPackLimits[i] || !LevelDataManager::IsLevelPackLocked(m_shownGame, i)) continue;
        Text& limit = *m_textsLevelPackLimits[i];
        limit.Object().SetActive(true);
        limit.SetText(std::to_string(LevelDataManager::GetLevelPackUnlockLimit(m_shownGame, i)) + " PTS");
        // Locked packs show no marks, so their limit can take the spot of the middle one.
        if (auto* rect = limit.GetComponent<RectTransform>())
            rect->SetAnchoredPosition(AnchoredPositionOf(*buttons[i]) - kBelowButton);
    }
}

void ScreenManagerLevelSelection::OnPressedLevel(int packIndex) {
    const int game = GameIndex(m_shownGame);
    // Tested before the plain match below, which would otherwise enter a locked pack.
    if (packIndex == m_selectedLevelPacks[game] && LevelDataManager::IsLevelPackLocked(m_shownGame, packIndex)) {
        // Selected while it was open (a reset locked it since): not entered; an open pack is selected and
        // loaded instead.
        if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXButtonClick();
        SetGame(m_shownGame);
    } else if (packIndex == m_selectedLevelPacks[game]) {
        EnterLevelPack(packIndex);
    } else if (LevelDataManager::IsLevelPackLocked(m_shownGame, packIndex)) {
        // A locked pack answers with the click alone; the selection stays.
        if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXButtonClick();
    } else {
        if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXButtonClick();
        m_selectedLevelPacks[game] = packIndex;
        SetGame(m_shownGame);
    }
    UpdateSelectedLevelPack();
}

// Steps down one pack at a time: with pack 5 selected and 3 to 5 locked it ends at 2. It stops at
// pack 0 without asking whether that is locked.
void ScreenManagerLevelSelection::DropLockedSelection(Game game) {
    int& selected = m_selectedLevelPacks[GameIndex(game)];
    while (selected > 0 && LevelDataManager::IsLevelPackLocked(game, selected)) --selected;
}

void ScreenManagerLevelSelection::EnterLevelPack(int packIndex) {
    if (SFXPlayer* sfx = Sounds()) {
        if (m_shownGame == Game::Skewpoise1) sfx->PlaySFXEnterGameHarmony();
        else sfx->PlaySFXEnterGame();
    }
    Hide();
    // The last button is no pack: with 21 buttons, index 20 opens the end screen and returns
    // before the level music starts.
    if (packIndex == static_cast<int>(ButtonsOf(m_shownGame).size()) - 1) {
        if (Ref<ScreenManagerTheEnd> theEnd = ScreenManagerTheEnd::GetInstance()) theEnd->Show();
        return;
    }
    if (Ref<BGMPlayer> bgm = BGMPlayer::GetInstance()) {
        bgm->SetMenuMode(false);
        // Nothing is loaded here, since selecting the pack did that; the music goes by the pack's
        // first level, 12 for pack 4.
        bgm->Play(m_shownGame, 3 * m_selectedLevelPacks[GameIndex(m_shownGame)]);
    }
}

// Does not hide this screen: the title comes in front of it, and FrontScreen names the title first
// while both are there.
void ScreenManagerLevelSelection::OnPressedBack() {
    if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXLevelSelectionBack();
    if (Ref<BGMPlayer> bgm = BGMPlayer::GetInstance()) bgm->Play(MusicTrack::Title);
    if (Ref<ScreenManagerTitle> title = ScreenManagerTitle::GetInstance()) title->Show();
}

void ScreenManagerLevelSelection::OnUpdate() {
    const SlideEnd end = AdvanceSlide(kLevelSelectionSlide, m_isHiding, m_isShowing, m_panelOffset,
                                      Time::UnscaledDeltaTime(), {ObjectOf(m_panelScreen)});
    if (end == SlideEnd::Shown)
        if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXTitleHit();
    SetPanelY(m_panelScreen.Get(), m_panelOffset);
}

}  // namespace skew
