#pragma once
#include <array>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;
class RectTransform;
class Text;

// The end of a game: the player's points total counted up from 0 against the game's maximum,
// a score bar that grows with it and one of three medals by the share reached.
class ScreenManagerTheEnd : public Component {
public:
    static constexpr float kCountStep = 0.003f;  // game seconds a point

    Ref<RectTransform> m_panelScreen;
    Ref<Text> m_textGame;
    std::vector<Ref<GameObject>> m_medals;  // lowest to highest
    Ref<GameObject> m_spriteScoreBar;
    Ref<Text> m_textScoreRunningValue;
    Ref<Text> m_textScoreMaxValue;
    std::array<int, 3> m_maxPoints{2156, 2093, 1877};
    int m_pointsShown = 0;
    int m_pointsTotal = 0;
    bool m_isHiding = true;
    bool m_isShowing = false;
    float m_panelOffset = -384;
    float m_countTime = 0;

    static Ref<ScreenManagerTheEnd> GetInstance();

    void Show();
    void Hide();
    bool IsVisible() const;
    void OnPressedBack();
    int GetMedal() const;  // 0, 1 or 2 for the points counted so far

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // The maximum of the game being played; 0 outside the three games.
    int MaxPoints() const;
    void UpdateScoreBar();

    static inline Ref<ScreenManagerTheEnd> s_instance;
};

}  // namespace skew
