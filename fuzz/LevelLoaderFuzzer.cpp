// libFuzzer harness: a level text from outside (as --level-file gives it) becomes bodies made from the
// game's real block templates, which then run a few frames of physics and block behaviour. The first
// byte picks the game, and with it the dialect. The rest of the game scene (screens, sounds, the level's
// own frame work) stays out, so a run costs little more than the text and its bodies.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "content/BlockTemplates.h"
#include "content/GameScene.h"
#include "loader/LevelLoader.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace {

struct Harness {
    Harness() {
        quiet.SetQuiet(true);
        skew::RegisterGameComponentTypes();
        skew::Scene& scene = engine.LoadEmptyScene("In Game");
        scene.SetBuilding(true);
        // The manager only tells the loader which game's dialect to read; it never starts a level here.
        manager = &scene.CreateObject("Level Manager").AddComponent<skew::LevelManager>();
        manager->SetEnabled(false);
        skew::FillBlockStorage(scene.CreateObject("Block Storage").AddComponent<skew::BlockStorage>());
        scene.SetBuilding(false);
    }
    skew::LogCapture quiet;
    skew::Engine engine;
    skew::LevelManager* manager = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness* harness = new Harness;  // kept for the whole run, like the game's one scene
    if (size == 0) return 0;
    harness->manager->m_game = static_cast<skew::Game>(data[0] % 3);
    skew::LevelLoader loader(std::string(reinterpret_cast<const char*>(data + 1), size - 1),
                             harness->manager->m_game);
    for (int frame = 0; frame < 3; ++frame) harness->engine.RunFrame(1.0f / 60);
    loader.ClearLevel();
    harness->engine.RunFrame(1.0f / 60);  // what the blocks destroyed at the end of a frame goes too
    harness->quiet.Clear();
    return 0;
}
