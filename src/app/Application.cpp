#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/InputScript.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/analytics/Analytics.h"
#include "platform/net/HttpClient.h"
#include "platform/store/KeyValueStore.h"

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

}  // namespace

Application::Application(Options options) : m_options(std::move(options)) {}

Application::~Application() = default;

bool Application::Start(std::string& error) {
    Random::Seed(m_options.seed);
    const std::optional<std::string> overrideDir =
        m_options.dataDir.empty() ? std::nullopt : std::optional<std::string>(m_options.dataDir);
    const DataDirectory dataDir(DataDirectory::Resolve(overrideDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    m_store = std::make_unique<KeyValueStore>(dataDir.FilePath("prefs.sqlite"));
    KeyValueStore::SetDefault(m_store.get());
    m_analytics = std::make_unique<Analytics>(dataDir.FilePath("analytics.jsonl"));
    Analytics::SetDefault(m_analytics.get());
    m_http = std::make_unique<HttpClient>();
    HttpClient::SetDefault(m_http.get());
    m_engine.AddSystem(std::make_unique<HttpPump>(*m_http));
    if (!m_options.scriptPath.empty()) {
        std::ifstream file(m_options.scriptPath, std::ios::binary);
        std::stringstream text;
        if (!file || !(text << file.rdbuf())) {
            error = "cannot read script '" + m_options.scriptPath + "'";
            return false;
        }
        std::string problem;
        auto events = ParseInputScript(text.str(), problem);
        if (!events) {
            error = "script '" + m_options.scriptPath + "' " + problem;
            return false;
        }
        m_engine.AddSystem(std::make_unique<ScriptedInput>(std::move(*events)));
    }
    m_engine.RegisterScene("In Game", [](Scene&) {});
    m_engine.LoadScene("In Game");
    return true;
}

bool Application::Frame(float deltaSeconds) {
    if (m_options.headless && m_framesRun >= m_options.frames) return false;
    m_engine.RunFrame(m_options.headless ? kHeadlessFrame : deltaSeconds);
    ++m_framesRun;
    return !m_engine.QuitRequested();
}

int Application::Finish() {
    m_engine.Quit();
    if (m_options.summary) std::printf("%s\n", SummaryJson().c_str());
    std::fflush(stdout);
    return 0;
}

std::string Application::SummaryJson() const {
    std::ostringstream json;
    json << "{\"frames\":" << m_framesRun << ",\"seed\":" << m_options.seed << "}";
    return json.str();
}

}  // namespace skew
