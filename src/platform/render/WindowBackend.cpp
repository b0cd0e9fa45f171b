/*
 * Puts frames on an SDL window and feeds the window's events to the engine. Open builds video,
 * window, renderer and drawer in that order and gives nullptr if SDL fails at any of its steps.
 * After that, PollInput passes on events and size changes, FrameDelta measures the time between
 * its calls, and Present draws, shows the picture and holds the frame rate. The screen size is
 * shared through Screen: it is set whenever the window may have changed and read back when a frame
 * is drawn.
 */
#include "platform/render/WindowBackend.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/input/SdlEventTranslation.h"
#include "platform/render/SdlDrawer.h"

namespace skew {

// Owns the SDL handles. Any of them may still be null, so a half-finished Open cleans up through
// the same destructor.
struct WindowBackend::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawer> drawer;
    Uint64 lastPresent = 0;
    Uint64 lastDelta = 0;

    ~Window() {
        // Torn down in reverse order of creation: the drawer works on the renderer, and the
        // renderer belongs to the window. The last call balances the SDL_InitSubSystem in Open,
        // which SDL counts by reference.
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<WindowBackend> WindowBackend::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log(std::string("WindowBackend: no video: ") + SDL_GetError());
        return nullptr;
    }
    // Made only once video has started, because its destructor shuts video down again. From here
    // on every early return releases what was opened so far.
    auto window = std::make_unique<Window>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Sizes below 1 are raised to 1.
    window->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (!window->window) {
        Log(std::string("WindowBackend: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Without a GPU the software renderer still shows the same picture.
    if (!window->renderer) window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
    if (!window->renderer) {
        Log(std::string("WindowBackend: no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    // Release lets painted textures drop their pixels in memory once the window holds its own
    // copy, as Texture::ReleasePixels describes.
    window->drawer = std::make_unique<SdlDrawer>(window->renderer, PixelsAfterUpload::Release);
    std::unique_ptr<WindowBackend> backend(new WindowBackend(std::move(window)));
    // Gives Screen the real size before the first frame; with high DPI or fullscreen it can differ
    // from the size asked for.
    backend->FollowDrawableSize();
    return backend;
}

WindowBackend::WindowBackend(std::unique_ptr<Window> window) : m_window(std::move(window)) {}

WindowBackend::~WindowBackend() {
    // The engine may have gone or been replaced since the hooks were set, so the stored pointer is
    // only compared until it proves to be the current engine.
    if (m_clipboardEngine && Engine::Exists() && &Engine::Get() == m_clipboardEngine) {
        m_clipboardEngine->setClipboard = nullptr;
        m_clipboardEngine->getClipboard = nullptr;
    }
}

// The engine is remembered but not owned, so that the destructor can take the hooks off again.
void WindowBackend::UseSystemClipboard(Engine& engine) {
    m_clipboardEngine = &engine;
    engine.setClipboard = [](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) Log(std::string("Clipboard: ") + SDL_GetError());
    };
    engine.getClipboard = [] {
        char* text = SDL_GetClipboardText();
        // SDL hands over a buffer the caller must free, so the text is copied first. A null result
        // reads as empty text.
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    };
}

void WindowBackend::FollowDrawableSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(m_window->renderer, &width, &height) == 0 && width > 0 && height > 0) {
        Screen::SetSize(width, height);
        int points = 0, unused = 0;
        SDL_GetWindowSize(m_window->window, &points, &unused);
        if (points > 0) Screen::SetPointsPerPixel(static_cast<float>(points) / static_cast<float>(width));
    }
}

bool WindowBackend::IsFullscreen() const {
    // The desktop flag includes the bit of ordinary fullscreen, so a non-zero result covers both
    // kinds.
    return (SDL_GetWindowFlags(m_window->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowBackend::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(m_window->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log(std::string("WindowBackend: cannot change fullscreen: ") + SDL_GetError());
    // Updates Screen at once, without waiting for the size event; if the change failed, this just
    // reads the present size again.
    FollowDrawableSize();
}

void WindowBackend::PollInput(Engine& engine) {
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas to the browser window; the window follows it.
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS) {
        int width = 0, height = 0;
        SDL_GetWindowSize(m_window->window, &width, &height);
        // Compared as whole numbers, since the page may report fractions: 800.5 against a window
        // of 800 counts as equal and does not resize it on every poll.
        if (static_cast<int>(cssWidth) != width || static_cast<int>(cssHeight) != height) {
            SDL_SetWindowSize(m_window->window, static_cast<int>(cssWidth), static_cast<int>(cssHeight));
            FollowDrawableSize();
        }
    }
#endif
    Input& input = engine.GetInput();
    SDL_Event event;
    // Empties the queue on each call, so input that arrived since the last poll is seen together.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        engine.RequestQuit();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Key releases made while another window has the focus do not arrive here,
                        // so held keys would otherwise stay down after the return.
                        input.ReleaseAll();
                        engine.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // One resize can send both events; handling it twice only sets the same size
                    // again.
                    case SDL_WINDOWEVENT_RESIZED:
                        FollowDrawableSize();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = event.key.keysym.sym;
                const bool altEnter =
                    (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
                // Only the first press switches, as the repeats of a held key would flip the
                // window back and forth. F11 still goes on to the game's input.
                if (!event.key.repeat && (key == SDLK_F11 || altEnter)) {
                    SetFullscreen(!IsFullscreen());
                    if (altEnter) break;  // the game should not also see Enter
                }
                TranslateSdlEvent(event, input);
                break;
            }
            default:
                TranslateSdlEvent(event, input);
                break;
        }
    }
}

// Draws and shows the frame before any waiting, so the delay spaces out frames without holding
// back a finished one.
void WindowBackend::Present(const DrawList& frame) {
    m_window->drawer->Draw(frame, DrawArea::OfScreen());
    SDL_RenderPresent(m_window->renderer);
#ifdef __EMSCRIPTEN__
    // The browser paces the frames itself; waiting here would only block its page.
    m_window->lastPresent = SDL_GetPerformanceCounter();
    return;
#endif
    // Vsync may be off (or the display faster than the target), so hold the frame rate here.
    const int target = Time::TargetFrameRate();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // The first frame has no earlier one to measure from, and a target of 0 or less means no
    // limit.
    if (target > 0 && m_window->lastPresent) {
        const Uint64 due = m_window->lastPresent + frequency / static_cast<Uint64>(target);
        const Uint64 now = SDL_GetPerformanceCounter();
        // At 1,000,000 ticks a second and a target of 60, a frame is due after 16,666 ticks; if
        // 10,000 have passed, the remaining 6,666 become 6 ms, rounded down. The check that now is
        // before due also keeps the unsigned subtraction from wrapping.
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }
    // Stamped after the wait, so a late frame moves the schedule on and later frames do not rush
    // to catch up.
    m_window->lastPresent = SDL_GetPerformanceCounter();
}

// Each call starts the next interval, so calling it twice in a frame would split that frame's
// time.
float WindowBackend::FrameDelta() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 previous = m_window->lastDelta;
    m_window->lastDelta = now;
    // The first call has nothing to measure from and assumes a sixtieth of a second.
    if (!previous) return 1.0f / 60.0f;
    const float seconds =
        static_cast<float>(now - previous) / static_cast<float>(SDL_GetPerformanceFrequency());
    // A pause of 2 seconds counts as 0.25, so a stall does not become one huge step.
    return std::min(seconds, 0.25f);
}

int WindowBackend::LastDrawCalls() const { return m_window->drawer->LastDrawCalls(); }
int WindowBackend::LastUploads() const { return m_window->drawer->LastUploads(); }

bool WindowBackend::IsReady(const Texture& texture, bool white) const {
    return m_window->drawer->IsUploaded(texture, white);
}

size_t WindowBackend::MakeReady(const Texture& texture, bool white) { return m_window->drawer->UploadNow(texture, white); }

}  // namespace skew
