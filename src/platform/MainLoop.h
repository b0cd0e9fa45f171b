#pragma once
#include <functional>

namespace skew {

// Runs `frame` once per displayed frame until it returns false. On the desktop this is a plain loop and
// returns when the game ends. In a browser the page calls the frame from its own animation loop: the call
// never returns, and `frame` must only touch objects that outlive main().
void RunMainLoop(std::function<bool()> frame);

// True when the program runs inside a web page.
constexpr bool IsWebBuild() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

}  // namespace skew
