// The end of a level run: the take-a-deep-breath phase with its timer bar, the slowing-down
// phase, the perfect balance, the perfect strike and the level-end buttons.
#include <algorithm>
#include <vector>

#include "audio/SFXPlayer.h"
#include "blocks/Block.h"
#include "catalogue/Game.h"
#include "catalogue/LevelDataManager.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/analytics/Analytics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/BonusRoundSprite.h"
#include "play/LevelManager.h"
#include "play/RoundScreens.h"
#include "play/ShoutsManager.h"
#include "registry/BlockStorage.h"

namespace skew {

namespace {

bool IsActive(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void PlayParticlesOfChild(GameObject& parent, size_t index) {
    if (index >= parent.ChildCount()) return;
    if (auto* system = parent.Child(index)->GetComponent<ParticleSystem>()) system->Play();
}

}  // namespace

// The phase of a run is held in no variable of its own: it is read from which notice is active,
// first the deep breath with its timer bar, then the slowing down. Showing or hiding one of these
// elsewhere therefore changes the course of the run. A missing notice counts as inactive, so
// without them the phases can't follow one another.
void LevelManager::UpdateRunProgress() {
    Ref<BlockStorage> storage = BlockStorage::GetInstance();
    if (!storage) return;

    if (m_levelMode == LevelMode::FirstRound && IsActive(m_spriteTimerBar)) {
        m_timerBarTime -= Time::DeltaTime();
        // Blocks at rest end the wait early, but not before half a second of the ten has gone by,
        // and not while one is burning.
        const bool restingEarly =
            m_timerBarTime <= 9.5f && storage->AreAllBlocksStable() && !storage->IsABlockBurning();
        if (m_timerBarTime <= 0 || restingEarly) {
            SetActive(m_spriteTakeADeepBreath, false);
            SetActive(m_spriteTimerBar, false);
            SetActive(m_spriteSlowingDown, true);
            m_allStableTime = 0;
        } else {
            // The scale is a percentage of the ten seconds: with 4 left it is 4 / 10 * 100 = 40.
            // It can't turn negative, since the branch above takes zero and less.
            m_spriteTimerBar->SetLocalScale({m_timerBarTime / 10 * 100, 100, 1});
        }
    }

    // Stands outside the tests of the mode, so blocks that fall after the ending are cleared away
    // too.
    if (storage->DestroyOutOfBoundsBlocks(m_heldBlock.Get()) > 0) {
        if (Ref<ShoutsManager> shouts = ShoutsManager::GetInstance()) shouts->EnableShoutRandom();
    }

    if (m_levelMode == LevelMode::FirstRound) {
        if (storage->AreThereBlocksOnlyInShapeContainer(m_heldBlock.Get())) {
            if (GameObject* held = m_heldBlock.Get()) {
                // Emptied before the block vanishes, so that handEmpty below is true and the
                // strike can end the run in this same frame.
                m_heldBlock = nullptr;
                if (auto* block = held->GetComponent<Block>()) block->Vanish(true, true, false);
            }
            storage->DestroyAllBlocks();
            // Only the record depends on m_keepsProgress; the bonus and the messages come in any
            // run.
            if (m_keepsProgress) LevelDataManager::SetLevelPerfectStrike(m_game, m_levelID);
            TheRoundScreens().UpdatePerfectStrike(m_game, m_levelID);
            m_points += 10;
            const Ref<BonusRoundSprite> sprites[] = {m_spritePerfectStrike1, m_spritePerfectStrike2,
                                                     m_spritePerfectStrike3};
            for (int i = 0; i < 3; ++i) {
                // The delays are 0, 0.2 and 0.4 seconds, so the three messages come in one after
                // another.
                if (sprites[i]) sprites[i]->Appear(0.2f * static_cast<float>(i));
            }
        }
        // Used as a number, despite the name: above zero starts the deep breath and exactly zero
        // is a perfect strike. It is taken after the destruction above, so it reflects what that
        // left.
        const int count = storage->AreAllBlocksOnThePlayfield();
        const bool handEmpty = !m_heldBlock;
        if (count > 0 && handEmpty && !IsActive(m_spriteTakeADeepBreath) && !IsActive(m_spriteSlowingDown)) {
            SetActive(m_spriteTakeADeepBreath, true);
            SetActive(m_spriteTimerBar, true);
            m_timerBarTime = 10;
        }
        if (count == 0 && handEmpty) CompleteLevel(true);
    }

    if (m_levelMode == LevelMode::Completed && m_isPerfectStrike) UpdateFireworks();
}

// Starts a firework 0.3 to 0.5 seconds after the last one, at a random point of a wide, low band.
// They are created under m_fireworksRoot, which LoadLevel empties, so none carries over into the
// next level.
void LevelManager::UpdateFireworks() {
    m_fireworksTime -= Time::DeltaTime();
    if (m_fireworksTime > 0) return;
    m_fireworksTime = Random::Range(0.3f, 0.5f);
    const float x = Random::Range(-5.8f, 5.8f);
    const float y = Random::Range(3.16f, 4.79f);
    if (m_fireworksTemplate && m_fireworksRoot)
        GetScene().Instantiate(m_fireworksTemplate->description, {x, y, 0}, 0, m_fireworksRoot.Get());
}

// Decides the end of the slowing-down phase, in one of two ways. Either all blocks stay stable for
// more than a second without a break, or the phase has lasted more than five seconds. One unstable
// step puts m_allStableTime back to zero while m_slowingDownTime runs on, so a tower that keeps
// wobbling still comes to an end.
void LevelManager::OnPhysicsStep() {
    if (m_levelMode != LevelMode::FirstRound || !IsActive(m_spriteSlowingDown)) return;
    Ref<BlockStorage> storage = BlockStorage::GetInstance();
    if (!storage) return;
    storage->Damp();
    const float step = Time::FixedDeltaTime();
    if (storage->AreAllBlocksStable()) {
        m_allStableTime += step;
        if (m_allStableTime > 1) {
            CompleteLevel(false);
            // Without this return the five-second test below could complete the level a second
            // time in the same step.
            return;
        }
    } else {
        m_allStableTime = 0;
    }
    m_slowingDownTime += step;
    if (m_slowingDownTime > 5) CompleteLevel(false);
}

void LevelManager::CompleteLevel(bool isPerfectStrike) {
    // Set first: the tests for FirstRound in the frame and physics updates fail from here on, so
    // the ending isn't started again and the hand stops.
    m_levelMode = LevelMode::Completed;
    m_isPerfectStrike = isPerfectStrike;
    // The points of this very frame (a strike's bonus and what it destroyed) may open the next pack:
    // they reach the store before the buttons below are chosen.
    UpdatePoints();
    UpdateLevelButtons();
    if (Ref<SFXPlayer> sounds = SFXPlayer::GetInstance()) {
        using Sound = void (SFXPlayer::*)();
        static constexpr Sound kStrike[] = {&SFXPlayer::PlaySFXPerfectStrikeSP1, &SFXPlayer::PlaySFXPerfectStrikeSP2,
                                            &SFXPlayer::PlaySFXPerfectStrikeSP3};
        static constexpr Sound kEnd[] = {&SFXPlayer::PlaySFXLevelEndSP1, &SFXPlayer::PlaySFXLevelEndSP2,
                                         &SFXPlayer::PlaySFXLevelEndSP3};
        // Keeps the index inside the two tables of three sounds; a game value of 3 would play the
        // third game's.
        const int game = std::clamp(static_cast<int>(m_game), 0, 2);
        (sounds.Get()->*(isPerfectStrike ? kStrike : kEnd)[game])();
    }
    // Only a perfect strike is logged as level_complete; a perfect balance sends no event.
    if (isPerfectStrike) {
        if (Analytics* analytics = Analytics::Default())
            analytics->LogEvent("level_complete", {{"level_name", std::string(GameName(m_game))},
                                                   {"level_index", static_cast<std::int64_t>(m_levelID)}});
    }
    // Has to come before the panel and buttons below are switched on, because it hides all three
    // end buttons.
    HideNotifications();
    if (Ref<ShoutsManager> shouts = ShoutsManager::GetInstance()) shouts->EnableShout(-1);

    if (Text* words = m_textPerfectBalance.Get()) words->SetText(isPerfectStrike ? "PERFECT STRIKE!" : "PERFECT BALANCE!");
    if (GameObject* balance = m_spritePerfectBalance.Get()) {
        balance->SetActive(true);
        if (isPerfectStrike) {
            PlayParticlesOfChild(*balance, 0);
            PlayParticlesOfChild(*balance, 1);
        }
    }

    std::vector<GameObject*> buttons;
    if (m_levelID > 0 && m_buttonPerfectBalancePrev) buttons.push_back(m_buttonPerfectBalancePrev.Get());
    if (m_buttonPerfectBalanceRetry) buttons.push_back(m_buttonPerfectBalanceRetry.Get());
    if (!IsNextLevelLocked() && m_buttonPerfectBalanceNext)
        buttons.push_back(m_buttonPerfectBalanceNext.Get());
    // The row is chosen by the number of buttons, and they fill it from left to right in the order
    // they were added. On level 0 with the next level open, Retry goes to -42 and Next to 42; with
    // all three, Retry stands in the middle.
    static const std::vector<float> kPlaces[] = {{}, {0}, {-42, 42}, {-83, 0, 83}};
    const std::vector<float>& places = kPlaces[buttons.size()];
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (auto* rect = buttons[i]->GetComponent<RectTransform>()) rect->SetAnchoredPosition({places[i], -114});
        buttons[i]->SetActive(true);
    }
    // The result is kept from here on, whatever happens to the process.
    LevelDataManager::Flush();
}

}  // namespace skew
