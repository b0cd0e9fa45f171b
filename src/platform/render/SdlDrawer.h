#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_Renderer;

namespace skew {

class DrawList;
class Texture;

// Where in the target a list is drawn, in pixels from the target's top left; an empty one is
// the whole target. Around it the target is cleared to black.
struct DrawArea {
    int x = 0, y = 0, width = 0, height = 0;
    // The Screen's area in its window.
    static DrawArea OfScreen();
};

// What becomes of a texture's own pixels once its GPU copy is made: a window that lives on
// lets them go (Texture::ReleasePixels), so a picture is not held twice; a drawer made for one
// picture keeps them.
enum class PixelsAfterUpload : uint8_t { Keep, Release };

// Draws a finished DrawList through an SDL renderer, one geometry call per batch. Keeps a GPU
// copy of each texture drawn (and of its white silhouette, for flashes), uploaded again when
// the texture's version moves on and dropped after it has gone unused for a while.
class SdlDrawer {
public:
    // renderer is borrowed; it must outlive the drawer.
    explicit SdlDrawer(SDL_Renderer* renderer, PixelsAfterUpload after = PixelsAfterUpload::Keep);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears the target with the list's clear colour and draws; does not present.
    void Draw(const DrawList& list, const DrawArea& area = {});
    int LastDrawCalls() const { return m_lastDrawCalls; }
    // Geometry calls of the last Draw that the renderer turned down (each loses its batch).
    int LastRefusedCalls() const { return m_lastRefusedCalls; }
    // Textures the last Draw had to upload (painting them first where they still waited).
    int LastUploads() const { return m_lastUploads; }

    // Whether drawing the texture (its white silhouette for a flash) would upload nothing; asking
    // paints nothing.
    bool IsUploaded(const Texture& texture, bool white) const;
    // Paints and uploads it now, as drawing it would; returns the bytes sent.
    size_t UploadNow(const Texture& texture, bool white);

private:
    struct Cache;
    SDL_Renderer* m_renderer;
    std::unique_ptr<Cache> m_cache;
    int m_lastDrawCalls = 0;
    int m_lastRefusedCalls = 0;
    int m_lastUploads = 0;
    bool m_releasePixels;
};

}  // namespace skew
