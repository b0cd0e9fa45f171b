#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InputScript.h"
#include "app/SampleScene.h"
#include "app/Summary.h"
#include "boot/BootManager.h"
#include "boot/BootScene.h"
#include "catalogue/LevelDataManager.h"
#include "content/GameScene.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"
#include "platform/Camera.h"
#include "platform/DataDirectory.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/SecondFingerEmulation.h"
#include "platform/net/HttpClient.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/WindowBackend.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"

namespace skew {

namespace {

// Transfers advance once a frame on the main thread, before the game looks at them.
class HttpPump : public EngineSystem {
public:
    explicit HttpPump(HttpClient& client) : m_client(client) {}
    void PollInput(Engine&) override { m_client.Poll(); }

private:
    HttpClient& m_client;
};

// In a page each step of the start holds the page's frame until it is done (opening the store takes
// about 30 ms there, the window as long), so the start is spread over the page's first frames: the
// window, the store, then the systems and the first scene, one a frame.
#ifdef __EMSCRIPTEN__
constexpr bool kStartsInSteps = true;
#else
constexpr bool kStartsInSteps = false;
#endif

// No level or script comes near this (the longest shipped level is a few kilobytes); past it a file
// such as /dev/zero would be read until memory runs out.
constexpr std::streamsize kMaxInputFileBytes = 4 << 20;

enum class FileRead { Read, Unreadable, TooLarge };

// An empty file reads as an empty text (a script without events); a directory does not read.
FileRead ReadWholeFile(const std::string& path, std::string& text) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return FileRead::Unreadable;
    std::ifstream file(path, std::ios::binary);
    if (!file) return FileRead::Unreadable;
    text.clear();
    char buffer[64 * 1024];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        if (static_cast<std::streamsize>(text.size()) > kMaxInputFileBytes) {
            text.clear();
            return FileRead::TooLarge;
        }
    }
    return file.bad() ? FileRead::Unreadable : FileRead::Read;
}

// The error line for a file that did not read, naming what it is ("level file", "script").
std::string FileError(FileRead result, const std::string& what, const std::string& path) {
    if (result == FileRead::TooLarge)
        return what + " '" + path + "' is larger than " + std::to_string(kMaxInputFileBytes >> 20) + " MB";
    return "cannot read " + what + " '" + path + "'";
}

size_t CountObjects(const GameObject& object) {
    size_t count = 1;
    for (size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(*object.Child(i));
    return count;
}

size_t CountObjects(const Scene& scene) {
    size_t count = 0;
    for (size_t i = 0; i < scene.RootCount(); ++i) count += CountObjects(*scene.Root(i));
    return count;
}

}  // namespace

Application::Application(Options options) : m_options(std::move(options)) {}

Application::~Application() {
    // The engine and its scenes go first (members in reverse order), then the services; none
    // stays reachable once it is gone.
    m_engine.Quit();
    if (KeyValueStore::Default() == m_store.get()) KeyValueStore::SetDefault(nullptr);
    if (Analytics::Default() == m_analytics.get()) Analytics::SetDefault(nullptr);
    if (HttpClient::Default() == m_http.get()) HttpClient::SetDefault(nullptr);
}

bool Application::Start(std::string& error) {
    Random::Seed(m_options.seed);
    // The script is read before a window opens, so that a bad one only costs an error line.
    std::unique_ptr<ScriptedInput> script;
    if (!m_options.scriptPath.empty() && !(script = ReadScript(error))) return false;
    GameStart start;
    if (!ReadGameStart(start, error)) return false;
    if (!kStartsInSteps) OpenServices();

    // The game's screens are laid out for shapes from 4:3 to 21:9; a window of another shape
    // shows the game as large as fits, with bars beside or above and below it.
    if (!m_options.sample) Screen::SetAspectRange(kNarrowestAspect, kWidestAspect);
    // System order is frame order: the input back end first, then what reads its input.
    if (m_options.headless) {
        Screen::SetSize(m_options.width, m_options.height);
        auto headless = std::make_unique<HeadlessBackend>();
        m_renderer = headless.get();
        m_engine.AddSystem(std::move(headless));
    } else {
        WindowSettings settings;
        settings.width = m_options.width;
        settings.height = m_options.height;
        auto window = WindowBackend::Open(settings);
        if (!window) {
            error = "cannot open a window (no display?); --headless runs without one";
            return false;
        }
        m_window = window.get();
        window->UseSystemClipboard(m_engine);
        m_renderer = window.get();
        m_engine.AddSystem(std::move(window));
    }
    if (kStartsInSteps) {
        // The first of the page's frames only shows it: the window opened just before, in the same
        // browser frame.
        m_startScript = std::move(script);
        m_startSteps = {[] {}, [this] { OpenServices(); },
                        [this, start] { FinishStart(start, std::move(m_startScript)); }};
        return true;
    }
    FinishStart(start, std::move(script));
    return true;
}

void Application::FinishStart(const GameStart& start, std::unique_ptr<ScriptedInput> script) {
    if (script) m_engine.AddSystem(std::move(script));
    m_engine.AddSystem(std::make_unique<SecondFingerEmulation>());
    m_engine.AddSystem(std::make_unique<UiSystem>());
    m_engine.AddSystem(std::make_unique<AudioSystem>(m_options.headless ? AudioSystem::Output::Silent
                                                                        : AudioSystem::Output::Device));
    m_engine.AddSystem(std::make_unique<HttpPump>(*m_http));

    // A plain sky behind the level until the scenery draws its own.
    if (!m_options.sample) m_renderer->SetClearColor({0.6f, 0.76f, 0.9f, 1});
    if (!m_options.bootUrl.empty()) BootManager::SetEndpointBase(m_options.bootUrl);
    m_engine.RegisterScene("Boot", BuildBootScene);
    m_engine.RegisterScene("In Game", [start](Scene& scene) { BuildGameScene(scene, start); });
    m_engine.RegisterScene("Sample", BuildSampleScene);
    if (m_options.sample) {
        m_engine.LoadScene("Sample");
    } else if (BootsFirst()) {
        m_engine.LoadScene("Boot");
    } else {
        m_engine.LoadScene("In Game");
        OnGameSceneLoaded();
    }
}

bool Application::BootsFirst() const { return !m_options.sample && (!m_options.headless || m_options.boot); }

void Application::OnGameSceneLoaded() {
    m_gameSceneLoaded = true;
    // The level exists before the first frame, so that script frame 0 already sees it.
    if (Ref<LevelManager> levelManager = LevelManager::GetInstance()) levelManager->StartFirstLevel();
    if (auto* script = m_engine.GetSystem<ScriptedInput>()) script->Restart(Time::FrameCount() + 1);
    if (m_options.printLevel) {
        if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) {
            std::fputs(storage->PrintLevel("LevelLoader").c_str(), stdout);
            std::fflush(stdout);
        }
    }
}

bool Application::BootRefused() {
    Scene* scene = m_engine.ActiveScene();
    if (scene == nullptr || scene->Name() != "Boot") return false;
    const BootManager* boot = scene->FindComponent<BootManager>();
    return boot != nullptr && boot->IsRefused();
}

bool Application::ReadGameStart(GameStart& start, std::string& error) const {
    start.game = static_cast<Game>(m_options.game - 1);
    start.level = m_options.level;
    start.developer = m_options.developer;
    // Asked for a level, the player is taken past the title straight into it.
    start.showTitle = !m_options.gameGiven && !m_options.levelGiven && m_options.levelFile.empty();
    const int tableSize = LevelDataManager::GetLevelsMax(start.game) + 3;
    if (start.level >= tableSize) {
        error = "option --level expects a level index from 0 to " + std::to_string(tableSize - 1) + " for game " +
                std::to_string(m_options.game) + ", got " + std::to_string(start.level);
        return false;
    }
    if (m_options.levelFile.empty()) return true;
    std::string level;
    if (const FileRead read = ReadWholeFile(m_options.levelFile, level); read != FileRead::Read) {
        error = FileError(read, "level file", m_options.levelFile);
        return false;
    }
    // A level is one line; the line break that ends the file is not part of it.
    while (!level.empty() && (level.back() == '\n' || level.back() == '\r')) level.pop_back();
    start.levelText = std::move(level);
    return true;
}

std::unique_ptr<ScriptedInput> Application::ReadScript(std::string& error) const {
    std::string text;
    if (const FileRead read = ReadWholeFile(m_options.scriptPath, text); read != FileRead::Read) {
        error = FileError(read, "script", m_options.scriptPath);
        return nullptr;
    }
    std::string problem;
    auto events = ParseInputScript(text, problem);
    if (!events) {
        error = "script '" + m_options.scriptPath + "' " + problem;
        return nullptr;
    }
    return std::make_unique<ScriptedInput>(std::move(*events));
}

void Application::OpenServices() {
    const std::optional<std::string> overrideDir =
        m_options.dataDir.empty() ? std::nullopt : std::optional<std::string>(m_options.dataDir);
    const DataDirectory dataDir(
        DataDirectory::Resolve(overrideDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    m_store = std::make_unique<KeyValueStore>(dataDir.FilePath("prefs.sqlite"));
    KeyValueStore::SetDefault(m_store.get());
    m_analytics = std::make_unique<Analytics>(dataDir.FilePath("analytics.jsonl"));
    Analytics::SetDefault(m_analytics.get());
    m_http = std::make_unique<HttpClient>();
    HttpClient::SetDefault(m_http.get());
}

bool Application::Frame(float deltaSeconds) {
    if (m_startStepsRun < m_startSteps.size()) {
        m_startSteps[m_startStepsRun++]();
        return true;
    }
    if ((m_options.headless || m_options.framesGiven) && m_framesRun >= m_options.frames) return false;
    if (m_levelDue) {
        m_levelDue = false;
        OnGameSceneLoaded();
        return !m_engine.QuitRequested();
    }
    // A frame waiting for its pictures (a level has just loaded) holds the game until they are
    // painted and uploaded, a budget of them a frame, the previous frame on screen meanwhile.
    if (m_window && m_window->IsPreparing()) {
        m_window->ContinuePreparing();
        return !m_engine.QuitRequested();
    }
    const bool countsFrame = m_gameSceneLoaded || m_options.sample;
    m_engine.RunFrame(m_options.headless ? kHeadlessFrame : deltaSeconds);
    if (countsFrame) ++m_framesRun;
    if (!m_gameSceneLoaded && m_engine.ActiveScene() && m_engine.ActiveScene()->Name() == "In Game") {
        // In a window the level is built in a frame of its own, the game scene having just taken
        // one; no game frame runs between the two either way.
        if (m_window) {
            m_levelDue = true;
        } else {
            OnGameSceneLoaded();
        }
    }
    // Headless nobody reads the notification: a refusal ends the run as soon as it is known. A window
    // stays in the boot scene with its notification until it is closed.
    if (m_options.headless && BootRefused()) {
        m_exitStatus = 3;
        return false;
    }
    return !m_engine.QuitRequested();
}

float Application::NextFrameDelta() { return m_window ? m_window->FrameDelta() : kHeadlessFrame; }

int Application::Finish() {
    m_engine.Quit();
    int status = m_exitStatus;
    // The quit notification flushed what the game keeps; another copy of the game may still hold the
    // file for a moment, so wait for it (bounded) rather than lose the session. Lost progress is a failure.
    if (m_store && !m_store->FlushBeforeExit() && status == 0) status = 1;
    // A store that fell back to memory lost the whole session: a failure, as a store locked to the end is.
    if (m_store && !m_store->UnusableReason().empty()) {
        std::fprintf(stderr, "skewpoise: progress was not saved: %s\n", m_store->UnusableReason().c_str());
        if (status == 0) status = 1;
    }
    if (!m_options.screenshotPath.empty() && !m_renderer->SaveScreenshot(m_options.screenshotPath)) status = 1;
    if (m_options.summary) std::printf("%s\n", SummaryJson().c_str());
    std::fflush(stdout);
    return status;
}

std::string Application::SummaryJson() {
    std::ostringstream json;
    json << "{\"frames\":" << m_framesRun << ",\"seed\":" << m_options.seed;
    if (Scene* scene = m_engine.ActiveScene()) {
        json << ",\"scene\":\"" << scene->Name() << "\",\"objects\":" << CountObjects(*scene);
        if (scene->Name() == "In Game") AppendScreenSummary(json);
        AppendGameSummary(json);
    }
    json << "}";
    return json.str();
}

}  // namespace skew
