#include "platform/render/RenderBackend.h"

#include <SDL.h>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/Texture.h"

namespace skew {

RenderBackend::RenderBackend() = default;
RenderBackend::~RenderBackend() = default;

namespace {
// A browser's GL (software GL above all) takes uploads on after the frame, in another process;
// the frame that draws with them waits until they are done. There a frame whose textures just
// went up is shown one frame later, so that the two do not add up.
#ifdef __EMSCRIPTEN__
constexpr bool kUploadsTakeAFrame = true;
#else
constexpr bool kUploadsTakeAFrame = false;
#endif
}  // namespace

void RenderBackend::AfterUpdate(Engine& engine, Scene& scene) {
    FrameBuilder::AdvanceParticles(scene, engine.GetTime().deltaTime);
    // The last frame of a scene that is being replaced is not worth drawing: the frame that
    // builds the next one is long enough.
    if (PreparesFrames() && engine.SceneSwitchPending()) return;
    FrameBuilder::Build(&scene, m_frame, m_clearColor);
    m_capture.reset();
    // Prepared after the frame's updates, so the components have started and what is prepared
    // is what the frame shows.
    if (PreparesFrames() && (m_prepareRequested || m_preparing || m_prepareLastGo)) {
        const bool lastGo = m_prepareLastGo && !m_prepareRequested;
        m_prepareRequested = m_prepareLastGo = false;
        size_t uploaded = 0;
        m_preparing = !PrepareFrame(uploaded);
        if (m_preparing) return;  // the previous frame stays on screen
        if (uploaded > 0 && kUploadsTakeAFrame && !lastGo) {
            m_prepareLastGo = true;  // what changes meanwhile is made ready with the frame shown
            return;
        }
    }
    ++m_framesShown;
    Present(m_frame);
}

bool RenderBackend::ContinuePreparing() {
    if (!m_preparing) return true;
    FrameBuilder::Build(Engine::Exists() ? Engine::Get().ActiveScene() : nullptr, m_frame, m_clearColor);
    m_capture.reset();
    size_t uploaded = 0;
    m_preparing = !PrepareFrame(uploaded);
    // The game moves on a frame before it shows: what that frame changes is made ready with it.
    if (!m_preparing) m_prepareLastGo = true;
    return !m_preparing;
}

bool RenderBackend::PrepareFrame(size_t& uploaded) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 budget = static_cast<Uint64>(kPrepareSeconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    for (const DrawBatch& batch : m_frame.Batches()) {
        if (!batch.texture) continue;
        const bool white = batch.blend == BlendMode::FlashWhite;
        if (IsReady(*batch.texture, white)) continue;
        // The first texture always goes ahead, however large, so that preparing ends.
        if (SDL_GetPerformanceCounter() - start > budget || uploaded >= kPrepareBytes) return false;
        uploaded += MakeReady(*batch.texture, white);
    }
    return true;
}

bool RenderBackend::IsReady(const Texture& texture, bool) const { return texture.IsPainted(); }

size_t RenderBackend::MakeReady(const Texture& texture, bool) {
    texture.Bytes();
    return 0;
}

std::shared_ptr<Texture> RenderBackend::CaptureFrame() {
    FrameBuilder::Build(Engine::Exists() ? Engine::Get().ActiveScene() : nullptr, m_captureList,
                        m_clearColor);
    // The whole window, bars and all, as the player sees it.
    const DrawArea area = DrawArea::OfScreen();
    const bool whole = area.width == 0;
    const int width = whole ? m_captureList.Width() : Screen::WindowWidth();
    const int height = whole ? m_captureList.Height() : Screen::WindowHeight();
    // The rasteriser's own format is the quickest for it to draw into; the texture takes RGBA.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log(std::string("RenderBackend: no software rasteriser for a screenshot: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SdlDrawer drawer(renderer);
        drawer.Draw(m_captureList, area);
        m_captureRefusedCalls = drawer.LastRefusedCalls();
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        Log(std::string("RenderBackend: cannot read the screenshot back: ") + SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(rgba);
    m_capture = Texture::FromRgba(width, height, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return m_capture;
}

bool RenderBackend::SaveScreenshot(const std::string& path) {
    const auto picture = CaptureFrame();
    return picture && picture->SavePng(path);
}

Color RenderBackend::ReadPixel(int x, int y) {
    if (!m_capture && !CaptureFrame()) return {0, 0, 0, 0};
    const Vec2 origin = Screen::AreaOrigin();  // the capture holds the whole window
    return m_capture->GetPixel(x + static_cast<int>(origin.x), y + static_cast<int>(origin.y));
}

}  // namespace skew
