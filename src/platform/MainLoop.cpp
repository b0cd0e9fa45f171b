#include "platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace skew {

#ifdef __EMSCRIPTEN__
namespace {
std::function<bool()> g_frame;

void RunOneFrame() {
    if (!g_frame()) emscripten_cancel_main_loop();
}
}  // namespace

void RunMainLoop(std::function<bool()> frame) {
    g_frame = std::move(frame);
    // 0 frames per second: follow the browser's display refresh. Simulating an endless loop unwinds
    // main() without running destructors, which is why the frame's objects must outlive it.
    emscripten_set_main_loop(&RunOneFrame, 0, 1);
}
#else
void RunMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}
#endif

}  // namespace skew
