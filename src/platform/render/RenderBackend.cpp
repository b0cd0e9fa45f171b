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
        if (lastGo) {
            // What this frame changed since the goes is little: made ready here, then shown.
            PrepareFrame(uploaded, Go::Everything);
        } else if (m_preparing) {
            // A game frame ran while the goes were not done (a loop of its own): a go here.
            m_preparing = !PrepareFrame(uploaded, Go::Budgeted);
            if (m_preparing) return;
        } else if (!PrepareFrame(uploaded, Go::SmallOnly)) {
            // The frame that loads a level has done enough already: the goes start next loop.
            m_preparing = true;
            return;  // the previous frame stays on screen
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
    m_preparing = !PrepareFrame(uploaded, Go::Budgeted);
    // Shown with the next frame, which the game moves on to first: what that frame changes is
    // made ready with it. A go shows nothing, so a browser's GL (software GL above all), which
    // takes uploads on after the frame in another process, has them done before the frame that
    // draws with them waits for its own.
    if (!m_preparing) m_prepareLastGo = true;
    return !m_preparing;
}

bool RenderBackend::PrepareFrame(size_t& uploaded, Go go) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double seconds = go == Go::SmallOnly ? kPrepareSecondsInFrame : kPrepareSeconds;
    const Uint64 budget = static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    bool first = true;
    for (const DrawBatch& batch : m_frame.Batches()) {
        if (!batch.texture) continue;
        const bool white = batch.blend == BlendMode::FlashWhite;
        if (IsReady(*batch.texture, white)) continue;
        const bool overBudget = SDL_GetPerformanceCounter() - start > budget || uploaded >= kPrepareBytes;
        if (go == Go::SmallOnly) {
            const size_t bytes = static_cast<size_t>(batch.texture->Width()) * batch.texture->Height() * 4;
            if (overBudget || bytes > kSmallTextureBytes) return false;
        } else if (go == Go::Budgeted && overBudget && !first) {
            return false;  // the first always goes ahead, however large, so that preparing ends
        }
        uploaded += MakeReady(*batch.texture, white);
        first = false;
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
