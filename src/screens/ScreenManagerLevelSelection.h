#pragma once
#include <array>
#include <memory>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Template.h"

namespace skew {

class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

// The level packs of one game: a button per pack of three levels and a last one, "FIN", that
// leads to the end screen. Choosing an open pack loads its first level behind the screen at
// once; choosing it again enters it.
class ScreenManagerLevelSelection : public Component {
public:
    static constexpr int kIndicatorCount = 60;  // three per pack of the largest game

    Ref<RectTransform> m_panelScreen;
    Ref<Image> m_ImageLevelSelection;
    std::shared_ptr<Sprite> m_spriteLevelSelectionSkewpoise1;
    std::shared_ptr<Sprite> m_spriteLevelSelectionSkewpoise2;
    std::shared_ptr<Sprite> m_spriteLevelSelectionSkewpoise3;
    Ref<Text> m_textLevelPackScore1;
    Ref<Text> m_textLevelPackScore2;
    Ref<Text> m_textLevelPackScore3;
    Ref<Text> m_textLevelPackScoreTotal;
    Ref<RectTransform> m_levelPackSelectionIndicator;
    // Pack buttons in pack order; each has child 0, its label, and child 1, its lock.
    std::vector<Ref<GameObject>> m_buttonsLevelPackSkewpoise1;
    std::vector<Ref<GameObject>> m_buttonsLevelPackSkewpoise2;
    std::vector<Ref<GameObject>> m_buttonsLevelPackSkewpoise3;
    std::vector<Ref<Text>> m_textsLevelPackLimits;
    std::shared_ptr<Sprite> m_spritePerfectStrikeIndicatorYes;
    std::shared_ptr<Sprite> m_spritePerfectStrikeIndicatorNo;
    // A rectangle with a child "Image" that carries an image.
    std::shared_ptr<TemplateAsset> m_perfectStrikeIndicatorTemplate;
    std::vector<Ref<RectTransform>> m_perfectStrikeIndicators;
    bool m_isHiding = false;
    bool m_isShowing = true;
    float m_panelOffset = 0;
    Game m_shownGame = Game::Skewpoise1;
    std::array<int, 3> m_selectedLevelPacks{0, 0, 0};

    static Ref<ScreenManagerLevelSelection> GetInstance();

    void SetGame(Game game);
    void Show(bool selectCurrentPack, bool playMenuMusic);
    void Hide();
    bool IsVisible() const;
    void UpdateLevelPackStatistics();
    void OnPressedLevel(int packIndex);
    void OnPressedBack();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    const std::vector<Ref<GameObject>>& ButtonsOf(Game game) const;
    void ShowGamePicture(Game game);
    void UpdateSelectedLevelPack();
    void ShowButtonsOfGame();
    void SetButtonsActive(const std::vector<Ref<GameObject>>& buttons, bool active);
    void UpdateLevelPackButtons();
    void SetPerfectStrikeIndicatorSprite(RectTransform& indicator, bool perfectStrike);
    // A selected pack that has become locked (by a reset) gives way to the nearest open one before it.
    void DropLockedSelection(Game game);
    void EnterLevelPack(int packIndex);

    static inline Ref<ScreenManagerLevelSelection> s_instance;
};

}  // namespace skew
