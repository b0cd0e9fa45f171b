#pragma once
#include <cstddef>
#include <cstdint>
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
    void OnSceneUnloading(Engine&, Scene&) override { m_prepareRequested = true; }

    // A back end that draws shows a frame only once every texture in it is painted and uploaded,
    // when asked to (a level has loaded) and on a scene's first frame: the pictures are made while
    // the level loads instead of in its first frames. Until they are ready the previous frame
    // stays on screen, and ContinuePreparing goes on with them a budget at a time in loops of
    // their own, so that no frame of the player's runs long. Headless nothing waits: it paints
    // only what it reads.
    void PrepareNextFrame() { m_prepareRequested = true; }
    // A frame is waiting for its textures; the game should not move on meanwhile.
    bool IsPreparing() const { return m_preparing; }
    // Makes the waiting frame's textures ready for about kPrepareSeconds of work, the frame
    // built anew from the active scene; true once all are (the next frame then shows).
    bool ContinuePreparing();
    static constexpr double kPrepareSeconds = 0.01;
    // Bytes uploaded in one go of preparing, at most (the texture that crosses it included): a
    // browser's software GL takes its uploads on after the frame, where no clock here sees them.
    static constexpr size_t kPrepareBytes = 8u << 20;
    // Frames handed to Present so far: a frame held for its textures is not one.
    uint64_t FramesShown() const { return m_framesShown; }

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
    // Whether this back end waits for a frame's textures; IsReady and MakeReady say what that
    // means for it: painted, and for a GPU uploaded too (white: the silhouette used by flashes).
    virtual bool PreparesFrames() const { return false; }
    virtual bool IsReady(const Texture& texture, bool white) const;
    virtual size_t MakeReady(const Texture& texture, bool white);  // bytes uploaded

private:
    // How much one call of PrepareFrame may do: a go of the budgets; within a game frame, only
    // small textures (a frame of a few of them is shown at once); all that is left.
    enum class Go { Budgeted, SmallOnly, Everything };
    static constexpr double kPrepareSecondsInFrame = 0.002;
    static constexpr size_t kSmallTextureBytes = 64u << 10;
    // Works through m_frame's textures as far as the go allows, adding the bytes it uploads; true
    // when none is left to make ready.
    bool PrepareFrame(size_t& uploaded, Go go);

    DrawList m_frame;
    DrawList m_captureList;
    std::shared_ptr<Texture> m_capture;
    Color m_clearColor{0, 0, 0, 1};
    int m_captureRefusedCalls = 0;
    bool m_prepareRequested = true;  // the first frame of all, as that of every scene
    bool m_preparing = false;
    bool m_prepareLastGo = false;  // the frame to show next is prepared once more, then shown
    uint64_t m_framesShown = 0;
};

}  // namespace skew
