#pragma once
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace skew {

struct WindowSettings {
    std::string title = "Skewpoise Collection";
    int width = 1024;  // window units; the drawable may have more pixels on dense displays
    int height = 768;
    bool fullscreen = false;
    bool vsync = true;
};

// A resizable, high-density aware SDL window. Phase 1 reads its events: closing asks the
// engine to quit, losing focus pauses it (and lets go of every key and finger), F11 and
// Alt+Enter toggle fullscreen, the rest goes to the input translation. Screen follows the
// drawable's size in pixels. Frames are shown with vsync and held to Time::TargetFrameRate.
class WindowBackend : public RenderBackend {
public:
    // nullptr and one log line when no window can be opened (no display).
    static std::unique_ptr<WindowBackend> Open(const WindowSettings& settings = {});
    ~WindowBackend() override;

    void PollInput(Engine& engine) override;

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    // Seconds since the previous call (1/60 on the first), at most a quarter of a second so
    // a stall does not hurl the simulation forward: the delta to give Engine::RunFrame.
    float FrameDelta();
    int LastDrawCalls() const;  // issued to the GPU in the last frame shown
    // Routes the engine's clipboard to the desktop's while this window lives.
    void UseSystemClipboard(Engine& engine);

    int LastUploads() const;     // textures uploaded while drawing the last frame shown

protected:
    void Present(const DrawList& frame) override;
    bool PreparesFrames() const override { return true; }
    bool IsReady(const Texture& texture, bool white) const override;
    size_t MakeReady(const Texture& texture, bool white) override;

private:
    struct Window;
    explicit WindowBackend(std::unique_ptr<Window> window);
    void FollowDrawableSize();

    std::unique_ptr<Window> m_window;
    Engine* m_clipboardEngine = nullptr;
};

}  // namespace skew
