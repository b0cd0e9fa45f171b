#include "play/LevelManager.h"

#include "catalogue/LevelDataManager.h"
#include "level/LevelLoader.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "registry/BlockStorage.h"

namespace skew {

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

Ref<LevelManager> LevelManager::GetInstance() { return s_instance; }

void LevelManager::OnCreate() { s_instance = this; }

void LevelManager::OnStart() { StartFirstLevel(); }

void LevelManager::StartFirstLevel() {
    if (m_levelLoader) return;
    if (m_startLevelText) LoadLevelText(m_game, m_level, *m_startLevelText);
    else LoadLevel(m_game, m_level);
}

void LevelManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

namespace {
// Header and the two markers: well formed in every dialect, and no body.
constexpr const char* kEmptyLevel = "20 0 0 1001 0 1000 1.5";
}  // namespace

void LevelManager::LoadLevel(Game game, int level) {
    // A level outside the catalogue has already been reported by the lookup; it plays empty.
    const char* text = LevelDataManager::GetLevelData(game, level);
    LoadLevelText(game, level, text ? text : kEmptyLevel);
}

void LevelManager::LoadLevelText(Game game, int level, const std::string& levelText) {
    m_game = game;
    m_level = level;
    m_levelMode = LevelMode::FirstRound;
    m_points = 0;
    if (m_levelLoader) m_levelLoader->ClearLevel();
    else if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) storage->DestroyChildren();
    m_levelLoader.reset();
    m_levelLoader = std::make_unique<LevelLoader>(levelText);

    Ref<BlockStorage> storage = BlockStorage::GetInstance();
    if (!storage) return;
    storage->StartFreezeShapeContainer();
    storage->FixPointsAtStart();
    storage->SetBrickTextures(game);
    storage->SetBGBrickTextures(game, level);
    if (game == Game::Skewpoise1 && level == 39) storage->ActivateHackSP1_14_1();
    if (game == Game::Skewpoise2 && level == 37) storage->ActivateHackSP2_13_2();
    if (game == Game::Skewpoise3 && level == 38) storage->ActivateHackSP3_13_3();
}

void LevelManager::SetColliderTrigger(GameObject& block, bool trigger) {
    if (auto* box = block.GetComponent<BoxCollider>()) box->SetTrigger(trigger);
    if (auto* polygon = block.GetComponent<PolygonCollider>()) polygon->SetTrigger(trigger);
    if (auto* circle = block.GetComponent<CircleCollider>()) circle->SetTrigger(trigger);
}

}  // namespace skew
