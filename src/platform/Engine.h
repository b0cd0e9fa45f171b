#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace skew {

class Input;
class Engine;

// A service that joins the frame: the window or headless back end polls input, advances
// particles and draws; audio keeps its sources in step.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput(Engine&) {}                 // frame phase 1
    virtual void AfterUpdate(Engine&, Scene&) {}       // frame phase 4
    virtual void OnSceneUnloading(Engine&, Scene&) {}  // before a scene is destroyed
    virtual void OnPause(Engine&, bool /*paused*/) {}  // the application lost or regained focus
};

// The engine: time, random numbers, input, the scene registry and the one function that
// advances a frame. Exactly one exists at a time; Engine::Get() reaches it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    Time& GetTime() { return m_time; }
    Random& GetRandom() { return m_random; }
    Input& GetInput() { return *m_input; }

    void RegisterScene(const std::string& name, std::function<void(Scene&)> build);
    // Replaces the running scene: at once when no frame is running, else at the end of it.
    // Unknown names log one line and change nothing.
    void LoadScene(const std::string& name);
    Scene* ActiveScene() { return m_scene.get(); }
    // A scene asked for during this frame replaces the running one when the frame ends.
    bool SceneSwitchPending() const { return !m_pendingScene.empty(); }
    // A scene not built from the registry, for tests and tools.
    Scene& LoadEmptyScene(const std::string& name = "Test");

    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* GetSystem() const;

    // Advances one frame of `unscaledDelta` seconds through the phases: input, physics steps,
    // first activation and frame events, after-frame events, particles and drawing, removal of
    // destroyed objects, pending scene load.
    void RunFrame(float unscaledDelta);
    void SetPaused(bool paused);  // the application lost or regained focus
    bool IsPaused() const { return m_paused; }
    void Quit();                  // delivers the quit notification once
    bool QuitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    // The clipboard: the window's system clipboard through these hooks when it sets them,
    // otherwise one in memory.
    void SetClipboardText(const std::string& text);
    std::string ClipboardText() const;
    std::function<void(const std::string&)> setClipboard;
    std::function<std::string()> getClipboard;

private:
    void SwitchScene();

    Time m_time;
    Random m_random;
    std::unique_ptr<Input> m_input;
    std::map<std::string, std::function<void(Scene&)>> m_sceneBuilders;
    std::unique_ptr<Scene> m_scene;
    std::string m_pendingScene;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::string m_clipboardText;
    Engine* m_previous;
    bool m_inFrame = false;
    bool m_paused = false;
    bool m_quitDelivered = false;
    bool m_quitRequested = false;
};

template <class T>
T* Engine::GetSystem() const {
    for (const auto& system : m_systems)
        if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
    return nullptr;
}

}  // namespace skew
