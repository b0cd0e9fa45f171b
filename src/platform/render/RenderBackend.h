#pragma once
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/render/DrawList.h"

namespace skew {

class Texture;

// What the window and headless back ends share: in frame phase 4 particles advance by the
// scaled frame time and the scene's geometry is gathered into a draw list, which the back end
// then shows. Screenshots draw the scene once more through SDL's software rasteriser, so a
// picture taken headless and one taken from a window come from the same code.
class RenderBackend : public EngineSystem {
public:
    RenderBackend();
    ~RenderBackend() override;

    void AfterUpdate(Engine& engine, Scene& scene) override;

    // The geometry of the last frame shown. Its textures may be gone once the frame is over:
    // read its counts and vertices, not its textures.
    const DrawList& LastFrame() const { return m_frame; }
    size_t LastFrameDrawCalls() const { return m_frame.DrawCallCount(); }
    Color ClearColor() const { return m_clearColor; }
    void SetClearColor(Color color) { m_clearColor = color; }

    // The active scene drawn as it stands (particles not advanced) into an image the size of
    // the screen; nullptr and a log line when the software rasteriser cannot be had.
    std::shared_ptr<Texture> CaptureFrame();
    // CaptureFrame written as a PNG; false and a log line on failure.
    bool SaveScreenshot(const std::string& path);
    // Geometry calls of the latest capture that the rasteriser refused: shapes left undrawn.
    int LastCaptureRefusedCalls() const { return m_captureRefusedCalls; }
    // A pixel of the latest capture, from the bottom-left, capturing first if none was made
    // since the last frame; transparent black (and a log line) outside the screen.
    Color ReadPixel(int x, int y);

protected:
    virtual void Present(const DrawList& frame) = 0;

private:
    DrawList m_frame;
    DrawList m_captureList;
    std::shared_ptr<Texture> m_capture;
    Color m_clearColor{0, 0, 0, 1};
    int m_captureRefusedCalls = 0;
};

}  // namespace skew
