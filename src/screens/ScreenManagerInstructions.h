#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;
class RectTransform;

// Two pages of instructions over the title; on the first a hand keeps showing the drag.
class ScreenManagerInstructions : public Component {
public:
    Ref<RectTransform> m_panelScreen;
    Ref<RectTransform> m_imageHand;
    Ref<RectTransform> m_imageHeldShape;  // a child of the hand, about its fingertip
    Ref<GameObject> m_screenA;
    Ref<GameObject> m_screenB;
    bool m_isHiding = true;
    bool m_isShowing = false;
    float m_panelOffset = -384;
    float m_handPauseTime = 0;

    static Ref<ScreenManagerInstructions> GetInstance();

    void Show();
    void Hide();
    bool IsShown() const;  // in front: sliding in or shown
    void OnPressedNext();
    void OnPressedBack();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void UpdateHand(float dt);

    static inline Ref<ScreenManagerInstructions> s_instance;
};

}  // namespace skew
