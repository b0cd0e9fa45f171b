// libFuzzer harness: a script from outside (as --script gives it) is parsed, checked for what the parser
// promises, and fed into the engine's input for a few frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/InputScript.h"
#include "platform/Engine.h"
#include "platform/Time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto events = skew::ParseInputScript(text, error);
    if (!events) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line naming the problem
        return 0;
    }
    long previous = 0;
    for (const skew::ScriptEvent& event : *events) {
        if (event.frame < previous) std::abort();  // in frame order
        previous = event.frame;
        if (event.kind == skew::ScriptEvent::Kind::Hold &&
            (event.holdFrames <= 0 || event.holdFrames > std::numeric_limits<long>::max() - event.frame)) {
            std::abort();  // the key is let go at a frame that exists
        }
    }
    static skew::Engine* engine = [] {
        auto* made = new skew::Engine;
        made->LoadEmptyScene();
        return made;
    }();
    skew::ScriptedInput input(std::move(*events));
    input.Restart(skew::Time::FrameCount() + 1);
    for (int frame = 0; frame < 4; ++frame) {
        engine->RunFrame(1.0f / 60);
        input.PollInput(*engine);
    }
    return 0;
}
