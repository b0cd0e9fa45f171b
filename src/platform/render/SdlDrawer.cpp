#include "platform/render/SdlDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSampling.h"

namespace skew {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// A texture not drawn for this many frames loses its GPU copy.
constexpr long kUnusedFrames = 300;

struct GpuCopy {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
};

void Release(GpuCopy& copy) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    copy = {};
}

// Whether the copy lags behind the texture; a texture still waiting for its painter always does.
bool IsStale(const GpuCopy& copy, const Texture& texture) {
    return !copy.texture || !texture.IsPainted() || copy.version != texture.Version();
}

}  // namespace

struct SdlDrawer::Cache {
    struct Entry {
        GpuCopy normal, white;
        long lastUsed = 0;
        const Texture* texture = nullptr;  // valid while `alive` has not expired
        std::weak_ptr<const void> alive;

        void Track(const Texture& drawn) {
            if (texture) return;
            texture = &drawn;
            alive = drawn.Lifetime();
        }
        // Lets the texture's pixels go once its GPU copy is current (and they can be made again).
        void ReleaseHeld(const Texture& drawn) const {
            if (normal.texture && normal.version == drawn.Version()) drawn.ReleasePixels();
        }
    };
    std::unordered_map<uint64_t, Entry> entries;
    std::vector<uint8_t> scratch;
    std::vector<DrawVertex> pieces;  // of a large triangle, kept from frame to frame
    long frame = 0;
    bool padEdges = false;
    bool software = false;  // the software rasteriser, which shows a seam where pieces do not meet
    bool reportedFailure = false;
    bool reportedRefusal = false;
};

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, PixelsAfterUpload after)
    : m_renderer(renderer),
      m_cache(std::make_unique<Cache>()),
      m_releasePixels(after == PixelsAfterUpload::Release) {
    SDL_RendererInfo info;
    m_cache->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    m_cache->padEdges = m_cache->software;
}

SdlDrawer::~SdlDrawer() {
    for (auto& [id, entry] : m_cache->entries) {
        Release(entry.normal);
        Release(entry.white);
    }
}

namespace {

// Brings the GPU copy up to the texture's pixels; the white form keeps only the alpha.
//
// SDL's software rasteriser maps texture coordinates 0..1 onto texels 0..size-1, a texel short
// (a 2 x 2 texture shows only its first texel). With `padEdges` the copy gets its last column
// and row once more past the edge, so 0..1 lands on every texel as it should.
SDL_Texture* Upload(SDL_Renderer* renderer, GpuCopy& copy, const Texture& texture, bool white, bool padEdges,
                    std::vector<uint8_t>& scratch) {
    const int pad = padEdges ? 1 : 0;
    const int width = texture.Width() + pad, height = texture.Height() + pad;
    if (copy.texture && (copy.width != width || copy.height != height)) Release(copy);
    if (!copy.texture) {
        copy.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!copy.texture) return nullptr;
        copy.width = width;
        copy.height = height;
        copy.version = 0;
    }
    if (copy.version != texture.Version()) {
        // A silhouette needs only the alpha: from the kept texels, when the pixels have gone,
        // rather than painting them all again.
        const SparseTexels* kept = white && !texture.HoldsPixels() ? texture.KeptSparse() : nullptr;
        const uint8_t* pixels = kept ? nullptr : texture.Bytes();
        if (white || pad) {
            const size_t sourceRow = static_cast<size_t>(texture.Width()) * 4,
                         row = static_cast<size_t>(width) * 4;
            scratch.resize(row * height);
            for (int y = 0; y < height; ++y) {
                const int source = std::min(y, texture.Height() - 1);
                uint8_t* to = scratch.data() + y * row;
                if (kept) {
                    const int texelY = texture.Height() - 1 - source;  // texels count from the bottom
                    for (int x = 0; x < width; ++x)
                        to[x * 4 + 3] = kept->At(std::min(x, texture.Width() - 1), texelY).a;
                } else {
                    const uint8_t* from = pixels + source * sourceRow;
                    std::copy(from, from + sourceRow, to);
                    if (pad) std::copy(from + sourceRow - 4, from + sourceRow, to + sourceRow);
                }
                if (white)
                    for (size_t i = 0; i < row; i += 4) to[i] = to[i + 1] = to[i + 2] = 255;
            }
            pixels = scratch.data();
        }
        SDL_UpdateTexture(copy.texture, nullptr, pixels, width * 4);
        SDL_SetTextureScaleMode(copy.texture, texture.Filter() == TextureFilter::Nearest
                                                  ? SDL_ScaleModeNearest
                                                  : SDL_ScaleModeLinear);
        copy.version = texture.Version();
    }
    return copy.texture;
}

// SDL's software rasteriser works in 32-bit integers: a textured triangle that covers much of the
// screen comes out torn along its edges or not at all. Cut into pieces of at most this many pixels
// a side (the mapping is affine, so the pieces show exactly what the whole would), it draws right.
constexpr float kLargestPiece = 192;

bool IsLarge(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const float width = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float height = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return width > kLargestPiece || height > kLargestPiece;
}

DrawVertex Midpoint(const DrawVertex& a, const DrawVertex& b) {
    auto mid = [](uint8_t p, uint8_t q) { return static_cast<uint8_t>((p + q + 1) / 2); };
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, mid(a.r, b.r), mid(a.g, b.g), mid(a.b, b.b), mid(a.a, b.a),
            (a.u + b.u) / 2, (a.v + b.v) / 2};
}

void AppendPieces(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, std::vector<DrawVertex>& out,
                  int depth = 0) {
    if (depth >= 8 || !IsLarge(a, b, c)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const DrawVertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    AppendPieces(a, ab, ca, out, depth + 1);
    AppendPieces(ab, b, bc, out, depth + 1);
    AppendPieces(ca, bc, c, out, depth + 1);
    AppendPieces(ab, bc, ca, out, depth + 1);
}

bool HasLargeTriangle(std::span<const DrawVertex> vertices, const DrawBatch& batch) {
    for (uint32_t i = 0; i + 2 < batch.indexCount; i += 3)
        if (IsLarge(vertices[batch.indices[i]], vertices[batch.indices[i + 1]], vertices[batch.indices[i + 2]]))
            return true;
    return false;
}

// The pieces are cut along one grid of lines kLargestPiece apart for the whole batch, not per
// triangle: two triangles sharing an edge then cut it at the very same points (each crossing is
// worked out from the same end of the edge whichever triangle walks it), so no piece ends in the
// middle of a neighbour's edge. A vertex in the middle of another triangle's edge leaves a dotted
// seam of missing pixels along it in the software rasteriser.
constexpr int kMostGridCells = 4096;

float GridAxis(const DrawVertex& v, int axis) { return axis == 0 ? v.x : v.y; }

bool Before(const DrawVertex& a, const DrawVertex& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    if (a.u != b.u) return a.u < b.u;
    return a.v < b.v;
}

DrawVertex Between(const DrawVertex& p, const DrawVertex& q, float dp, float dq) {
    const bool fromP = Before(p, q);
    const DrawVertex& s = fromP ? p : q;
    const DrawVertex& e = fromP ? q : p;
    const float t = (fromP ? dp : dq) / ((fromP ? dp : dq) - (fromP ? dq : dp));
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    auto mix8 = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(std::clamp(a + (b - a) * t, 0.0f, 255.0f)));
    };
    return {mix(s.x, e.x), mix(s.y, e.y), mix8(s.r, e.r), mix8(s.g, e.g), mix8(s.b, e.b), mix8(s.a, e.a),
            mix(s.u, e.u), mix(s.v, e.v)};
}

// Whether the triangle crosses a line of the grid (and so must be cut into its cells' pieces).
bool CrossesGrid(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    for (int axis = 0; axis < 2; ++axis) {
        const float low = std::min({GridAxis(a, axis), GridAxis(b, axis), GridAxis(c, axis)});
        const float high = std::max({GridAxis(a, axis), GridAxis(b, axis), GridAxis(c, axis)});
        // A corner on a line counts in the cell below it, as the cut leaves it there.
        if (std::ceil(high / kLargestPiece) - 1 > std::floor(low / kLargestPiece))
            return true;
    }
    return false;
}

// The triangle's parts in the cells of the grid, fanned into triangles; false if it spans too
// many cells to cut (it is then halved instead).
bool AppendGridPieces(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, std::vector<DrawVertex>& out) {
    const float x0 = std::floor(std::min({a.x, b.x, c.x}) / kLargestPiece);
    const float x1 = std::ceil(std::max({a.x, b.x, c.x}) / kLargestPiece);
    const float y0 = std::floor(std::min({a.y, b.y, c.y}) / kLargestPiece);
    const float y1 = std::ceil(std::max({a.y, b.y, c.y}) / kLargestPiece);
    if ((x1 - x0) * (y1 - y0) > kMostGridCells) return false;
    for (float cx = x0; cx < x1; ++cx) {
        for (float cy = y0; cy < y1; ++cy) {
            DrawVertex poly[8] = {a, b, c}, next[8];
            int count = 3;
            const struct {
                int axis;
                float bound;
                float side;  // +1 keeps the side at or above the line, -1 at or below
            } lines[4] = {{0, cx * kLargestPiece, 1},
                          {0, (cx + 1) * kLargestPiece, -1},
                          {1, cy * kLargestPiece, 1},
                          {1, (cy + 1) * kLargestPiece, -1}};
            for (const auto& line : lines) {
                int kept = 0;
                for (int i = 0; i < count; ++i) {
                    const DrawVertex& p = poly[i];
                    const DrawVertex& q = poly[(i + 1) % count];
                    const float dp = line.side * (GridAxis(p, line.axis) - line.bound);
                    const float dq = line.side * (GridAxis(q, line.axis) - line.bound);
                    if (dp >= 0) next[kept++] = p;
                    if ((dp >= 0) != (dq >= 0)) next[kept++] = Between(p, q, dp, dq);
                }
                count = kept;
                std::copy(next, next + count, poly);
                if (count < 3) break;
            }
            for (int i = 1; i + 1 < count; ++i) out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
        }
    }
    return true;
}

// Draws the batch in its order: runs of triangles within one cell of the grid as they are, every
// one crossing it in pieces, each piece a call of its own. Given together, the renderer would take
// two neighbouring pieces for the halves of a rectangle and copy that whole rectangle of the texture.
// Returns how many of its geometry calls the renderer refused.
int DrawCutBatch(SDL_Renderer* renderer, SDL_Texture* texture, std::span<const DrawVertex> vertices,
                 const DrawBatch& batch, std::vector<DrawVertex>& pieces, bool software) {
    int refused = 0;
    const auto* all = reinterpret_cast<const SDL_Vertex*>(vertices.data());
    const int count = static_cast<int>(vertices.size());
    uint32_t runStart = 0;
    auto flush = [&](uint32_t runEnd) {
        if (runEnd > runStart &&
            SDL_RenderGeometry(renderer, texture, all, count, batch.indices + runStart,
                               static_cast<int>(runEnd - runStart)) != 0)
            ++refused;
    };
    auto large = [&](uint32_t i) {
        return IsLarge(vertices[batch.indices[i]], vertices[batch.indices[i + 1]], vertices[batch.indices[i + 2]]);
    };
    // Where every triangle is large (a picture's quad, a background) the halving cuts the edges
    // they share at the same points from both sides; where large and small ones meet (a mesh cut
    // along its texture's repeats) only the grid does. A GPU fills shared edges without a seam
    // either way, and is spared the grid's many more calls.
    bool mixed = false;
    for (uint32_t i = 0; software && i + 2 < batch.indexCount && !mixed; i += 3) mixed = !large(i);
    for (uint32_t i = 0; i + 2 < batch.indexCount; i += 3) {
        const DrawVertex &a = vertices[batch.indices[i]], &b = vertices[batch.indices[i + 1]],
                         &c = vertices[batch.indices[i + 2]];
        if (mixed ? !CrossesGrid(a, b, c) : !IsLarge(a, b, c)) continue;
        flush(i);
        runStart = i + 3;
        pieces.clear();
        if (!mixed || !AppendGridPieces(a, b, c, pieces)) AppendPieces(a, b, c, pieces);
        for (size_t p = 0; p + 2 < pieces.size(); p += 3)
            if (SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(&pieces[p]), 3,
                                   nullptr, 0) != 0)
                ++refused;
    }
    flush(batch.indexCount - batch.indexCount % 3);
    return refused;
}

}  // namespace

bool SdlDrawer::IsUploaded(const Texture& texture, bool white) const {
    const auto found = m_cache->entries.find(texture.Id());
    return found != m_cache->entries.end() && !IsStale(white ? found->second.white : found->second.normal, texture);
}

size_t SdlDrawer::UploadNow(const Texture& texture, bool white) {
    Cache& cache = *m_cache;
    Cache::Entry& entry = cache.entries[texture.Id()];
    entry.lastUsed = cache.frame;  // counts as drawn in the frame now being made ready
    entry.Track(texture);
    GpuCopy& copy = white ? entry.white : entry.normal;
    if (!IsStale(copy, texture)) return 0;
    if (!Upload(m_renderer, copy, texture, white, cache.padEdges, cache.scratch)) return 0;
    // At once, not when first drawn: a level's pictures are made ready together, and ours would
    // otherwise all be held beside their GPU copies until then.
    if (m_releasePixels) entry.ReleaseHeld(texture);
    return static_cast<size_t>(copy.width) * copy.height * 4;
}

DrawArea DrawArea::OfScreen() {
    const Vec2 origin = Screen::AreaOrigin();
    if (Screen::Width() == Screen::WindowWidth() && Screen::Height() == Screen::WindowHeight()) return {};
    const int x = static_cast<int>(origin.x);
    return {x, Screen::WindowHeight() - static_cast<int>(origin.y) - Screen::Height(), Screen::Width(),
            Screen::Height()};
}

void SdlDrawer::Draw(const DrawList& list, const DrawArea& area) {
    Cache& cache = *m_cache;
    ++cache.frame;
    const Color clear = list.clearColor;
    const Rgba8 c = Rgba8::FromColor(clear);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    const bool inArea = area.width > 0 && area.height > 0;
    if (inArea) {
        // The bars around the area, then the area itself in the clear colour.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        const SDL_Rect viewport{area.x, area.y, area.width, area.height};
        SDL_RenderSetViewport(m_renderer, &viewport);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_renderer, nullptr);
    } else {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(m_renderer);
    }

    m_lastDrawCalls = 0;
    m_lastRefusedCalls = 0;
    m_lastUploads = 0;
    for (const DrawBatch& batch : list.Batches()) {
        const SDL_BlendMode blend = batch.blend == BlendMode::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
        SDL_Texture* texture = nullptr;
        if (batch.texture) {
            Cache::Entry& entry = cache.entries[batch.texture->Id()];
            entry.lastUsed = cache.frame;
            entry.Track(*batch.texture);
            const bool white = batch.blend == BlendMode::FlashWhite;
            GpuCopy& copy = white ? entry.white : entry.normal;
            if (IsStale(copy, *batch.texture)) ++m_lastUploads;
            texture = Upload(m_renderer, copy, *batch.texture, white, cache.padEdges, cache.scratch);
            if (!texture) {
                if (!cache.reportedFailure)
                    Log(std::string("SdlDrawer: cannot make a GPU texture: ") + SDL_GetError());
                cache.reportedFailure = true;
                continue;
            }
            // Holding the picture now, the GPU copy lets ours go when it can be painted again.
            if (m_releasePixels) entry.ReleaseHeld(*batch.texture);
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, blend);
        }
        const auto vertices = list.BatchVertices(batch);
        if (texture && batch.indices && HasLargeTriangle(vertices, batch)) {
            m_lastRefusedCalls += DrawCutBatch(m_renderer, texture, vertices, batch, cache.pieces, cache.software);
        } else if (SDL_RenderGeometry(m_renderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                                      static_cast<int>(vertices.size()), batch.indices,
                                      static_cast<int>(batch.indexCount)) != 0) {
            ++m_lastRefusedCalls;
        }
        ++m_lastDrawCalls;
    }
    if (inArea) SDL_RenderSetViewport(m_renderer, nullptr);
    // A refused call leaves every shape of its batch undrawn: worth a line, once.
    if (m_lastRefusedCalls && !cache.reportedRefusal) {
        Log(std::string("SdlDrawer: the renderer refused a batch: ") + SDL_GetError());
        cache.reportedRefusal = true;
    }

    // A living texture whose pixels went to its GPU copy keeps that copy: dropped, it would
    // have to be painted again when next shown.
    for (auto it = cache.entries.begin(); it != cache.entries.end();) {
        const Cache::Entry& entry = it->second;
        const bool onlyCopy = !entry.alive.expired() && !entry.texture->HoldsPixels();
        if (cache.frame - entry.lastUsed > kUnusedFrames && !onlyCopy) {
            Release(it->second.normal);
            Release(it->second.white);
            it = cache.entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace skew
