#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Application.h"
#include "app/AudioExport.h"
#include "app/CommandLine.h"
#include "level/BodyFacts.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MainLoop.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"

namespace {
// In a browser main() returns into the page's frame loop, so the game must outlive it.
std::unique_ptr<skew::Application> g_application;
}  // namespace

#ifdef __EMSCRIPTEN__
// The page's own tests read the state of the game through this, as --summary prints it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skewpoise_summary() {
    static std::string summary;
    summary = g_application ? g_application->SummaryJson() : "{}";
    return summary.c_str();
}

// Where the UI element of that name lies on the page, in CSS pixels from the canvas's top left,
// as {"x":..,"y":..,"width":..,"height":..}; "{}" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skewpoise_element_rect(const char* name) {
    static std::string rect;
    rect = "{}";
    skew::Scene* scene = skew::Engine::Exists() ? skew::Engine::Get().ActiveScene() : nullptr;
    const skew::GameObject* object = scene && name ? scene->Find(name) : nullptr;
    const auto* transform = object ? object->GetComponent<skew::RectTransform>() : nullptr;
    if (!transform) return rect.c_str();
    const skew::Rect r = transform->ScreenRect();
    const skew::Vec2 origin = skew::Screen::AreaOrigin();
    const float points = skew::Screen::PointsPerPixel();
    const float top = static_cast<float>(skew::Screen::WindowHeight()) - (origin.y + r.y + r.height);
    rect = "{\"x\":" + std::to_string((origin.x + r.x) * points) + ",\"y\":" + std::to_string(top * points) +
           ",\"width\":" + std::to_string(r.width * points) + ",\"height\":" + std::to_string(r.height * points) +
           "}";
    return rect.c_str();
}

// The page is being hidden or left: what a pause saves is saved now (the progress and the settings),
// without leaving the game paused for when the page comes back.
extern "C" EMSCRIPTEN_KEEPALIVE void skewpoise_save() {
    if (!g_application) return;
    skew::Engine& engine = g_application->GetEngine();
    if (engine.IsPaused()) return;  // paused already saved
    engine.SetPaused(true);
    engine.SetPaused(false);
}
#endif

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const auto options = skew::ParseCommandLine(arguments, error);
    if (!options) {
        std::fprintf(stderr, "skewpoise: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(skew::UsageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("skewpoise %s\n", SKEW_VERSION);
        return 0;
    }
    if (options->printBodyTable) {
        std::fputs(skew::BodyTableJson().c_str(), stdout);
        return 0;
    }
    if (!options->exportAudioDir.empty()) {
        if (skew::ExportAudio(options->exportAudioDir, error)) return 0;
        std::fprintf(stderr, "skewpoise: %s\n", error.c_str());
        return 1;
    }
    g_application = std::make_unique<skew::Application>(*options);
    skew::Application& application = *g_application;
    if (!application.Start(error)) {
        std::fprintf(stderr, "skewpoise: %s\n", error.c_str());
        return 2;
    }
    skew::RunMainLoop([&application] { return application.Frame(application.NextFrameDelta()); });
    const int status = application.Finish();
    g_application.reset();
    return status;
}
