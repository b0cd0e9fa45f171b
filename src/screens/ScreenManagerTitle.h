#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;
class RectTransform;

// The title screen, where the game begins and every back path ends: four panels that part to
// uncover the level selection, the logo that zooms in once, the game, settings, credits and
// instructions buttons, unlock-all and a hidden sequence of four buttons that opens every pack.
class ScreenManagerTitle : public Component {
public:
    Ref<RectTransform> m_panelTop;
    Ref<RectTransform> m_panelBottom;
    Ref<RectTransform> m_panelTopBlackBlocks;
    Ref<RectTransform> m_panelBottomBlackBlocks;
    Ref<GameObject> m_canvasLevelSelection;
    Ref<RectTransform> m_imageTitleLogo;
    Ref<RectTransform> m_imageTitleLogoBackgroundBar;
    bool m_isHiding = false;
    bool m_isShowing = false;
    float m_panelOffset = 0;
    int m_hiddenButtonProgress = 0;
    // Set by the scene when the game starts in a level past the title: the title starts closed.
    bool m_startHidden = false;

    static Ref<ScreenManagerTitle> GetInstance();

    void Show();
    void Hide();
    bool IsShown() const;  // in front: not hidden and not sliding out

    void OnPressedSkewpoise1();
    void OnPressedSkewpoise2();
    void OnPressedSkewpoise3();
    void OnPressedSettings();
    void OnPressedCredits();
    void OnPressedInstructions();
    void OnPressedUnlockAll();
    void OnPressedHiddenButton(int id);
    // The desktop game's way out (a browser tab is closed instead).
    void OnPressedQuit();

    void DetachTitleLogo();
    void UpdateTitleLogo(float dt);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ChooseGame(int game);
    void ApplyOffset();

    static inline Ref<ScreenManagerTitle> s_instance;
};

}  // namespace skew
