#pragma once
#include <memory>
#include <string>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class Image;
class Sprite;
class Text;

// The side areas of screens wider than 4:3: vines, the current game's name written downwards,
// the level number and the level's perfect strike indicator, faded out and in together when the
// player leaves or enters a game.
class OverscanManager : public Component {
public:
    static constexpr float kWideScreenRatio = 1.3433334f;
    static constexpr const char* kNoGame = "N/A";

    Ref<Text> m_textGameName;
    Ref<Text> m_textLevel;
    Ref<Text> m_textLevelOriginal;
    Ref<Image> m_imageVinesLeft;
    Ref<Image> m_imageVinesRight;
    Ref<Image> m_imagePerfectStrikeIndicator;
    std::shared_ptr<Sprite> m_spritePerfectStrikeIndicatorYes;
    std::shared_ptr<Sprite> m_spritePerfectStrikeIndicatorNo;
    bool m_isOverscanUsed = false;
    int m_shapeWidth = 0, m_shapeHeight = 0;  // the screen size it was laid out for
    std::string m_gameName = kNoGame;

    static Ref<OverscanManager> GetInstance();

    void SetGameName(std::string text) { m_gameName = std::move(text); }
    void UpdatePerfectStrikeIndicator(Game game, int levelID);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void FollowScreenShape();

    static inline Ref<OverscanManager> s_instance;
};

}  // namespace skew
