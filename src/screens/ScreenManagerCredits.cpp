/*
 * Runs the credits pop-up. Show and Hide set the slide flags, and the update moves the panel
 * offset towards the chosen end and applies it to the panel. The same two calls start and stop the
 * CreditsManager, so it follows the flags and not the panel's position.
 */
#include "screens/ScreenManagerCredits.h"

#include "audio/SFXPlayer.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "screens/CreditsManager.h"
#include "screens/ScreenSlide.h"

namespace skew {

Ref<ScreenManagerCredits> ScreenManagerCredits::GetInstance() { return s_instance; }

void ScreenManagerCredits::OnCreate() { s_instance = this; }

void ScreenManagerCredits::OnDestroy() {
    // An instance registered later must not be cleared by an older one going away.
    if (s_instance == this) s_instance = nullptr;
}

CreditsManager* ScreenManagerCredits::Credits() const {
    // Null without a panel or a child, in which case Show and Hide just set the flags.
    if (!m_panelScreen || m_panelScreen->Object().ChildCount() == 0) return nullptr;
    return m_panelScreen->Object().Child(0)->GetComponent<CreditsManager>();
}

void ScreenManagerCredits::Show() {
    m_isHiding = false;
    m_isShowing = true;
    if (CreditsManager* credits = Credits()) credits->SetRunning(true);
}

void ScreenManagerCredits::Hide() {
    m_isHiding = true;
    m_isShowing = false;
    if (CreditsManager* credits = Credits()) credits->SetRunning(false);
}

// m_isShowing covers the slide in, the exact offset covers the panel at rest.
bool ScreenManagerCredits::IsShown() const { return !m_isHiding && (m_isShowing || m_panelOffset == kPopUpSlide.shown); }

void ScreenManagerCredits::OnPressedBack() {
    Hide();
    if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXToTitleButton();
}

void ScreenManagerCredits::OnUpdate() {
    if (AdvanceSlide(kPopUpSlide, m_isHiding, m_isShowing, m_panelOffset, Time::UnscaledDeltaTime(),
                     {ObjectOf(m_panelScreen)}) == SlideEnd::Shown)
        if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXTitleHit();
    SetPanelY(m_panelScreen.Get(), m_panelOffset);
}

}  // namespace skew
