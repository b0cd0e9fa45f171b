#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Template.h"

namespace skew {

// One stored pixel: 8 bits a channel, straight (not premultiplied) alpha.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 FromColor(Color color) {  // clamped to 0..1, rounded; inline, as drawing converts every vertex
        return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    }
    Color ToColor() const;

private:
    static uint8_t ToByte(float channel) {
        return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

// How the rasteriser samples a texture drawn larger or smaller than its pixels.
enum class TextureFilter : uint8_t { Nearest, Linear };

// An RGBA8 image in memory that game code may read and write. The back end keeps its own GPU
// copy and uploads again whenever Version() has moved on, so edits show on the next frame.
// Pixel coordinates count from the bottom-left corner with y upwards, like the screen; the
// raw byte rows are kept top row first, as image files and SDL surfaces hold them.
// A painted texture (Painted) knows its size at once but produces its pixels only when they
// are first used: drawn, read, written or saved. Scenes built and never drawn (headless runs,
// tests) so skip most of the painting, and a picture shared by many objects is painted once.
// Once a window holds a painted texture's pixels it lets this copy go (ReleasePixels); a later
// read paints them again, the same, without a change of Version.
class SparseTexels;

class Texture : public Asset {
public:
    using Painter = std::function<void(Texture&)>;

    // Sizes below 1 log a line and give a 1 x 1 texture.
    Texture(int width, int height, Color fill = {0, 0, 0, 0});

    static std::shared_ptr<Texture> Create(int width, int height, Color fill = {0, 0, 0, 0});
    // Copies rows of RGBA bytes, top row first; a pitch of 0 means rows of exactly width * 4.
    // A null pointer logs a line and gives a transparent texture of that size.
    static std::shared_ptr<Texture> FromRgba(int width, int height, const uint8_t* rgba, int pitch = 0);
    // An image file SDL_image can read; nullptr and a log line when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // A texture of width x height, transparent, that paint fills in on the first use of its
    // pixels (Version, Bytes, MutableBytes, pixel reads and writes, Fill, SavePng). paint must
    // own what it needs (capture by value): it runs later, once, on this thread. A paint that
    // touches another painted texture paints that one first. Sizes below 1 as for the constructor.
    static std::shared_ptr<Texture> Painted(int width, int height, Painter paint);
    // The same for a function that makes a whole texture of its own: its pixels are copied in
    // on first use. A made texture of another size logs a line and leaves this one transparent.
    static std::shared_ptr<Texture> PaintedFrom(int width, int height,
                                                std::function<std::shared_ptr<Texture>()> make);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint64_t Id() const { return m_id; }            // unique in the process, never reused
    // Moves on with every change of the pixels; asking paints a waiting texture first (not one
    // whose pixels were let go: they come back the same, under the same version).
    uint64_t Version() const {
        if (m_painter) RunPainter();
        return m_version;
    }
    // False while a painted texture still waits for its first use.
    bool IsPainted() const { return !m_painter; }
    // False while waiting for the first use and after ReleasePixels, until the next read.
    bool HoldsPixels() const { return !m_pending; }
    // Lets the pixels go when they can be painted again exactly as they are: a painted texture
    // whose pixels have not changed since. For a back end that keeps its own copy of them.
    // Returns whether they went. Pointers from Bytes and MutableBytes go with them.
    bool ReleasePixels() const;

    // The texels that are not transparent black, kept beside the pixels so they can still be
    // read once the pixels have gone: from the first painting on (at once if already painted).
    // For pictures that effects read back while they are shown.
    void KeepSparseTexels() const;
    // The kept texels, made now (from the pixels) when none are kept or the pixels changed since.
    const SparseTexels& Sparse() const;
    // The kept texels if they are up to date, else nullptr; never paints.
    const SparseTexels* KeptSparse() const;
    // Expires when the texture is destroyed: for a holder of its GPU copy that must know
    // whether the copy is the only one left of a living texture.
    std::weak_ptr<const void> Lifetime() const { return m_alive; }
    // How many painters have run in this process: read around a frame, whether it painted.
    static uint64_t PaintsRun();

    // Outside the texture GetPixel logs a line and gives transparent black; SetPixel logs and
    // changes nothing.
    // (Inline: the procedural pictures are painted pixel by pixel.)
    Color GetPixel(int x, int y) const;
    Rgba8 GetPixelBytes(int x, int y) const {
        Paint();
        if (!Inside(x, y, "GetPixel")) return {};
        const uint8_t* p = &m_bytes[Offset(x, y)];
        return {p[0], p[1], p[2], p[3]};
    }
    void SetPixel(int x, int y, Color color) { SetPixelBytes(x, y, Rgba8::FromColor(color)); }
    void SetPixelBytes(int x, int y, Rgba8 pixel) {
        Paint();
        if (!Inside(x, y, "SetPixel")) return;
        uint8_t* p = &m_bytes[Offset(x, y)];
        p[0] = pixel.r;
        p[1] = pixel.g;
        p[2] = pixel.b;
        p[3] = pixel.a;
        ++m_version;
    }
    void Fill(Color color);

    // Raw rows, top row first, Width() * 4 bytes each. Taking the writable pointer counts as a
    // change of the pixels.
    const uint8_t* Bytes() const {
        Paint();
        return m_bytes.data();
    }
    uint8_t* MutableBytes();

    TextureFilter Filter() const { return m_filter; }
    void SetFilter(TextureFilter filter) { m_filter = filter; }

    // Writes the pixels as a PNG file; false and a log line when that fails.
    bool SavePng(const std::string& path) const;

private:
    struct Unallocated {};
    Texture(int width, int height, Unallocated);  // no pixels yet, for a painter to make
    // Runs a waiting painter; a no-op once painted. The pixels are logically there from the
    // start, so reading them through a const texture may produce them.
    void Paint() const {
        if (m_pending) Produce();
    }
    void Produce() const;  // the first painting, or painting again after ReleasePixels
    void RunPainter() const;
    bool Inside(int x, int y, const char* what) const {
        return (x >= 0 && y >= 0 && x < m_width && y < m_height) || Outside(x, y, what);
    }
    bool Outside(int x, int y, const char* what) const;  // logs the line, false
    size_t Offset(int x, int y) const {                    // y from the bottom
        return (static_cast<size_t>(m_height - 1 - y) * m_width + x) * 4;
    }

    int m_width;
    int m_height;
    uint64_t m_id;
    mutable uint64_t m_version = 1;
    TextureFilter m_filter = TextureFilter::Linear;
    mutable std::vector<uint8_t> m_bytes;  // empty while a painter waits and once released
    mutable Painter m_painter;             // waiting for the first use
    mutable Painter m_repaint;             // the painter once it has run, to make released pixels again
    mutable uint64_t m_paintedVersion = 0; // the version the painter left; a later one cannot be repainted
    mutable bool m_pending = false;        // the pixels must be produced before use
    mutable bool m_keepSparse = false;
    mutable std::shared_ptr<const SparseTexels> m_sparse;
    mutable uint64_t m_sparseVersion = 0;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace skew
