#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/render/PodArray.h"
#include "platform/render/TiledGeometry.h"

namespace skew {

class Texture;
struct Rgba8;

// How a batch combines with what is already drawn. FlashWhite adds white in the shape of the
// texture's alpha; it is the second half of a flash towards white.
enum class BlendMode : uint8_t { Alpha, Additive, FlashWhite };

// The place of geometry in the frame: lower layers first, then lower orders; equal keys keep
// the order in which they were added.
struct DrawKey {
    int layer = 0;
    int order = 0;
    constexpr auto operator<=>(const DrawKey&) const = default;
};

// One corner as the rasteriser takes it: target pixels from the TOP-left, colour bytes and
// texture coordinates from the top-left of the texture. The layout matches SDL_Vertex, so the
// back end hands the array over without converting it. Left unwritten when made.
struct DrawVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// A run of geometry drawn with one call: triangles by index into the vertices from
// firstVertex on. The indices belong to the list and last until its next Finish or Begin.
struct DrawBatch {
    const Texture* texture = nullptr;  // nullptr draws the vertex colours alone
    BlendMode blend = BlendMode::Alpha;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    const int* indices = nullptr;  // relative to firstVertex
    uint32_t indexCount = 0;
};

// The geometry of one frame: textured, coloured triangles with a sort key, gathered from the
// world and the UI, then sorted and cut into batches of one texture each.
//
// Callers give positions in screen pixels (origin bottom-left, y up, as Camera and Input use)
// and texture coordinates with (0,0) at the bottom-left of the texture; texture coordinates
// outside 0..1 repeat the texture. A flash of 0..1 moves the colour towards white, alpha kept.
// Textures must outlive the list's use of them (until the next Begin).
class DrawList {
public:
    // The UI draws in this layer and above, over every sorting layer of the world.
    static constexpr int kOverlayLayer = 1 << 24;

    // Starts a frame for a target of that size in pixels; clears what was added.
    void Begin(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Color clearColor{0, 0, 0, 1};

    // Corners in order around the quad.
    void AddQuad(const Texture* texture, DrawKey key, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                 const Color (&colors)[4], float flash = 0, BlendMode blend = BlendMode::Alpha);
    // An upright rectangle showing the uvRect part of the texture (a whole texture: {0, 0, 1, 1}).
    void AddRect(const Texture* texture, DrawKey key, Rect screenRect, Rect uvRect, Color color,
                 float flash = 0, BlendMode blend = BlendMode::Alpha);
    // Triangles given as index triples into the vertex arrays, which must be of equal size;
    // uvs may be empty for untextured geometry and colors may hold one colour for all.
    void AddTriangles(const Texture* texture, DrawKey key, std::span<const Vec2> positions,
                      std::span<const Vec2> uvs, std::span<const Color> colors,
                      std::span<const uint32_t> indices, float flash = 0, BlendMode blend = BlendMode::Alpha);

    // The fast path for many quads of one texture (particles): room for `count` quads in the
    // rasteriser's own layout (4 corners each, in order around the quad, see DrawVertex), left
    // unwritten for the caller to fill, valid until the next Add.
    std::span<DrawVertex> AddQuads(const Texture* texture, DrawKey key, size_t count,
                                   BlendMode blend = BlendMode::Alpha);

    // Everything added to `part` (begun for a target of this list's height, not finished),
    // added here as it stands: geometry that changes seldom is converted once into a list of
    // its own and handed on from there frame after frame.
    void Append(const DrawList& part);

    // Sorts what was added and forms the batches. Nothing may be added after it until Begin.
    void Finish();
    // Makes the indices of that many quads before a frame needs them (the most a particle
    // system can show), so the frame that first draws them does not make them; kept from then on.
    void PrepareQuads(size_t quads) {
        if (quads > m_quadIndices.size() / 6) MakeQuadIndices(quads);
    }
    std::span<const DrawVertex> Vertices() const { return m_vertices.View(); }
    const std::vector<DrawBatch>& Batches() const { return m_batches; }
    std::span<const DrawVertex> BatchVertices(const DrawBatch& batch) const {
        return Vertices().subspan(batch.firstVertex, batch.vertexCount);
    }
    // Every batch's indices in drawing order, into Vertices(): made on request, for tests and
    // tools, as drawing never needs them in one piece.
    std::vector<int> Indices() const;
    size_t DrawCallCount() const { return m_batches.size(); }

private:
    // A piece of geometry in the order added: its vertices and either its own triangle
    // indices or, for quads, indices made on Finish.
    struct Item {
        const Texture* texture;
        DrawKey key;
        BlendMode blend;
        bool quads;
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;  // into m_itemIndices, relative to firstVertex
    };
    size_t StartItem(const Texture* texture, DrawKey key, BlendMode blend, bool quads);
    void AddBatch(const uint32_t* firstItem, const uint32_t* endItem);
    void AddFlashPass(size_t base, float flash);
    void PushVertex(Item& item, Vec2 position, Vec2 uv, const Rgba8& color);
    void MakeQuadIndices(size_t quads);

    int m_width = 0;
    int m_height = 0;
    std::vector<Item> m_items;
    PodArray<DrawVertex> m_vertices;
    std::vector<int> m_itemIndices;  // triangle items' own indices, relative to their first vertex
    std::vector<uint32_t> m_order;
    PodArray<int> m_indices;  // batches that are not one unbroken stretch of quads
    // 0 1 2 2 3 0, 4 5 6 6 7 4, ...: the indices of any unbroken stretch of quads. Kept from
    // frame to frame, so the many quads of particles need no indices written at all.
    std::vector<int> m_quadIndices;
    std::vector<DrawBatch> m_batches;
    TiledGeometry m_tiled;  // kept so cutting repeats does not allocate every frame
};

}  // namespace skew
