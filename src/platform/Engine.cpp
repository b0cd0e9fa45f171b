#include "platform/Engine.h"

#include <algorithm>

#include "platform/ComponentRegistration.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace skew {
namespace {
Engine* g_engine = nullptr;
}  // namespace

Engine::Engine() : m_input(std::make_unique<Input>()), m_previous(g_engine) {
    // Engines nest (a tool or test may make one inside another's lifetime); the newest rules.
    g_engine = this;
    RegisterEngineComponentTypes();
}

Engine::~Engine() {
    if (m_scene) {
        for (auto& system : m_systems) system->OnSceneUnloading(*this, *m_scene);
        m_scene.reset();
    }
    m_systems.clear();
    if (g_engine == this) g_engine = m_previous;
}

Engine& Engine::Get() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> build) {
    m_sceneBuilders[name] = std::move(build);
}

void Engine::LoadScene(const std::string& name) {
    if (!m_sceneBuilders.count(name)) {
        Log("LoadScene(): UNKNOWN SCENE " + name);
        return;
    }
    m_pendingScene = name;
    if (!m_inFrame) SwitchScene();
}

Scene& Engine::LoadEmptyScene(const std::string& name) {
    if (m_scene) {
        for (auto& system : m_systems) system->OnSceneUnloading(*this, *m_scene);
    }
    m_scene.reset();
    m_scene = std::make_unique<Scene>(name);
    return *m_scene;
}

void Engine::SwitchScene() {
    const std::string name = std::move(m_pendingScene);
    m_pendingScene.clear();
    Scene& scene = LoadEmptyScene(name);
    // A fresh world starts its steps in phase with its own first frame, however long the scene
    // before it ran (the boot scene waits on the network), so a run stays reproducible.
    m_time.physicsAccumulator = 0;
    // Components of the new scene are created together once every object exists, so a
    // manager's creation may look up the others.
    scene.SetBuilding(true);
    m_sceneBuilders[name](scene);
    scene.SetBuilding(false);
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) { m_systems.push_back(std::move(system)); }

void Engine::RunFrame(float unscaledDelta) {
    m_inFrame = true;
    m_time.unscaledDeltaTime = unscaledDelta;
    m_time.deltaTime = unscaledDelta * m_time.timeScale;
    m_time.unscaledTime += unscaledDelta;
    m_time.time += m_time.deltaTime;
    ++m_time.frameCount;

    m_input->BeginFrame();
    for (auto& system : m_systems) system->PollInput(*this);

    if (m_scene) {
        // A small tolerance keeps 1/60 s frames from missing a 0.02 s step to rounding.
        constexpr float kTolerance = 1e-6f;
        m_time.physicsAccumulator += std::min(m_time.deltaTime, m_time.maximumDeltaTime);
        while (m_scene && m_time.physicsAccumulator + kTolerance >= m_time.fixedDeltaTime) {
            m_time.physicsAccumulator -= m_time.fixedDeltaTime;
            m_scene->RunPhysicsStep();
        }
        if (m_time.physicsAccumulator < 0) m_time.physicsAccumulator = 0;
        m_scene->RunStartAndUpdate();
        m_scene->RunLateUpdate();
        for (auto& system : m_systems) system->AfterUpdate(*this, *m_scene);
        m_scene->FlushDestroyed();
    }
    m_inFrame = false;
    if (!m_pendingScene.empty()) SwitchScene();
}

void Engine::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    for (auto& system : m_systems) system->OnPause(*this, paused);
    if (m_scene) m_scene->BroadcastPause(paused);
}

void Engine::Quit() {
    if (m_quitDelivered) return;
    m_quitDelivered = true;
    if (m_scene) m_scene->BroadcastQuit();
}

// Time, Random and Clipboard read the current engine; without one they keep defaults.
namespace {
Time& CurrentTime() {
    static Time fallback;
    return g_engine ? g_engine->GetTime() : fallback;
}
Random& CurrentRandom() {
    static Random fallback;
    return g_engine ? g_engine->GetRandom() : fallback;
}
}  // namespace

float Time::DeltaTime() { return CurrentTime().deltaTime; }
float Time::UnscaledDeltaTime() { return CurrentTime().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return CurrentTime().fixedDeltaTime; }
float Time::TimeSinceStart() { return CurrentTime().time; }
float Time::UnscaledTimeSinceStart() { return CurrentTime().unscaledTime; }
float Time::TimeScale() { return CurrentTime().timeScale; }
void Time::SetTimeScale(float scale) { CurrentTime().timeScale = scale < 0 ? 0 : scale; }
int Time::TargetFrameRate() { return CurrentTime().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { CurrentTime().targetFrameRate = framesPerSecond; }
long Time::FrameCount() { return CurrentTime().frameCount; }

void Random::Seed(uint32_t seed) { CurrentRandom().Reseed(seed); }
float Random::Range(float min, float max) { return CurrentRandom().NextFloat(min, max); }
int Random::Range(int min, int maxExclusive) { return CurrentRandom().NextInt(min, maxExclusive); }
float Random::Value() { return CurrentRandom().NextFloat(0, 1); }

float Random::NextFloat(float min, float max) {
    // Dividing by the largest draw puts both bounds within reach.
    const double unit = static_cast<double>(m_engine()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

int Random::NextInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = m_engine();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

void Clipboard::SetText(const std::string& text) {
    if (g_engine) g_engine->SetClipboardText(text);
}

std::string Clipboard::GetText() { return g_engine ? g_engine->ClipboardText() : std::string(); }

void Engine::SetClipboardText(const std::string& text) {
    if (setClipboard) {
        setClipboard(text);
    } else {
        m_clipboardText = text;
    }
}

std::string Engine::ClipboardText() const { return getClipboard ? getClipboard() : m_clipboardText; }

}  // namespace skew
