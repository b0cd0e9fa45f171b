/*
 * Holds a picture as four bytes per pixel, either filled at once or painted when first needed. A
 * painted texture keeps its painter, so its pixels can be dropped and made again later. The
 * version ties this together: writes move it on, copies and sparse texels made from an older
 * version count as stale, and a repaint puts the old version back. Code that touches m_bytes calls
 * Paint() first, because the buffer may be empty.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/Log.h"
#include "platform/render/TextureSampling.h"

namespace skew {
namespace {

// Atomic, so textures made on different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};
std::atomic<uint64_t> g_paintsRun{0};

}  // namespace

Color Rgba8::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Texture::Texture(int width, int height, Color fill) : Texture(width, height, Unallocated{}) {
    m_bytes.resize(static_cast<size_t>(m_width) * m_height * 4);  // zeroed: transparent black
    // Compared after conversion to bytes, so a colour that comes out as all zeros also skips the
    // fill and its version step.
    if (!(Rgba8::FromColor(fill) == Rgba8{})) Fill(fill);
}

Texture::Texture(int width, int height, Unallocated)
    : m_width(width), m_height(height), m_id(g_nextTextureId.fetch_add(1)) {
    // One bad side resets both: 0 x 64 becomes 1 x 1. Width and height are therefore at least 1
    // everywhere else, which keeps divisions by them valid.
    if (width < 1 || height < 1) {
        Log("Texture: size " + std::to_string(width) + " x " + std::to_string(height) +
            " is empty, using 1 x 1");
        m_width = m_height = 1;
    }
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, Painter paint) {
    if (!paint) return Create(width, height);
    // The pixels are only allocated when painting begins, so a waiting texture costs its size alone.
    std::shared_ptr<Texture> texture(new Texture(width, height, Unallocated{}));
    texture->m_painter = std::move(paint);
    texture->m_pending = true;
    return texture;
}

std::shared_ptr<Texture> Texture::PaintedFrom(int width, int height,
                                              std::function<std::shared_ptr<Texture>()> make) {
    if (!make) return Create(width, height);
    return Painted(width, height, [make = std::move(make)](Texture& texture) {
        const std::shared_ptr<Texture> made = make();
        // The buffer was zeroed before this painter was called, so returning early leaves it
        // transparent. Equal sizes are what make the single copy below fit.
        if (!made || made->Width() != texture.Width() || made->Height() != texture.Height()) {
            Log("Texture::PaintedFrom: the painted picture is not " + std::to_string(texture.Width()) + " x " +
                std::to_string(texture.Height()) + ", left transparent");
            return;
        }
        std::memcpy(texture.MutableBytes(), made->Bytes(), static_cast<size_t>(texture.Width()) * texture.Height() * 4);
    });
}

// A waiting m_painter means a first painting, which gets a new version; otherwise the pixels were
// released and m_repaint brings them back. The painter must give the same picture each time it
// runs.
void Texture::Produce() const {
    if (m_painter) {
        RunPainter();
        return;
    }
    // Painting again what was let go: the same pixels, so the version they had stays and
    // whatever holds a copy of that version (the window's) stays valid.
    m_pending = false;
    ++g_paintsRun;
    m_bytes.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
    // While the painter is out of m_repaint, ReleasePixels refuses, so the buffer can't be freed
    // in the middle of painting.
    Painter paint = std::move(m_repaint);
    m_repaint = nullptr;
    paint(const_cast<Texture&>(*this));
    m_repaint = std::move(paint);
    // Undoes the steps the painter's own writes added: painted at version 3, a Fill during the
    // repaint makes it 4, and this returns it to 3.
    m_version = m_paintedVersion;
}

uint64_t Texture::PaintsRun() { return g_paintsRun.load(); }

void Texture::RunPainter() const {
    // Taken out before it runs, so the painter's own reads and writes of this texture go
    // straight to the pixels instead of painting again.
    Painter paint = std::move(m_painter);
    m_painter = nullptr;
    m_pending = false;
    ++g_paintsRun;
    m_bytes.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
    ++m_version;
    paint(const_cast<Texture&>(*this));
    m_repaint = std::move(paint);
    // Taken after painting, so it includes the painter's own writes. A later write makes the two
    // differ, which tells ReleasePixels that painting again would lose that change.
    m_paintedVersion = m_version;
    if (m_keepSparse) Sparse();
}

// Refuses when the pixels are already gone, when no painter could bring them back (as with loaded
// files), or when they were changed after painting.
bool Texture::ReleasePixels() const {
    if (m_pending || !m_repaint || m_version != m_paintedVersion) return false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(m_bytes);
    m_pending = true;
    return true;
}

void Texture::KeepSparseTexels() const {
    m_keepSparse = true;
    if (!m_painter) Sparse();  // painted already: now, while the pixels may still be here
}

const SparseTexels& Texture::Sparse() const {
    if (m_painter) RunPainter();  // which makes them when asked to keep them
    // Since a repaint restores the version, texels made before a release stay valid after it. The
    // returned reference lasts until a call after a version change replaces them.
    if (!KeptSparse()) {
        m_sparse = std::make_shared<const SparseTexels>(*this);
        m_sparseVersion = m_version;
    }
    return *m_sparse;
}

const SparseTexels* Texture::KeptSparse() const {
    return m_sparse && m_sparseVersion == m_version ? m_sparse.get() : nullptr;
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const uint8_t* rgba, int pitch) {
    auto texture = Create(width, height);
    if (!rgba) {
        Log("Texture::FromRgba: no pixel data given");
        return texture;
    }
    // Create replaced an unusable size with 1 x 1, so the given data no longer matches the buffer
    // and is not copied.
    if (texture->m_width != width || texture->m_height != height) return texture;
    const size_t row = static_cast<size_t>(width) * 4;
    // A pitch of zero or less means rows without padding. With width 3 and pitch 16, 12 bytes are
    // copied per row and 4 skipped.
    const size_t stride = pitch > 0 ? static_cast<size_t>(pitch) : row;
    for (int y = 0; y < height; ++y) std::memcpy(&texture->m_bytes[y * row], rgba + y * stride, row);
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log("Texture::Load: cannot read " + path + ": " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the byte order r, g, b, a on any platform, which is how m_bytes is laid out.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log("Texture::Load: cannot convert " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(rgba);
    auto texture = FromRgba(rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

// Returns false every time, so a bounds check can log and fail in one expression.
bool Texture::Outside(int x, int y, const char* what) const {
    Log(std::string("Texture::") + what + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
        ") is outside " + std::to_string(m_width) + " x " + std::to_string(m_height));
    return false;
}

Color Texture::GetPixel(int x, int y) const { return GetPixelBytes(x, y).ToColor(); }

void Texture::Fill(Color color) {
    // Pending painting has to run first, or it would later overwrite the fill.
    Paint();
    const Rgba8 pixel = Rgba8::FromColor(color);
    for (size_t i = 0; i < m_bytes.size(); i += 4) {
        m_bytes[i] = pixel.r;
        m_bytes[i + 1] = pixel.g;
        m_bytes[i + 2] = pixel.b;
        m_bytes[i + 3] = pixel.a;
    }
    ++m_version;
}

uint8_t* Texture::MutableBytes() {
    Paint();
    // The step is counted when the pointer is handed out, not when bytes change, so ask for it
    // again before each round of writes.
    ++m_version;
    return m_bytes.data();
}

bool Texture::SavePng(const std::string& path) const {
    Paint();
    // The surface borrows m_bytes without copying, so freeing it leaves the pixels alone, and the
    // buffer must stay in place until then.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(m_bytes.data()), m_width, m_height, 32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log(std::string("Texture::SavePng: ") + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) Log("Texture::SavePng: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace skew
