/*
 * Runs the settings pop-up with volume sliders, rotation buttons, the block offset field and the
 * progress reset. The values live in SettingsManager; this screen reads them to fill its controls
 * and writes each change straight back. OnUpdate slides the panel and keeps the block picture at
 * its offset, and once the panel is fully in it also handles the drag, the fading reset text and
 * the twinkles. The reset runs when both reset buttons are held at once.
 */
#include "screens/ScreenManagerSettings.h"

#include <cmath>

#include "audio/BGMPlayer.h"
#include "audio/SFXPlayer.h"
#include "catalogue/LevelDataManager.h"
#include "catalogue/SettingsManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/ScreenSlide.h"

namespace skew {
namespace {

constexpr float kChosenRotationScale = 0.85f;
constexpr float kOtherRotationScale = 0.5f;
constexpr float kResetTextTime = 3;

SFXPlayer* Sounds() { return SFXPlayer::GetInstance().Get(); }

// The world point under a UI element's pivot.
Vec3 WorldPointOf(const RectTransform& element) {
    const Vec2 world = Camera::ScreenToWorld(element.LocalToScreen({0, 0}));
    return {world.x, world.y, 0};
}

// Goes from world to screen to the parent's local space; without a parent or a usable conversion
// the element stays where it was.
void PlaceAtWorldPoint(RectTransform& element, Vec2 world) {
    const Vec2 screen = Camera::WorldToScreen(world);
    const RectTransform* parent = element.ParentRect();
    const std::optional<Vec2> inParent = parent ? parent->ScreenToLocal(screen) : std::nullopt;
    if (!parent || !inParent) return;
    // The pivot of an element with equal anchors lies anchoredPosition away from its anchor.
    const Rect parentRect = parent->LocalRect();
    // Only AnchorMin is read, so the element needs equal anchors. For example, a parent starting
    // at x -200 and 400 wide puts an anchor of 0.25 at -100; a target of 30 then gives an anchored
    // x of 130.
    const Vec2 anchor{parentRect.x + parentRect.width * element.AnchorMin().x,
                      parentRect.y + parentRect.height * element.AnchorMin().y};
    element.SetAnchoredPosition(*inParent - anchor);
}

}  // namespace

Ref<ScreenManagerSettings> ScreenManagerSettings::GetInstance() { return s_instance; }

void ScreenManagerSettings::OnCreate() { s_instance = this; }

void ScreenManagerSettings::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void ScreenManagerSettings::OnStart() {
    if (Ref<SettingsManager> settings = SettingsManager::GetInstance()) {
        if (m_sliderBGMVolume) m_sliderBGMVolume->SetValue(settings->m_volumeBGM);
        if (m_sliderSFXVolume) m_sliderSFXVolume->SetValue(settings->m_volumeSFX);
    }
    UpdateRotationButtons();
}

void ScreenManagerSettings::Show() {
    m_isHiding = false;
    m_isShowing = true;
}

void ScreenManagerSettings::Hide() {
    m_isHiding = true;
    m_isShowing = false;
    // A finger still on a reset button as the panel goes does not count as holding it on the next visit.
    m_isResetButton0Down = m_isResetButton1Down = false;
}

bool ScreenManagerSettings::IsShown() const { return !m_isHiding && (m_isShowing || m_panelOffset == kPopUpSlide.shown); }

void ScreenManagerSettings::OnVolumeChangedBGM(float value) {
    // Stored before the music player is told to update, so the new value is already in place.
    if (Ref<SettingsManager> settings = SettingsManager::GetInstance()) settings->SetVolumeBGM(value);
    if (Ref<BGMPlayer> bgm = BGMPlayer::GetInstance()) bgm->UpdateVolume();
}

void ScreenManagerSettings::OnVolumeChangedSFX(float value) {
    if (Ref<SettingsManager> settings = SettingsManager::GetInstance()) settings->SetVolumeSFX(value);
}

void ScreenManagerSettings::OnPressedRotation(int mode) {
    if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXButtonClick();
    if (Ref<SettingsManager> settings = SettingsManager::GetInstance()) settings->SetRotationMode(mode);
    UpdateRotationButtons();
}

void ScreenManagerSettings::UpdateRotationButtons() {
    Ref<SettingsManager> settings = SettingsManager::GetInstance();
    // -1 matches no button, so without settings they all get the small scale.
    const int chosen = settings ? settings->GetRotationMode() : -1;
    for (size_t i = 0; i < m_buttonsRotation.size(); ++i) {
        if (!m_buttonsRotation[i]) continue;
        const float scale = static_cast<int>(i) == chosen ? kChosenRotationScale : kOtherRotationScale;
        m_buttonsRotation[i]->SetLocalScale({scale, scale, 1});
    }
}

// Each button notes that it is down, and whichever goes down second triggers the reset. Any id but
// 0 counts as the second button.
void ScreenManagerSettings::OnPointerDownReset(int id) {
    if (id == 0) m_isResetButton0Down = true;
    else m_isResetButton1Down = true;
    if (m_isResetButton0Down && m_isResetButton1Down) ResetProgress();
}

void ScreenManagerSettings::OnPointerUpReset(int id) {
    if (id == 0) m_isResetButton0Down = false;
    else m_isResetButton1Down = false;
}

void ScreenManagerSettings::ResetProgress() {
    if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXButtonClick();
    LevelDataManager::Reset();
    if (Ref<SettingsManager> settings = SettingsManager::GetInstance()) settings->Reset();
    // Starts the time that UpdateResetText counts down; the colour below goes back to opaque
    // because an earlier fade may have left it transparent.
    m_resetCompletedTime = kResetTextTime;
    if (m_textResetCompleted) {
        m_textResetCompleted->SetActive(true);
        if (auto* text = m_textResetCompleted->GetComponent<Text>()) text->SetColor({1, 1, 1, 1});
    }
}

void ScreenManagerSettings::OnPressedBack() {
    Hide();
    if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXToTitleButton();
}

void ScreenManagerSettings::OnUpdate() {
    // Nothing runs while the panel rests hidden. A panel on its way out has another offset and
    // still gets its slide.
    if (m_panelOffset == kPopUpSlide.hidden && !m_isShowing) return;
    const float dt = Time::UnscaledDeltaTime();
    if (AdvanceSlide(kPopUpSlide, m_isHiding, m_isShowing, m_panelOffset, dt, {ObjectOf(m_panelScreen)}) ==
        SlideEnd::Shown)
        if (SFXPlayer* sfx = Sounds()) sfx->PlaySFXTitleHit();
    SetPanelY(m_panelScreen.Get(), m_panelOffset);

    Ref<SettingsManager> settings = SettingsManager::GetInstance();
    // Done after the panel has moved and also during the slide, since the centre travels with the
    // panel and the block has to keep its distance from it.
    if (m_imageOffsetTBlock && m_imageOffsetCenter && settings) {
        const Vec3 centre = WorldPointOf(*m_imageOffsetCenter);
        const Vec3 offset = settings->GetBlockOffset();
        PlaceAtWorldPoint(*m_imageOffsetTBlock, {centre.x + offset.x, centre.y + offset.y});
    }
    // Dragging waits for the panel to arrive, so a press during the slide does not change the
    // offset.
    if (m_panelOffset != kPopUpSlide.shown) return;
    UpdateOffsetDrag();
    UpdateResetText();
    UpdateTwinkles(dt);
}

void ScreenManagerSettings::UpdateOffsetDrag() {
    Ref<SettingsManager> settings = SettingsManager::GetInstance();
    if (!Input::PointerIsDown() || !m_imageOffsetCenter || !settings) return;
    const Vec2 pointer = Camera::ScreenToWorld(Input::PointerPosition());
    const Vec3 centre = WorldPointOf(*m_imageOffsetCenter);
    const Vec3 p{pointer.x - centre.x, pointer.y - centre.y, 0};
    // Points outside the circle are ignored and not clamped, so presses elsewhere on the panel
    // leave the offset alone.
    if (p.x * p.x + p.y * p.y <= kOffsetFieldRadius * kOffsetFieldRadius) settings->SetBlockOffset(p);
}

void ScreenManagerSettings::UpdateResetText() {
    if (m_resetCompletedTime <= 0) return;
    m_resetCompletedTime -= Time::DeltaTime();
    if (m_resetCompletedTime <= 0) {
        m_resetCompletedTime = 0;
        if (m_textResetCompleted) m_textResetCompleted->SetActive(false);
    }
    if (!m_textResetCompleted) return;
    // Opaque until half a second is left, then fading: 0.25 seconds left gives an alpha of 0.5.
    if (auto* text = m_textResetCompleted->GetComponent<Text>())
        text->SetColor({1, 1, 1, m_resetCompletedTime < 0.5f ? 2 * m_resetCompletedTime : 1});
}

void ScreenManagerSettings::UpdateTwinkles(float dt) {
    m_twinkleTime += dt;
    ParticleSystem* twinkles = m_particleSystemOffsetTwinkles.Get();
    // The emitter stands at the field's centre, wherever the panel has put it on the screen.
    if (twinkles && m_imageOffsetCenter) twinkles->Object().SetPosition(WorldPointOf(*m_imageOffsetCenter));
    // Emits once per full interval passed and carries the rest over: from zero, a frame of 2.5
    // intervals emits twice and keeps half of one.
    while (m_twinkleTime >= kTwinkleInterval) {
        m_twinkleTime -= kTwinkleInterval;
        // The time is taken off before this, so the loop ends without a particle system too.
        if (!twinkles) continue;
        const float angle = Random::Range(0.0f, 2 * kPi);
        const Vec3 emitter = twinkles->Object().Position();
        m_twinkleEmitParams.position = {emitter.x + kTwinkleRadius * std::cos(angle),
                                        emitter.y + kTwinkleRadius * std::sin(angle)};
        twinkles->Emit(m_twinkleEmitParams);
    }
}

}  // namespace skew
