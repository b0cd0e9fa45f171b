/*
 * Runs the title as one slide offset shared by four panels, with buttons that open the other
 * screens. OnStart() chooses between an open title and one already closed over a level; after that
 * Show() and Hide() set the direction flags and OnUpdate() carries the slide out, tidying up the
 * screens behind it on the frame it lands shown. The logo keeps no separate zoom state: its own
 * scale, falling from 3 to 1, says how far the animation has come.
 */
#include "screens/ScreenManagerTitle.h"

#include <algorithm>
#include <string>

#include "audio/BGMPlayer.h"
#include "audio/SFXPlayer.h"
#include "catalogue/LevelDataManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/LevelManager.h"
#include "screens/OverscanManager.h"
#include "screens/ScreenManagerCredits.h"
#include "screens/ScreenManagerInstructions.h"
#include "screens/ScreenManagerLevelSelection.h"
#include "screens/ScreenManagerSettings.h"
#include "screens/ScreenManagerTheEnd.h"
#include "screens/ScreenAnalytics.h"
#include "screens/ScreenSlide.h"

namespace skew {
namespace {

// The hidden buttons have to be pressed in the order of ids 0, 1, 2, 3.
constexpr int kHiddenSequenceLength = 4;
constexpr float kLogoStartScale = 3;
// Caps the logo's progress in one frame, so that a long frame, as while loading, cannot swallow
// the zoom. The way from 3 to 1 takes at least 20 frames.
constexpr float kLogoStepLimit = 0.1f;

void PlayButtonClick() {
    if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXButtonClick();
}
void PlayTitleButton() {
    if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXTitleButton();
}
void PlayTitleHit() {
    if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXTitleHit();
}
void PlayTitleMusic() {
    if (Ref<BGMPlayer> bgm = BGMPlayer::GetInstance()) {
        bgm->SetMenuMode(true);
        bgm->Play(MusicTrack::Title);
    }
}

}  // namespace

Ref<ScreenManagerTitle> ScreenManagerTitle::GetInstance() { return s_instance; }

void ScreenManagerTitle::OnCreate() { s_instance = this; }

void ScreenManagerTitle::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void ScreenManagerTitle::OnStart() {
    if (m_startHidden) {
        // The game starts in a level: the title is closed over the level selection, which is
        // itself out of the way, and the level's own music plays.
        m_isHiding = m_isShowing = false;
        // With both flags clear AdvanceSlide() leaves this offset alone, so the title stays closed
        // until Show() is called.
        m_panelOffset = kTitleSlide.hidden;
        // AdvanceSlide() deactivates panels when a slide lands hidden, and no slide runs here, so
        // it is done directly. A later Show() finds the first panel inactive and activates them
        // again.
        for (GameObject* panel : {ObjectOf(m_panelTop), ObjectOf(m_panelBottom), ObjectOf(m_panelTopBlackBlocks),
                                  ObjectOf(m_panelBottomBlackBlocks)})
            if (panel) panel->SetActive(false);
        if (m_canvasLevelSelection) m_canvasLevelSelection->SetActive(true);
        ApplyOffset();
        Ref<LevelManager> level = LevelManager::GetInstance();
        if (Ref<OverscanManager> overscan = OverscanManager::GetInstance(); overscan && level)
            overscan->SetGameName("S\nK\nE\nW\nP\nO\nI\nS\nE\n \n" + LevelDataManager::GetGameID(level->m_game));
        if (Ref<BGMPlayer> bgm = BGMPlayer::GetInstance(); bgm && level) {
            bgm->SetMenuMode(false);
            bgm->Play(level->m_game, level->m_levelID);
        }
        if (m_imageTitleLogo) {
            // A scale of 1 puts UpdateTitleLogo() straight into its finished branch: no zoom and
            // no hit sound.
            m_imageTitleLogo->Object().SetLocalScale({1, 1, 1});
            if (auto* image = m_imageTitleLogo->GetComponent<Image>()) image->SetColor({1, 1, 1, 1});
            DetachTitleLogo();
        }
        return;
    }
    PlayTitleMusic();
    if (m_canvasLevelSelection) m_canvasLevelSelection->SetActive(false);
    if (m_imageTitleLogo) {
        // Starts the logo large and fully transparent; UpdateTitleLogo() shrinks it and fades it
        // in.
        m_imageTitleLogo->Object().SetLocalScale({kLogoStartScale, kLogoStartScale, 1});
        if (auto* image = m_imageTitleLogo->GetComponent<Image>()) image->SetColor({1, 1, 1, 0});
    }
}

// Starts the slide in. The level selection canvas stays active until OnUpdate() sees the panels
// land, because it is still in view between them.
void ScreenManagerTitle::Show() {
    m_isHiding = false;
    m_isShowing = true;
    PlayTitleMusic();
    if (Ref<OverscanManager> overscan = OverscanManager::GetInstance()) overscan->SetGameName(OverscanManager::kNoGame);
}

void ScreenManagerTitle::Hide() {
    m_isHiding = true;
    m_isShowing = false;
    // The canvas is activated at the start of the slide, not at its end, because the parting
    // panels uncover it from the first frame on.
    if (m_canvasLevelSelection) m_canvasLevelSelection->SetActive(true);
    Ref<OverscanManager> overscan = OverscanManager::GetInstance();
    Ref<LevelManager> level = LevelManager::GetInstance();
    if (overscan && level)
        overscan->SetGameName("S\nK\nE\nW\nP\nO\nI\nS\nE\n \n" + LevelDataManager::GetGameID(level->m_game));
}

// Landing clears the flag that drove the slide, so at rest the offset decides: 0 means shown and
// 416 means hidden.
bool ScreenManagerTitle::IsShown() const { return !m_isHiding && (m_isShowing || m_panelOffset != kTitleSlide.hidden); }

// Takes the game counted from 0, while the logged name counts from 1: ChooseGame(1) logs
// "PlaySP2". The selection receives its game before it is shown, and only then do the panels begin
// to part.
void ScreenManagerTitle::ChooseGame(int game) {
    DetachTitleLogo();
    PlayButtonClick();
    if (Ref<ScreenManagerLevelSelection> selection = ScreenManagerLevelSelection::GetInstance()) {
        selection->SetGame(static_cast<Game>(game));
        selection->Show(false, true);
    }
    Hide();
    LogScreenVisit("PlaySP" + std::to_string(game + 1));
}

void ScreenManagerTitle::OnPressedSkewpoise1() { ChooseGame(0); }
void ScreenManagerTitle::OnPressedSkewpoise2() { ChooseGame(1); }
void ScreenManagerTitle::OnPressedSkewpoise3() { ChooseGame(2); }

void ScreenManagerTitle::OnPressedSettings() {
    DetachTitleLogo();
    PlayTitleButton();
    // The title is not hidden here, nor for credits and instructions: those screens come up while
    // it stays open, so closing them needs no Show() of the title.
    if (Ref<ScreenManagerSettings> settings = ScreenManagerSettings::GetInstance()) settings->Show();
    LogScreenVisit("Settings");
}

void ScreenManagerTitle::OnPressedCredits() {
    DetachTitleLogo();
    PlayTitleButton();
    if (Ref<ScreenManagerCredits> credits = ScreenManagerCredits::GetInstance()) credits->Show();
    LogScreenVisit("Credits");
}

void ScreenManagerTitle::OnPressedInstructions() {
    DetachTitleLogo();
    PlayTitleButton();
    if (Ref<ScreenManagerInstructions> instructions = ScreenManagerInstructions::GetInstance())
        instructions->Show();
    LogScreenVisit("Instructions");
}

void ScreenManagerTitle::OnPressedUnlockAll() {
    PlayButtonClick();
    LevelDataManager::UnlockAll();
}

void ScreenManagerTitle::OnPressedQuit() {
    PlayButtonClick();
    if (Engine::Exists()) Engine::Get().RequestQuit();
}

void ScreenManagerTitle::OnPressedHiddenButton(int id) {
    Log("Pressed HIDDEN button iD = " + std::to_string(id));
    // The progress is also the id expected next. Any other id sets it back to 0 and does not
    // itself count as a first step: after 0, 1, 0 the sequence has to begin with another 0.
    m_hiddenButtonProgress = id == m_hiddenButtonProgress ? m_hiddenButtonProgress + 1 : 0;
    if (m_hiddenButtonProgress < kHiddenSequenceLength) return;
    PlayButtonClick();
    LevelDataManager::UnlockAll();
    // Starting over lets the sequence be entered again.
    m_hiddenButtonProgress = 0;
}

void ScreenManagerTitle::OnUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    const SlideEnd end =
        AdvanceSlide(kTitleSlide, m_isHiding, m_isShowing, m_panelOffset, dt,
                     {ObjectOf(m_panelTop), ObjectOf(m_panelBottom), ObjectOf(m_panelTopBlackBlocks),
                      ObjectOf(m_panelBottomBlackBlocks)});
    // Reported on the landing frame alone, so the sound and the tidying up happen once for a
    // Show(). From 416 at 512 units per second that is about 0.8 s after the call.
    if (end == SlideEnd::Shown) {
        PlayTitleHit();
        if (Ref<ScreenManagerLevelSelection> selection = ScreenManagerLevelSelection::GetInstance())
            selection->Show(false, false);
        // The end screen may be where the player came from; it starts its own slide out only now
        // that the title has landed.
        if (Ref<ScreenManagerTheEnd> theEnd = ScreenManagerTheEnd::GetInstance()) theEnd->Hide();
        if (m_canvasLevelSelection) m_canvasLevelSelection->SetActive(false);
    }
    ApplyOffset();
    UpdateTitleLogo(dt);
}

// The two halves mirror each other: an offset of 416 puts the top panels at y 416 and the bottom
// ones at -416, and 0 closes them.
void ScreenManagerTitle::ApplyOffset() {
    SetPanelY(m_panelTop.Get(), m_panelOffset);
    SetPanelY(m_panelTopBlackBlocks.Get(), m_panelOffset);
    SetPanelY(m_panelBottom.Get(), -m_panelOffset);
    SetPanelY(m_panelBottomBlackBlocks.Get(), -m_panelOffset);
}

void ScreenManagerTitle::UpdateTitleLogo(float dt) {
    if (!m_imageTitleLogo) return;
    const float step = std::min(dt, kLogoStepLimit);
    GameObject& logo = m_imageTitleLogo->Object();
    const Vec3 scale = logo.LocalScale();
    // The zoom is over, so this and later frames grow the bar behind the logo to its full y scale
    // of 1 instead.
    if (scale.x <= 1) {
        if (m_imageTitleLogoBackgroundBar) {
            GameObject& bar = m_imageTitleLogoBackgroundBar->Object();
            const Vec3 barScale = bar.LocalScale();
            bar.SetLocalScale({barScale.x, std::min(barScale.y + step, 1.0f), barScale.z});
        }
        return;
    }
    float next = scale.x - step;
    // Setting exactly 1 makes the next frame take the branch above, so the hit sounds once.
    if (next <= 1) {
        PlayTitleHit();
        DetachTitleLogo();
        next = 1;
    }
    logo.SetLocalScale({next, next, scale.z});
    if (auto* image = m_imageTitleLogo->GetComponent<Image>()) {
        // Opacity gains what the scale loses. Starting from 0 at scale 3, the logo is opaque by
        // scale 2 and shrinks the rest of the way fully visible.
        const float alpha = std::min(image->GetColor().a + step, 1.0f);
        image->SetColor({1, 1, 1, alpha});
    }
}

// Moves the logo under the bar's parent. It is called both by the buttons and at the end of the
// zoom, so it may run several times; the parent check keeps the move from being repeated.
void ScreenManagerTitle::DetachTitleLogo() {
    if (!m_imageTitleLogo || !m_imageTitleLogoBackgroundBar) return;
    GameObject& logo = m_imageTitleLogo->Object();
    logo.SetLayer(GameObject::LayerFromName("UI"));
    GameObject* barParent = m_imageTitleLogoBackgroundBar->Object().Parent();
    if (barParent && logo.Parent() != barParent) logo.SetParent(barParent, false);
}

}  // namespace skew
