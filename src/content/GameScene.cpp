#include "content/GameScene.h"

#include "audio/SoundComponentTypes.h"
#include "blocks/BlockComponentTypes.h"
#include "catalogue/LevelDataManager.h"
#include "catalogue/SettingsManager.h"
#include "content/BlockTemplates.h"
#include "content/InGameMessages.h"
#include "content/InGameScreen.h"
#include "content/ScreenWidgets.h"
#include "content/ScreensLayout.h"
#include "content/SoundPlayers.h"
#include "platform/ComponentRegistration.h"
#include "platform/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/LevelManager.h"
#include "play/PlayComponentTypes.h"
#include "registry/BlockStorage.h"

namespace skew {
namespace {

struct SharedParticles {
    const char* name;
    int maxParticles;
    FloatRange lifetime;
    FloatRange size;
    Color color;
    float gravity;
};

// Systems the blocks emit into by hand, one particle at a time. The explosions must hold the
// biggest burst: every block of a full level bursting in the same frame.
constexpr SharedParticles kSharedParticles[] = {
    {"Particle System - Collisions", 2000, {0.3f, 0.6f}, {0.03f, 0.07f}, {0.9f, 0.85f, 0.7f, 0.8f}, 0.5f},
    {"Particle System - Explosions", 60000, {0.6f, 1.2f}, {0.05f, 0.05f}, {1, 1, 1, 1}, 1},
    {"Particle System - Burning", 3000, {0.5f, 0.9f}, {0.08f, 0.16f}, {1, 0.55f, 0.15f, 0.9f}, -0.1f},
    // White streaks: the pale blue of the box and the sky would swallow a blue one.
    {"Particle System - Gravity Box Particles", 3000, {0.5f, 0.8f}, {0.06f, 0.11f}, {1, 1, 1, 0.85f}, 0},
    {"Particle System - Twinkles", 2000, {0.3f, 0.7f}, {0.04f, 0.1f}, {1, 1, 0.92f, 0.95f}, 0},
    {"Particle System - Bad Pickup Stars", 50, {0.5f, 0.8f}, {0.25f, 0.35f}, {1, 0.35f, 0.25f, 0.95f}, 0},
};

void AddSharedParticles(Scene& scene) {
    for (const SharedParticles& shared : kSharedParticles) {
        auto& system = scene.CreateObject(shared.name).AddComponent<ParticleSystem>();
        ParticleSettings& settings = system.settings;
        settings.playOnAwake = false;
        settings.looping = false;
        settings.emissionRate = 0;
        settings.maxParticles = shared.maxParticles;
        settings.startLifetime = shared.lifetime;
        settings.startSize = shared.size;
        settings.startColor = shared.color;
        settings.gravityModifier = shared.gravity;
        system.SetSortingOrder(10);
    }
}

// Over everything for the whole run when the progress lives in memory only: the player must know before
// playing that nothing will be kept, and why (a log line is not seen on a desktop). A thin band along the
// top edge, above the shape container and clear of the bar's buttons.
void AddProgressNotice(Scene& scene) {
    const KeyValueStore* store = KeyValueStore::Default();
    if (!store || store->UnusableReason().empty()) return;
    GameObject& canvas = scene.CreateObject("Canvas - Progress Notice");
    canvas.AddComponent<Canvas>().SetSortingOrder(100);
    canvas.AddComponent<RectTransform>();
    RectTransform& band =
        widgets::Element(scene, "Progress Notice", canvas, {0.5f, 1}, {0, 0}, {1024, 36}, {0.5f, 1});
    widgets::AddImage(band.Object(), nullptr, {0.5f, 0.07f, 0.07f, 0.88f});
    widgets::Label(scene, "Text - Progress Not Saved", band.Object(), {0.5f, 0.5f}, {0, 0}, {1010, 36},
                   "PROGRESS CANNOT BE SAVED: " + store->UnusableReason(), 19);
}

}  // namespace

void RegisterGameComponentTypes() {
    RegisterEngineComponentTypes();
    RegisterBlockComponentTypes();
    RegisterPlayComponentTypes();
    RegisterSoundComponentTypes();
}

void BuildGameScene(Scene& scene, const GameStart& start) {
    RegisterGameComponentTypes();
    SortingLayers::SetOrder({"Background", "Default", "Foreground"});
    scene.SetBuilding(true);

    scene.CreateObject("Level Data Manager").AddComponent<LevelDataManager>();
    scene.CreateObject("Settings Manager").AddComponent<SettingsManager>();
    AddSoundPlayers(scene);
    // Blocks look these up by name when they first become active; placed before the registry,
    // a search by name finds them without walking through every block of the level.
    AddSharedParticles(scene);
    scene.CreateObject("Drop Shadow Root");
    auto& storage = scene.CreateObject("Block Storage").AddComponent<BlockStorage>();
    FillBlockStorage(storage);

    auto& levelManager = scene.CreateObject("Level Manager").AddComponent<LevelManager>();
    levelManager.m_game = start.game;
    levelManager.m_levelID = start.level;
    levelManager.m_levelTextOverride = start.levelText;
    BuildInGameScreen(scene, levelManager);
    BuildInGameMessages(scene, levelManager);
    BuildScenery(scene);
    BuildScreens(scene, levelManager, !start.showTitle, start.developer);
    AddProgressNotice(scene);

    scene.SetBuilding(false);
}

}  // namespace skew
