#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class CreditsManager;
class RectTransform;

// The credits over the title; the panel's first child carries the CreditsManager that fades
// the credit texts in and out while the screen is shown.
class ScreenManagerCredits : public Component {
public:
    Ref<RectTransform> m_panelScreen;
    bool m_isHiding = true;
    bool m_isShowing = false;
    float m_panelOffset = -384;

    static Ref<ScreenManagerCredits> GetInstance();

    void Show();
    void Hide();
    bool IsShown() const;  // in front: sliding in or shown
    void OnPressedBack();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    CreditsManager* Credits() const;

    static inline Ref<ScreenManagerCredits> s_instance;
};

}  // namespace skew
