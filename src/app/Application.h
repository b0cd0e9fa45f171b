#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Engine.h"

namespace skew {

class Analytics;
class HttpClient;
class KeyValueStore;
class RenderBackend;
class ScriptedInput;
class WindowBackend;
struct GameStart;

// The program around the engine: services, back end and scenes set up from the options, and
// the one function that advances a frame, driven by the headless loop or the window's loop.
class Application {
public:
    explicit Application(Options options);
    ~Application();

    // Sets everything up and loads the first scene; false (after one error line) on failure.
    // In a page the store and the first scene come in the first frames instead.
    bool Start(std::string& error);
    // Advances one frame; false once the run is over (frame limit, quit request).
    bool Frame(float deltaSeconds);
    // The time to advance: measured by the window, exactly 1/60 s headless.
    float NextFrameDelta();
    // Quit notification, screenshot, summary. Returns the exit status (3 when the boot gate refused).
    int Finish();

    Engine& GetEngine() { return m_engine; }
    // The state now, as the one JSON object --summary prints at exit.
    std::string SummaryJson();
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

private:
    std::unique_ptr<ScriptedInput> ReadScript(std::string& error) const;
    bool ReadGameStart(GameStart& start, std::string& error) const;
    void OpenServices();  // data directory, key-value store, analytics, HTTP client
    // The systems after the back end, the scenes, and the first scene loaded.
    void FinishStart(const GameStart& start, std::unique_ptr<ScriptedInput> script);
    bool BootsFirst() const;
    // What follows the loading of "In Game", at start or after the boot scene.
    void OnGameSceneLoaded();
    bool BootRefused();

    Options m_options;
    // The services outlive the engine's scenes, whose components use them until the end.
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<Analytics> m_analytics;
    std::unique_ptr<HttpClient> m_http;
    Engine m_engine;
    RenderBackend* m_renderer = nullptr;  // owned by the engine
    WindowBackend* m_window = nullptr;    // the same back end when there is a window
    long m_framesRun = 0;  // counted from the loading of "In Game"
    bool m_gameSceneLoaded = false;
    bool m_levelDue = false;  // "In Game" has loaded in a window; its level comes the next frame
    int m_exitStatus = 0;
    // A start made in steps: the steps, one a frame before the first of the game's, and how many ran.
    std::vector<std::function<void()>> m_startSteps;
    size_t m_startStepsRun = 0;
    std::unique_ptr<ScriptedInput> m_startScript;
};

}  // namespace skew
