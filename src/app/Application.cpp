#include "app/Application.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/InputScript.h"
#include "platform/Log.h"

namespace skew {

Application::Application(Options options) : m_options(std::move(options)) {}

Application::~Application() = default;

bool Application::Start(std::string& error) {
    Random::Seed(m_options.seed);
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
