/*
 * Slides a two-page instructions pop-up over the title and animates a hand on its first page. Show
 * and Hide set the flags that OnUpdate feeds to the slide, and OnPressedNext flips the pages. Once
 * the panel is fully in, UpdateHand lets the hand drift down, rest, jump back up and rest again.
 */
#include "screens/ScreenManagerInstructions.h"

#include "audio/SFXPlayer.h"
#include "catalogue/SettingsManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreenSlide.h"

namespace skew {
namespace {

constexpr float kHandSpeed = 20;  // UI units per second, downwards
// The hand's wrist: from -250 down to -300, so the shape it carries (about 90 below its
// fingertip, 88 above the wrist) stays above the card's lower edge (-350).
constexpr float kHandLowest = -300;
// Lies between the start (-250) and the lowest point (-300), so at the end of a pause the height
// alone tells a hand at the bottom from one at the top.
constexpr float kHandJumpBelow = -280;
constexpr Vec2 kHandStart{-64, -250};
// The reference canvas is 768 units high where the screen shows 10.24 world units.
constexpr float kReferencePerWorldUnit = 75;
constexpr float kHandPause = 1;

SFXPlayer* Sounds() { return SFXPlayer::GetInstance().Get(); }

}  // namespace

Ref<ScreenManagerInstructions> ScreenManagerInstructions::GetInstance() { return s_instance; }

void ScreenManagerInstructions::OnCreate() { s_instance = this; }

void ScreenManagerInstructions::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void ScreenManagerInstructions::OnStart() {
    if (m_screenA) m_screenA->SetActive(true);
    if (m_screenB) m_screenB->SetActive(false);
}

void ScreenManagerInstructions::Show() {
    m_isHiding = false;
    m_isShowing = true;
    // The picture holds the shape where the hand will: the block offset from the fingertip.
    if (RectTransform* shape = m_imageHeldShape.Get()) {
        const Ref<SettingsManager> settings = SettingsManager::GetInstance();
        // Without settings the offset is -1.2 world units, which gives -1.2 * 75 = -90 on the
        // canvas.
        const Vec3 offset = settings ? settings->GetBlockOffset() : Vec3{0, -1.2f, 0};
        shape->SetAnchoredPosition({offset.x * kReferencePerWorldUnit, offset.y * kReferencePerWorldUnit});
    }
}

void ScreenManagerInstructions::Hide() {
    m_isHiding = true;
    m_isShowing = false;
}

bool ScreenManagerInstructions::IsShown() const {
    return !m_isHiding && (m_isShowing || m_panelOffset == kPopUpSlide.shown);
}

void ScreenManagerInstructions::OnPressedNext() {
    if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXButtonClick();
    // Taken before the switches below, since the first one changes it. Without m_screenA it reads
    // as the second page.
    const bool onFirstPage = m_screenA && m_screenA->ActiveSelf();
    if (m_screenA) m_screenA->SetActive(!onFirstPage);
    if (m_screenB) m_screenB->SetActive(onFirstPage);
    if (m_imageHand) m_imageHand->Object().SetActive(!onFirstPage);
}

void ScreenManagerInstructions::OnPressedBack() {
    Hide();
    if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXToTitleButton();
}

void ScreenManagerInstructions::OnUpdate() {
    if (AdvanceSlide(kPopUpSlide, m_isHiding, m_isShowing, m_panelOffset, Time::UnscaledDeltaTime(),
                     {ObjectOf(m_panelScreen)}) == SlideEnd::Shown)
        if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXTitleHit();
    SetPanelY(m_panelScreen.Get(), m_panelOffset);
    // The slide runs on unscaled time but the hand on DeltaTime, and the hand stands still until
    // the panel has arrived.
    if (m_panelOffset >= kPopUpSlide.shown) UpdateHand(Time::DeltaTime());
}

void ScreenManagerInstructions::UpdateHand(float dt) {
    if (!m_imageHand) return;
    RectTransform& hand = *m_imageHand;
    if (m_handPauseTime > 0) {
        m_handPauseTime -= dt;
        if (m_handPauseTime <= 0 && hand.AnchoredPosition().y < kHandJumpBelow) {
            hand.SetAnchoredPosition(kHandStart);
            m_handPauseTime = kHandPause;
        }
        return;
    }
    const Vec2 at = hand.AnchoredPosition();
    // From -250 to -300 at 20 units per second takes 2.5 seconds; the step that passes -300 starts
    // the one-second pause at the bottom.
    hand.SetAnchoredPosition({at.x, at.y - kHandSpeed * dt});
    if (at.y - kHandSpeed * dt < kHandLowest) m_handPauseTime = kHandPause;
}

}  // namespace skew
