#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "helpers/ScratchDir.h"
#include "level/b2Body.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/KeyValueStore.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew::test {

// The real game scene, with its real templates, over a store of its own.
class GameSceneTest : public ::testing::Test {
protected:
    // Silent audio, as headless runs have: the music starts with the level.
    GameSceneTest() : store((scratch / "prefs.sqlite").string()) {
        KeyValueStore::SetDefault(&store);
        engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Silent));
    }
    ~GameSceneTest() override {
        engine.Quit();
        KeyValueStore::SetDefault(nullptr);
    }

    // Loads "In Game" with the given start and builds its level before any frame runs.
    void Load(GameStart start) {
        engine.RegisterScene("In Game", [start](Scene& scene) { BuildGameScene(scene, start); });
        engine.LoadScene("In Game");
        LevelManager::GetInstance()->StartFirstLevel();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(1.0f / 60);
    }
    // As a player launches the game: the title over the first level, one frame run.
    void LoadTitle() {
        GameStart start;
        start.showTitle = true;
        Load(start);
        Frames(1);
    }

    GameObject& Registry() const { return BlockStorage::GetInstance()->Object(); }
    std::vector<GameObject*> Blocks() const {
        std::vector<GameObject*> blocks;
        for (size_t i = 0; i < Registry().ChildCount(); ++i) blocks.push_back(Registry().Child(i));
        return blocks;
    }
    std::vector<GameObject*> BlocksWithId(int id) const {
        std::vector<GameObject*> found;
        for (GameObject* block : Blocks())
            if (block->GetComponent<b2Body>()->iD == id) found.push_back(block);
        return found;
    }

    ScratchDir scratch;
    KeyValueStore store;
    Engine engine;
};

}  // namespace skew::test
