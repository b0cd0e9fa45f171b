#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Template.h"

namespace skew {

class BonusRoundSprite;
class GameObject;
class LevelLoader;
class NotificationSprite;
class SpriteRenderer;
class Text;

// The controller of the level being played: which game and level is current, the building of
// a level from its text, the work of every frame and physics step of a level run (the
// player's hand, the balance test and the two endings), the in-game buttons, the level number
// and the description of the touched block. One instance in the game scene.
class LevelManager : public Component {
public:
    enum class LevelMode { FirstRound = 0, Completed = 1 };

    // Scene references, set by the scene that builds the in-game screen. Any of them may be
    // missing (a test scene without a screen); each use tests it first.
    Ref<Text> m_textLevelNumber;
    Ref<Text> m_textPlayEdit;
    Ref<Text> m_textButtonPlayEdit;
    std::vector<Ref<GameObject>> m_notificationSprites;
    Ref<GameObject> m_spriteTakeADeepBreath;
    Ref<GameObject> m_spriteSlowingDown;
    Ref<GameObject> m_spriteTimerBar;  // a local x scale of 100 is the full bar
    Ref<GameObject> m_spritePerfectBalance;  // its first two children carry particle systems
    Ref<Text> m_textPerfectBalance;          // its words: the panel names the ending it shows
    Ref<GameObject> m_buttonPerfectBalancePrev;
    Ref<GameObject> m_buttonPerfectBalanceRetry;
    Ref<GameObject> m_buttonPerfectBalanceNext;
    Ref<BonusRoundSprite> m_spritePerfectStrike1;
    Ref<BonusRoundSprite> m_spritePerfectStrike2;
    Ref<BonusRoundSprite> m_spritePerfectStrike3;
    Ref<BonusRoundSprite> m_spriteTheNextLevelPackIsOpen;
    Ref<NotificationSprite> m_spriteYouCanOnlyPickUp;
    std::shared_ptr<const TemplateAsset> m_fireworksTemplate;
    Ref<GameObject> m_fireworksRoot;
    Ref<GameObject> m_levelButtonNext;  // each has a child "Image - Mask"
    Ref<GameObject> m_levelButtonPrev;
    Ref<Text> m_textPoints;
    Ref<Text> m_textPointsBest;
    Ref<Text> m_textPointsTotal;
    std::vector<Ref<SpriteRenderer>> m_spriteStartingInfos;
    Ref<Text> m_textBlockInformation;
    Ref<GameObject> m_spriteInformationToggleRedCross;

    // State of the controller.
    bool m_isInformationOn = true;
    bool m_isInEditMode = false;
    int m_levelID = 0;
    Game m_game = Game::Skewpoise1;
    LevelMode m_levelMode = LevelMode::FirstRound;
    std::unique_ptr<LevelLoader> m_level;
    int m_nextSortingOrder = 1;
    float m_timerBarTime = 10;
    float m_blockInformationTime = 0;
    float m_startingInfoTime = 0;
    int m_points = 0;
    int m_pointsStored = 0;
    int m_pointsBest = 0;
    int m_pointsTotal = 0;
    int m_pointsNeededForNextPack = 0;
    int m_editBodyID = 0;
    double m_editRadius = 1;
    double m_editWidth = 1;
    double m_editHeight = 1;
    float m_timeSinceLoad = 0;
    float m_allStableTime = 0;
    float m_slowingDownTime = 0;
    bool m_isPerfectStrike = false;
    float m_fireworksTime = 0;
    bool m_isLevelStartSent = false;
    Ref<GameObject> m_heldBlock;
    int m_levelsMax = 0;
    // A level text played instead of the catalogue's text of the current level (the command
    // line's level file); kept by Retry and the edit mode switch, dropped by a change of level.
    std::optional<std::string> m_levelTextOverride;
    // Whether the run's points and perfect strike go to the progress store: only for the catalogue's own
    // text of the level, parsed whole. A level of the player's own, or a text that broke off (which may
    // leave nothing to place and end at once with a strike), must not change the player's progress.
    // Set by LoadLevel.
    bool m_keepsProgress = true;
    // Makes a level text played instead count as the catalogue's level (unless it breaks off): for
    // trying the progress rules on a layout made for the purpose.
    bool m_levelTextKeepsProgress = false;

    LevelManager();
    ~LevelManager() override;

    static Ref<LevelManager> GetInstance();

    Game GetGame() const { return m_game; }
    int GetLevelID() const { return m_levelID; }
    LevelMode GetLevelMode() const { return m_levelMode; }
    LevelLoader* GetLevel() const { return m_level.get(); }
    bool IsInEditMode() const { return m_isInEditMode; }
    bool IsPerfectStrike() const { return m_isPerfectStrike; }
    int GetPoints() const { return m_points; }
    GameObject* GetHeldBlock() const { return m_heldBlock.Get(); }

    // Chooses the level and starts a run: the blocks of the old level go at once.
    void SetGame(Game game, int level);
    // As SetGame, with a level text of its own in the dialect of the game.
    void SetGameWithLevelText(Game game, int level, std::string levelText);
    // Loads the level the scene was set up with, unless a level is loaded already: the first
    // activation does it, or the program before the first frame.
    void StartFirstLevel();
    // Sets up level m_levelID of m_game; the blocks of any earlier level must be gone.
    void LoadLevel();
    // Stores the run's points, clears the level and loads level m_levelID of m_game again.
    void ClearAndLoadLevel();
    void AddPoints(int points) { m_points += points; }

    // Sets the trigger flag of the object's box, polygon and circle collider (each if present);
    // colliders of child objects are left alone.
    static void SetColliderTrigger(GameObject& block, bool trigger);

    // "1-1" for level 0, pack and place within the pack from 1; "FIN" past the last level.
    std::string GetLevelNumberString() const;
    void UpdateLevelButtons();
    void HideNotifications();
    void ShowBlockInformation(GameObject& touched);
    void UpdateBlockInformation();

    // In-game buttons.
    void OnPressedNext();
    void OnPressedPrev();
    void OnPressedRetry();
    void OnPressedMenu();
    void OnPressedInformationToggle();

    // The player's hand, once a frame while a run is played and no menu covers it.
    void HandleTouch();
    // The lower end of the step of s degrees that contains a (brought into [-180, 180]).
    static float SnapAngle(float a, float s);
    // In the free turning, a second finger that lifts the frame after it came down (a tap, a
    // desktop's wheel notch or quick key press) turns the shape by this much: a tenth of a
    // second of the continuous turn, where the rule alone would not turn it at all.
    static constexpr float kFreeTapDegrees = 13.5f;

    // The balance test and the two endings.
    void CompleteLevel(bool isPerfectStrike);

    // Points: storing the run's score, the score texts, the score button.
    void UpdatePoints();
    void OnPressedScoreValue();

    // Level tips and the points information.
    void ShowLevelTip();
    void ShowStartingInfo(const std::string& key, float seconds);
    void HideStartingInfos();
    void UpdateStartingInfos();

    // Edit mode (LevelManagerEditMode.cpp): the switch, the printout, and what the touch
    // handling does differently in it.
    void OnPressedPlayEdit();
    void OnPressedPrint();
    // The keys that delete, cycle the id of or clone a block; after the pick-up, before turning.
    void HandleEditModeKeys(Vec2 pointerWorld);
    // The keys that resize and nudge a block; after turning.
    void HandleEditModeSizes(Vec2 pointerWorld);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    // The world point of the pointer (of the first touch while a block is held).
    Vec2 PointerWorldPoint() const;
    // The object of the collider at the world point, if any (the hand's and edit mode's lookup).
    static GameObject* ObjectAt(Scene& scene, Vec2 world);
    // Whether the press under way began on a button: the hand leaves it alone until it lifts.
    bool IsTouchOnButton();
    bool m_pressBeganOnButton = false;
    // Steps of HandleTouch; each returns false when the frame's handling ends there.
    bool HandleHeldBlock(GameObject& held, Vec2 pointerWorld);
    bool HandleTouchedBlock(Vec2 pointerWorld);
    void RefusePickUp(GameObject& touched, Vec2 pointerWorld);
    void TurnWithSecondFinger(Vec2 pointerWorld);
    bool m_secondFingerJustDown = false;  // came down last frame, not yet held or moved
    // The timer bar, the out-of-bounds clean-up and the perfect strike test of a frame.
    void UpdateRunProgress();
    void UpdateFireworks();
    bool IsMenuInFront() const;
    void ChangeLevel(Game game, int level, std::optional<std::string> levelText);
    bool IsNextLevelLocked() const;
    void PlayLevelChangeSound();

    static inline Ref<LevelManager> s_instance;
};

}  // namespace skew
