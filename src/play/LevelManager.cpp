/*
 * Takes a level from its text to a running game and on to the next one. A change of level goes
 * through ChangeLevel to ClearAndLoadLevel, where Retry enters directly; that stores the points,
 * removes the old blocks and calls LoadLevel, which builds the new level and resets the run and
 * the screen around it. OnUpdate then drives the hand, the points, the notices and the run's
 * progress. Points have to be stored while m_game and m_levelID still name the level that earned
 * them.
 */
#include "play/LevelManager.h"

#include <algorithm>

#include "audio/BGMPlayer.h"
#include "audio/SFXPlayer.h"
#include "blocks/Block.h"
#include "blocks/BlockBG.h"
#include "blocks/RoundPoints.h"
#include "catalogue/LevelDataManager.h"
#include "loader/LevelLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Text.h"
#include "play/BonusRoundSprite.h"
#include "play/NotificationSprite.h"
#include "play/PointsManager.h"
#include "play/RoundScreens.h"
#include "play/ShoutsManager.h"
#include "registry/BlockStorage.h"
#include "scenery/BackgroundManager.h"
#include "scenery/CloudsManager.h"

namespace skew {

namespace {

// Header and the two markers: well formed in every dialect, and no body.
constexpr const char* kEmptyLevel = "20 0 0 1001 0 1000 1.5";

// The shared particle systems whose live particles belong to the level that is left.
constexpr const char* kLevelParticleSystems[] = {
    "Particle System - Collisions", "Particle System - Explosions", "Particle System - Twinkles",
    "Particle System - Burning", "Particle System - Gravity Box Particles"};

// Goes from the last child to the first, so that a child leaving the list doesn't shift the ones
// still to come.
void DestroyChildrenOf(Scene& scene, GameObject* parent) {
    if (!parent) return;
    for (size_t i = parent->ChildCount(); i-- > 0;) scene.Destroy(*parent->Child(i));
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

Ref<LevelManager> LevelManager::GetInstance() { return s_instance; }

void LevelManager::OnCreate() {
    s_instance = this;
    // The blocks below count their points into the round through this.
    const Ref<LevelManager> self = this;
    // OnDestroy doesn't take this function out again, so it tests its handle at each call.
    TheRoundPoints().add = [self](int points) {
        if (self) self.Get()->AddPoints(points);
    };
}

void LevelManager::OnStart() {
    Time::SetTargetFrameRate(60);
    StartFirstLevel();
}

void LevelManager::OnDestroy() {
    // A manager created later has already put itself here, and must not be wiped out by the end of
    // an earlier one.
    if (s_instance == this) s_instance = nullptr;
}

void LevelManager::StartFirstLevel() {
    // A level chosen through SetGame before the start is kept, not loaded a second time.
    if (!m_level) LoadLevel();
}

void LevelManager::SetGame(Game game, int level) { ChangeLevel(game, level, std::nullopt); }

void LevelManager::SetGameWithLevelText(Game game, int level, std::string levelText) {
    ChangeLevel(game, level, std::move(levelText));
}

void LevelManager::ChangeLevel(Game game, int level, std::optional<std::string> levelText) {
    // The points of the run that is left belong to its own level.
    UpdatePoints();
    m_game = game;
    m_levelID = level;
    m_levelTextOverride = std::move(levelText);
    ClearAndLoadLevel();
}

void LevelManager::ClearAndLoadLevel() {
    // Points earned in this frame after the score was last stored would die with the run.
    UpdatePoints();
    m_heldBlock = nullptr;
    // Before the first load there is no loader to clear the level, so blocks already in the
    // storage are destroyed directly.
    if (m_level) m_level->ClearLevel();
    else if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) storage->DestroyChildren();
    LoadLevel();
}

void LevelManager::LoadLevel() {
    Scene& scene = GetScene();
    DestroyChildrenOf(scene, scene.Find("Drop Shadow Root"));

    // A level outside the catalogue has already been reported by the lookup; it plays empty.
    const char* catalogued = LevelDataManager::GetLevelData(m_game, m_levelID);
    // A text of the caller's own comes first, then the catalogue's, then the empty level.
    std::string text = m_levelTextOverride ? *m_levelTextOverride : catalogued ? catalogued : kEmptyLevel;
    // The old loader has to go first: the assignment alone would build the new one while the old
    // still existed.
    m_level.reset();
    m_level = std::make_unique<LevelLoader>(text, m_game, m_levelID);
    // Contents are compared, so an override that repeats the catalogue's text word for word keeps
    // progress too. A different text does so only with m_levelTextKeepsProgress, and a level
    // outside the catalogue or a failed parse never does.
    m_keepsProgress =
        !m_level->Failed() && (catalogued && (text == catalogued || (m_levelTextOverride && m_levelTextKeepsProgress)));

    m_levelMode = LevelMode::FirstRound;
    m_isLevelStartSent = false;
    m_timeSinceLoad = 0;
    m_blockInformationTime = 0;
    m_slowingDownTime = 0;
    m_nextSortingOrder = 1;
    m_timerBarTime = 10;
    // Both counts restart at zero, so points that no UpdatePoints has stored before this call are
    // lost.
    m_points = 0;
    m_pointsStored = 0;
    m_heldBlock = nullptr;

    m_pointsNeededForNextPack = LevelDataManager::GetPointsNeededToUnlockNextLevelPack(m_game);
    // A run that doesn't keep progress starts from a best of 0, not from the record of the
    // catalogue's level.
    m_pointsBest = m_keepsProgress ? LevelDataManager::GetLevelPoints(m_game, m_levelID) : 0;
    m_pointsTotal = LevelDataManager::GetLevelPointsTotal(m_game);

    if (GameObject* snow = scene.Find("Particle System - Snow")) {
        for (ParticleSystem* system : snow->GetComponentsInChildren<ParticleSystem>(true)) system->Stop();
    }
    HideNotifications();
    for (const char* name : kLevelParticleSystems) {
        if (GameObject* object = scene.Find(name)) {
            if (auto* system = object->GetComponent<ParticleSystem>()) system->Clear();
        }
    }
    DestroyChildrenOf(scene, m_fireworksRoot.Get());
    for (const Ref<BonusRoundSprite>& sprite :
         {m_spritePerfectStrike1, m_spritePerfectStrike2, m_spritePerfectStrike3, m_spriteTheNextLevelPackIsOpen}) {
        // This also stops a message still waiting out its delay, which would otherwise come up
        // over the new level.
        if (sprite) sprite->Vanish();
    }
    if (m_spriteYouCanOnlyPickUp) m_spriteYouCanOnlyPickUp->Vanish();
    if (Ref<ShoutsManager> shouts = ShoutsManager::GetInstance()) shouts->EnableShout(-1);
    if (Ref<PointsManager> points = PointsManager::GetInstance()) points->Clear();

    ShowLevelTip();

    if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) {
        storage->StartFreezeShapeContainer();
        storage->SetBrickTextures(m_game);
        storage->FixPointsAtStart();
        storage->SetBGBrickTextures(m_game, m_levelID);
    }
    if (Ref<BackgroundManager> background = BackgroundManager::GetInstance())
        background->SetBackground(m_game, m_levelID);
    if (Ref<BGMPlayer> music = BGMPlayer::GetInstance()) music->Play(m_game, m_levelID);
    if (Ref<CloudsManager> clouds = CloudsManager::GetInstance()) clouds->ChangeLevel(m_game, m_levelID);

    // The new run starts at normal speed, whatever scale the last one left behind.
    Time::SetTimeScale(1);
    // Has to be set before UpdateLevelButtons, whose lock test limits the level number with it.
    m_levelsMax = LevelDataManager::GetLevelsMax(m_game);
    if (m_textLevelNumber) m_textLevelNumber->SetText(GetLevelNumberString());
    UpdateLevelButtons();
    TheRoundScreens().UpdatePerfectStrike(m_game, m_levelID);
    // The round's end panel comes up in the frame of the strike's burst, the busiest of all:
    // the fonts and glyphs of its words are made now.
    if (const Text* words = m_textPerfectBalance.Get()) words->PrepareGlyphs("PERFECT STRIKE!\nPERFECT BALANCE!");
    for (const Ref<GameObject>& button :
         {m_buttonPerfectBalancePrev, m_buttonPerfectBalanceRetry, m_buttonPerfectBalanceNext}) {
        if (!button) continue;
        for (const Text* label : button->GetComponentsInChildren<Text>(true)) label->PrepareGlyphs(label->GetText());
    }

    if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) {
        // The numbers in these calls are pack and place as GetLevelNumberString shows them: level
        // 39 is 39 / 3 + 1 = 14 and 39 % 3 + 1 = 1, so 14-1.
        if (m_game == Game::Skewpoise1 && m_levelID == 39) storage->ActivateHackSP1_14_1();
        if (m_game == Game::Skewpoise2 && m_levelID == 37) storage->ActivateHackSP2_13_2();
        if (m_game == Game::Skewpoise3 && m_levelID == 38) storage->ActivateHackSP3_13_3();
    }
    // What the level shows is painted (and uploaded) before it shows, not in its first frames.
    if (Engine::Exists())
        if (auto* backend = Engine::Get().GetSystem<RenderBackend>()) backend->PrepareNextFrame();
}

std::string LevelManager::GetLevelNumberString() const {
    if (m_levelID >= LevelDataManager::GetLevelsMax(m_game)) return "FIN";
    // A pack has three levels, and both numbers count from one: level 7 gives 7 / 3 + 1 = 3 and 7
    // % 3 + 1 = 2, so "3-2".
    return std::to_string(m_levelID / 3 + 1) + "-" + std::to_string(m_levelID % 3 + 1);
}

// Each mask is on under the very condition that makes its button's handler return at once; the two
// tests must stay the same.
void LevelManager::UpdateLevelButtons() {
    if (m_levelButtonPrev) {
        if (GameObject* mask = m_levelButtonPrev->FindChild("Image - Mask")) mask->SetActive(m_levelID <= 0);
    }
    if (m_levelButtonNext) {
        if (GameObject* mask = m_levelButtonNext->FindChild("Image - Mask"))
            mask->SetActive(IsNextLevelLocked());
    }
}

void LevelManager::HideNotifications() {
    for (const Ref<GameObject>& sprite : m_notificationSprites) SetActive(sprite, false);
    SetActive(m_buttonPerfectBalancePrev, false);
    SetActive(m_buttonPerfectBalanceRetry, false);
    SetActive(m_buttonPerfectBalanceNext, false);
}

// With 42 levels, for example, levels 41 and 42 both ask about level 42.
bool LevelManager::IsNextLevelLocked() const {
    // Whatever lies past the last level is the end screen, open with the pack after the last
    // one; the copies of the first level behind the last pack button ask the same, so that no
    // lock test reads past the game's table of packs.
    return LevelDataManager::IsLevelLocked(m_game, std::min(m_levelID + 1, m_levelsMax));
}

void LevelManager::OnPressedNext() {
    // Tested before the sound, so that a press on a locked button does nothing at all.
    if (IsNextLevelLocked()) return;
    PlayLevelChangeSound();
    // The last level, and the copy of the first one behind the last pack button: nothing
    // follows them in the game's table.
    if (m_levelID + 1 >= m_levelsMax) {
        // m_levelID stays where it is, so on the last level GetLevelNumberString would still give
        // that level's own number.
        if (m_textLevelNumber) m_textLevelNumber->SetText("FIN");
        TheRoundScreens().ShowTheEnd();
        return;
    }
    ChangeLevel(m_game, m_levelID + 1, std::nullopt);
}

void LevelManager::OnPressedPrev() {
    if (m_levelID <= 0) return;
    PlayLevelChangeSound();
    ChangeLevel(m_game, m_levelID - 1, std::nullopt);
}

void LevelManager::OnPressedRetry() {
    if (Ref<SFXPlayer> sounds = SFXPlayer::GetInstance()) sounds->PlaySFXButtonClick();
    // Goes past ChangeLevel, which would replace m_levelTextOverride, so a level text of the
    // player's own is played again.
    ClearAndLoadLevel();
}

void LevelManager::OnPressedMenu() {
    if (Ref<SFXPlayer> sounds = SFXPlayer::GetInstance()) {
        if (m_game == Game::Skewpoise1) sounds->PlaySFXExitGameHarmony();
        else sounds->PlaySFXExitGame();
    }
    TheRoundScreens().ShowLevelSelection(true, true);
}

void LevelManager::PlayLevelChangeSound() {
    Ref<SFXPlayer> sounds = SFXPlayer::GetInstance();
    if (!sounds) return;
    if (m_game == Game::Skewpoise1) sounds->PlaySFXNextLevelHarmony();
    else sounds->PlaySFXNextLevel();
}

void LevelManager::OnPressedInformationToggle() {
    if (Ref<SFXPlayer> sounds = SFXPlayer::GetInstance()) sounds->PlaySFXButtonClick();
    m_isInformationOn = !m_isInformationOn;
    SetActive(m_spriteInformationToggleRedCross, !m_isInformationOn);
    // The description isn't cut off: its time is shortened to the last second, in which
    // UpdateBlockInformation fades it out.
    if (!m_isInformationOn && m_blockInformationTime > 1) m_blockInformationTime = 1;
}

// Touching an object that is neither kind of block leaves the description on show as it is.
void LevelManager::ShowBlockInformation(GameObject& touched) {
    if (!m_isInformationOn) return;
    std::string text;
    if (const auto* block = touched.GetComponent<Block>()) text = block->GetDescription();
    else if (touched.GetComponent<BlockBG>()) text = "Static background block";
    else return;
    if (!m_textBlockInformation) return;
    m_textBlockInformation->SetText(std::move(text));
    m_textBlockInformation->SetColor({1, 1, 1, 1});
    // Four seconds at full strength and one of fading.
    m_blockInformationTime = 5;
}

void LevelManager::UpdateBlockInformation() {
    if (!m_textBlockInformation) return;
    GameObject& label = m_textBlockInformation->Object();
    if (m_blockInformationTime <= 0) {
        if (label.ActiveSelf()) label.SetActive(false);
        return;
    }
    if (!label.ActiveSelf()) label.SetActive(true);
    // Counted in real time, so the game's time scale doesn't stretch the display.
    m_blockInformationTime -= Time::UnscaledDeltaTime();
    // The seconds left serve as the alpha: 3.2 is clamped to 1, and 0.4 shows the text at 0.4.
    m_textBlockInformation->SetColor({1, 1, 1, std::clamp(m_blockInformationTime, 0.0f, 1.0f)});
}

bool LevelManager::IsMenuInFront() const {
    const ScreenCover cover = CoveringScreens();
    return cover.levelSelection || cover.theEnd;
}

void LevelManager::OnUpdate() {
    m_timeSinceLoad += Time::UnscaledDeltaTime();
    // The freeze is asked for again in every frame of the first half second after a load, measured
    // in real time.
    if (m_timeSinceLoad < 0.5f) {
        if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) storage->StartFreezePlayfield();
    }
    if (m_levelMode == LevelMode::FirstRound && !IsMenuInFront()) HandleTouch();
    // Comes before UpdateRunProgress, so points earned there wait for the next frame, unless
    // CompleteLevel stores them itself.
    UpdatePoints();
    UpdateStartingInfos();
    UpdateBlockInformation();
    // In edit mode the timer bar, the clean-up of lost blocks and the perfect strike test all
    // stand still.
    if (m_isInEditMode) return;
    UpdateRunProgress();
}

void LevelManager::SetColliderTrigger(GameObject& block, bool trigger) {
    BlockStorage::SetColliderTrigger(block, trigger);
}

}  // namespace skew
