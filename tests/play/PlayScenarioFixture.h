#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/InputScript.h"
#include "helpers/ScratchDir.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/RigidBody.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew::test {

// A level of our own played by the headless program itself, in this process: the options a
// command line would give, a level text and a script, then frames one by one, with the game's
// state open to look at between them.
//
// World positions of the level texts below (first game): text x X is world x 0.3696 X; text y
// Y is world y 0.338 - 0.3697 (Y + 1). "28 0 8 200 20 0" is a platform 7.4 wide whose top is
// at y = -2.62; "1 X Y 0" a box 0.74 wide; Y = -10 puts it in the shape container (y = 3.665).
class PlayScenario : public ::testing::Test {
protected:
    static constexpr const char* kPlatform = "28 0 8 200 20 0";
    static constexpr Vec2 kWaitingShape{-1.848f, 3.665f};  // "1 -5 -10 0"

    ~PlayScenario() override { application.reset(); }

    // Starts the program on the level text (entries between the markers) with the script.
    void Play(const std::string& entries, const std::string& script = "", int game = 1) {
        const auto level = scratch / "level.txt";
        std::ofstream(level) << "20 0 0 1001 0 " << entries << " 1000 1.5\n";
        const auto scriptFile = scratch / "script.txt";
        std::ofstream(scriptFile) << script;
        Options options;
        options.headless = true;
        options.frames = 1 << 20;
        options.dataDir = (scratch / "data").string();
        options.levelFile = level.string();
        options.scriptPath = scriptFile.string();
        options.game = game;
        application = std::make_unique<Application>(options);
        std::string error;
        ASSERT_TRUE(application->Start(error)) << error;
    }
    // The next case of a table on the running program: the level text loaded as the game's
    // level 0 (a fresh run), the script's frame 0 the next frame. The first case starts it.
    void Replay(const std::string& entries, const std::string& script) {
        if (!application) return Play(entries, script);
        std::string problem;
        auto events = ParseInputScript(script, problem);
        ASSERT_TRUE(events) << problem;
        Manager().SetGameWithLevelText(Manager().GetGame(), 0, "20 0 0 1001 0 " + entries + " 1000 1.5");
        application->GetEngine().GetSystem<ScriptedInput>()->Replace(std::move(*events), Time::FrameCount() + 1);
    }
    // The level text counts as the catalogue's level from here on, as if it were its layout: the run is
    // loaded again, so that its best comes from the store too.
    void KeepProgress() {
        Manager().m_levelTextKeepsProgress = true;
        Manager().ClearAndLoadLevel();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) application->Frame(Application::kHeadlessFrame);
    }

    static LevelManager& Manager() { return *LevelManager::GetInstance(); }
    static std::vector<GameObject*> Blocks() {
        std::vector<GameObject*> blocks;
        const GameObject& registry = BlockStorage::GetInstance()->Object();
        for (size_t i = 0; i < registry.ChildCount(); ++i) blocks.push_back(registry.Child(i));
        return blocks;
    }
    // The i-th block of the level text with that id, in the order of the text.
    static GameObject* Block(int id, int index = 0) {
        for (GameObject* block : Blocks())
            if (block->GetComponent<b2Body>()->iD == id && index-- == 0) return block;
        return nullptr;
    }
    static BodyType TypeOf(const GameObject& block) { return block.GetComponent<RigidBody>()->GetBodyType(); }
    static int PointsOf(const GameObject& block) { return block.GetComponent<b2Body>()->points; }

    std::string AnalyticsLines() const {
        std::ifstream file(scratch / "data" / "analytics.jsonl");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static size_t Count(const std::string& text, const std::string& part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    ScratchDir scratch;
    std::unique_ptr<Application> application;
};

}  // namespace skew::test
