#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/render/ParticleSettings.h"

namespace skew {

class GameObject;
class ParticleSystem;
class RectTransform;
class Slider;
class Text;

// Music and sound volumes, the rotation mode, the block offset (dragging a T-block picture in a
// small field) and a reset of progress that needs two buttons held at once. Values change in the
// settings store's memory; the store writes them when the application is paused or quits.
class ScreenManagerSettings : public Component {
public:
    static constexpr float kOffsetFieldRadius = 3;  // world units around the centre mark
    static constexpr float kTwinkleRadius = 3.25f;
    static constexpr float kTwinkleInterval = 0.005f;

    Ref<RectTransform> m_panelScreen;
    Ref<Slider> m_sliderBGMVolume;
    Ref<Slider> m_sliderSFXVolume;
    std::vector<Ref<GameObject>> m_buttonsRotation;  // button i chooses rotation mode i
    Ref<RectTransform> m_imageOffsetCenter;
    Ref<RectTransform> m_imageOffsetTBlock;
    Ref<GameObject> m_textResetCompleted;
    Ref<ParticleSystem> m_particleSystemOffsetTwinkles;
    float m_resetCompletedTime = 0;
    bool m_isHiding = true;
    bool m_isShowing = false;
    float m_panelOffset = -384;
    ParticleEmitParams m_twinkleEmitParams;
    float m_twinkleTime = 0;
    bool m_isResetButton0Down = false;
    bool m_isResetButton1Down = false;

    static Ref<ScreenManagerSettings> GetInstance();

    void Show();
    void Hide();
    bool IsShown() const;  // in front: sliding in or shown

    void OnVolumeChangedBGM(float value);
    void OnVolumeChangedSFX(float value);
    void OnPressedRotation(int mode);
    void OnPointerDownReset(int id);
    void OnPointerUpReset(int id);
    void OnPressedBack();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void UpdateRotationButtons();
    void ResetProgress();
    void UpdateOffsetDrag();
    void UpdateResetText();
    void UpdateTwinkles(float dt);

    static inline Ref<ScreenManagerSettings> s_instance;
};

}  // namespace skew
