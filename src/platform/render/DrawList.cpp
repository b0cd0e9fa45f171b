/*
 * Collects geometry as items, each a run of vertices with a texture, key and blend mode, and turns
 * them into batches. Coordinates are converted to the rasteriser's layout as they are added, and
 * texture repeats are cut into pieces first. Finish sorts item numbers rather than vertices, then
 * joins neighbours of equal texture and blend; AddBatch points unbroken quads at a shared index
 * table and writes indices for the rest. The order of calls is Begin, the adding methods, Finish,
 * then reading the batches.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>

#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace skew {

namespace {

// Texture coordinates within this of a whole number count as on it (as TiledGeometry does).
constexpr float kCellSlack = 1e-4f;

// The colour as drawn in the first pass of a flash: keep of the way from black, alpha kept.
Rgba8 Kept(Color c, float keep) { return Rgba8::FromColor({c.r * keep, c.g * keep, c.b * keep, c.a}); }

// The whole-number cell of texture repeats that holds all the coordinates, if one does.
bool SingleCell(std::span<const Vec2> uvs, Vec2& cell) {
    // Without coordinates cell is left untouched, so the caller must not use it then.
    if (uvs.empty()) return true;
    Vec2 low = uvs[0], high = uvs[0];
    for (Vec2 uv : uvs) {
        low = {std::min(low.x, uv.x), std::min(low.y, uv.y)};
        high = {std::max(high.x, uv.x), std::max(high.y, uv.y)};
    }
    // Coordinates from 1 to 2 give cell 1 and fit; 0.5 to 1.5 gives cell 0 and fails, as 1.5 lies
    // past its end. The slack puts a low of 0.99995 in cell 1 instead of 0.
    cell = {std::floor(low.x + kCellSlack), std::floor(low.y + kCellSlack)};
    return high.x <= cell.x + 1 + kCellSlack && high.y <= cell.y + 1 + kCellSlack;
}

// The two triangles of the quad whose first corner is vertex v: v, v+1, v+2 and v+2, v+3, v.
inline void WriteQuadIndices(int* out, int v) {
    out[0] = v;
    out[1] = v + 1;
    out[2] = v + 2;
    out[3] = v + 2;
    out[4] = v + 3;
    out[5] = v;
}

}  // namespace

// The height has to be set before anything is added, since PushVertex flips y with it. The quad
// index table is left alone because its contents do not depend on the frame.
void DrawList::Begin(int width, int height) {
    m_width = width;
    m_height = height;
    m_items.clear();
    m_vertices.Clear();
    m_itemIndices.clear();
    m_order.clear();
    m_indices.Clear();
    m_batches.clear();
}

// The item starts at the current end of both arrays, so its vertices and indices must be added
// before another item starts. An index is returned because a later push can move the items and
// break a reference.
size_t DrawList::StartItem(const Texture* texture, DrawKey key, BlendMode blend, bool quads) {
    m_items.push_back({texture, key, blend, quads, static_cast<uint32_t>(m_vertices.Size()), 0,
                       static_cast<uint32_t>(m_itemIndices.size()), 0});
    return m_items.size() - 1;
}

void DrawList::PushVertex(Item& item, Vec2 position, Vec2 uv, const Rgba8& color) {
    // At height 600 a y of 100 becomes 500, and a v of 0.25 becomes 0.75.
    m_vertices.Push({position.x, static_cast<float>(m_height) - position.y, color.r, color.g, color.b,
                     color.a, uv.x, 1.0f - uv.y});
    ++item.vertexCount;
}

void DrawList::AddQuad(const Texture* texture, DrawKey key, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                       const Color (&colors)[4], float flash, BlendMode blend) {
    Vec2 cell;
    // A quad that spans several repeats becomes more than one piece, so it goes on as triangles.
    // The flash is handed over unapplied, as AddTriangles does both of its passes itself.
    if (texture && !SingleCell(uvs, cell)) {
        static constexpr uint32_t kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};
        AddTriangles(texture, key, corners, uvs, colors, kQuadTriangles, flash, blend);
        return;
    }
    flash = std::clamp(flash, 0.0f, 1.0f);
    const size_t index = StartItem(texture, key, blend, true);
    for (int i = 0; i < 4; ++i)
        PushVertex(m_items[index], corners[i], TiledGeometry::InCell(uvs[i], cell), Kept(colors[i], 1 - flash));
    if (flash > 0) AddFlashPass(index, flash);
}

void DrawList::AddRect(const Texture* texture, DrawKey key, Rect screenRect, Rect uvRect, Color color,
                       float flash, BlendMode blend) {
    const float x0 = screenRect.x, y0 = screenRect.y;
    const float x1 = x0 + screenRect.width, y1 = y0 + screenRect.height;
    const float u0 = uvRect.x, v0 = uvRect.y;
    const float u1 = u0 + uvRect.width, v1 = v0 + uvRect.height;
    AddQuad(texture, key, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}},
            {color, color, color, color}, flash, blend);
}

void DrawList::AddTriangles(const Texture* texture, DrawKey key, std::span<const Vec2> positions,
                            std::span<const Vec2> uvs, std::span<const Color> colors,
                            std::span<const uint32_t> indices, float flash, BlendMode blend) {
    const size_t n = positions.size();
    // Everything is checked before the first item is started, so rejected input leaves the list
    // unchanged. No colours at all is accepted and means the default Color.
    if ((!uvs.empty() && uvs.size() != n) || (colors.size() > 1 && colors.size() != n) ||
        indices.size() % 3) {
        Log("DrawList::AddTriangles: " + std::to_string(n) + " positions with " + std::to_string(uvs.size()) +
            " uvs, " + std::to_string(colors.size()) + " colours and " + std::to_string(indices.size()) +
            " indices do not form triangles");
        return;
    }
    for (uint32_t i : indices) {
        if (i >= n) {
            Log("DrawList::AddTriangles: index " + std::to_string(i) + " past " + std::to_string(n) +
                " vertices");
            return;
        }
    }
    Vec2 cell;
    // The nested call finds a single cell and does not cut again, so the spans it reads from
    // m_tiled stay intact.
    if (texture && !SingleCell(uvs, cell)) {
        m_tiled.Cut(positions, uvs, colors, indices);
        const TiledGeometry& cut = m_tiled;
        // The pieces lie within 0..1, so this adds them as they are.
        AddTriangles(texture, key, cut.positions, cut.uvs, cut.colors, cut.indices, flash, blend);
        return;
    }
    flash = std::clamp(flash, 0.0f, 1.0f);
    const size_t index = StartItem(texture, key, blend, false);
    // This reference holds while vertices are pushed, but AddFlashPass adds an item and may move
    // it, so it is not used after that call.
    Item& item = m_items[index];
    const Rgba8 shared = Kept(colors.empty() ? Color{} : colors[0], 1 - flash);
    for (size_t i = 0; i < n; ++i) {
        PushVertex(item, positions[i], uvs.empty() ? Vec2{} : TiledGeometry::InCell(uvs[i], cell),
                   colors.size() > 1 ? Kept(colors[i], 1 - flash) : shared);
    }
    // Indices stay relative to the item's first vertex; AddBatch adds the offset once the batch is
    // known.
    m_itemIndices.insert(m_itemIndices.end(), indices.begin(), indices.end());
    item.indexCount = static_cast<uint32_t>(indices.size());
    if (flash > 0) AddFlashPass(index, flash);
}

// The base was drawn at 1 - flash of its colour and this pass adds white in the amount of flash.
// For an opaque channel of 0.4 and a flash of 0.5 that is 0.2 + 0.5 = 0.7, halfway to white. The
// overlay shares the base's key and is added later, so the stable sort keeps it behind the base.
void DrawList::AddFlashPass(size_t base, float flash) {
    const size_t index =
        StartItem(m_items[base].texture, m_items[base].key, BlendMode::FlashWhite, m_items[base].quads);
    // Taken only after StartItem, whose push may move the items.
    Item& source = m_items[base];
    Item& overlay = m_items[index];
    // Growing may move the vertices, so the source is read by index afterwards and not through an
    // earlier pointer.
    DrawVertex* out = m_vertices.Grow(source.vertexCount);
    for (uint32_t i = 0; i < source.vertexCount; ++i) {
        DrawVertex v = m_vertices[source.firstVertex + i];
        v.r = v.g = v.b = 255;
        // Adding a half rounds to nearest: 255 at a flash of 0.5 gives 128.
        v.a = static_cast<uint8_t>(v.a * flash + 0.5f);
        out[i] = v;
    }
    overlay.vertexCount = source.vertexCount;
    overlay.indexCount = source.indexCount;
    for (uint32_t i = 0; i < source.indexCount; ++i)
        m_itemIndices.push_back(m_itemIndices[source.firstIndex + i]);
}

// Nothing is converted on this path: the caller writes top-left pixels and texture coordinates
// within one repeat. The item counts all its vertices at once, so each one has to be filled.
std::span<DrawVertex> DrawList::AddQuads(const Texture* texture, DrawKey key, size_t count, BlendMode blend) {
    Item& item = m_items[StartItem(texture, key, blend, true)];
    item.vertexCount = static_cast<uint32_t>(count * 4);
    return {m_vertices.Grow(count * 4), count * 4};
}

void DrawList::Append(const DrawList& part) {
    // Both bases are taken before the arrays grow. With 100 vertices already here, an item that
    // began at vertex 8 of the part begins at 108. The index values need no change, being relative
    // to their item.
    const uint32_t vertexBase = static_cast<uint32_t>(m_vertices.Size());
    const uint32_t indexBase = static_cast<uint32_t>(m_itemIndices.size());
    const std::span<const DrawVertex> vertices = part.m_vertices.View();
    if (!vertices.empty()) std::memcpy(m_vertices.Grow(vertices.size()), vertices.data(), vertices.size_bytes());
    m_itemIndices.insert(m_itemIndices.end(), part.m_itemIndices.begin(), part.m_itemIndices.end());
    for (Item item : part.m_items) {
        item.firstVertex += vertexBase;
        item.firstIndex += indexBase;
        m_items.push_back(item);
    }
}

void DrawList::Finish() {
    m_order.resize(m_items.size());
    std::iota(m_order.begin(), m_order.end(), 0u);
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&](uint32_t a, uint32_t b) { return m_items[a].key < m_items[b].key; });

    // Room for the worst case first: batches point into these arrays, which must not move.
    size_t quads = 0, indices = 0;
    // Sized as if all indices had to be written out and all quads fell into one batch; 12 quad
    // vertices are 3 quads and 18 indices.
    for (const Item& item : m_items) {
        quads += item.quads ? item.vertexCount / 4 : 0;
        indices += item.quads ? item.vertexCount / 4 * 6 : item.indexCount;
    }
    if (quads > m_quadIndices.size() / 6) MakeQuadIndices(quads);
    m_indices.Resize(indices);
    m_indices.Clear();
    m_batches.clear();

    // The key is not compared: items of different layers can share a batch, because its indices
    // keep the sorted order. Only neighbours are joined, as reaching past an item in between would
    // change what covers what.
    auto same = [&](const Item& a, const Item& b) { return a.texture == b.texture && a.blend == b.blend; };
    const uint32_t* end = m_order.data() + m_order.size();
    for (const uint32_t* first = m_order.data(); first != end;) {
        const uint32_t* last = first + 1;
        while (last != end && same(m_items[*first], m_items[*last])) ++last;
        AddBatch(first, last);
        first = last;
    }
}

// Existing entries stay valid and just the missing quads are written; quad 2 gets 8 9 10 10 11 8.
// Growth can move the table, so Finish does it before any batch points there.
void DrawList::MakeQuadIndices(size_t quads) {
    size_t q = m_quadIndices.size() / 6;
    m_quadIndices.resize(quads * 6);
    for (int* out = m_quadIndices.data() + q * 6; q < quads; ++q, out += 6)
        WriteQuadIndices(out, static_cast<int>(q * 4));
}

std::vector<int> DrawList::Indices() const {
    std::vector<int> all;
    for (const DrawBatch& batch : m_batches)
        for (uint32_t i = 0; i < batch.indexCount; ++i)
            all.push_back(static_cast<int>(batch.firstVertex) + batch.indices[i]);
    return all;
}

void DrawList::AddBatch(const uint32_t* firstItem, const uint32_t* endItem) {
    const Item& head = m_items[*firstItem];
    uint32_t low = head.firstVertex, high = head.firstVertex;
    uint32_t count = 0;
    bool unbrokenQuads = true;
    for (const uint32_t* i = firstItem; i != endItem; ++i) {
        const Item& item = m_items[*i];
        // Tested before high is raised, so it asks whether this item starts where the previous one
        // ended. Quad items at vertices 8 to 15 and 16 to 19 pass and use the table with
        // firstVertex 8; sorted the other way round they fail and get written indices.
        unbrokenQuads = unbrokenQuads && item.quads && item.firstVertex == high;
        low = std::min(low, item.firstVertex);
        high = std::max(high, item.firstVertex + item.vertexCount);
        count += item.quads ? item.vertexCount / 4 * 6 : item.indexCount;
    }
    // Items without geometry make no batch and so cost no draw call.
    if (count == 0) return;
    if (unbrokenQuads) {
        m_batches.push_back({head.texture, head.blend, low, high - low, m_quadIndices.data(), count});
        return;
    }
    int* out = m_indices.Grow(count);
    // The vertex range may also span vertices of other batches; they are not drawn here, since no
    // index refers to them.
    m_batches.push_back({head.texture, head.blend, low, high - low, out, count});
    for (const uint32_t* i = firstItem; i != endItem; ++i) {
        const Item& item = m_items[*i];
        // Batch indices count from low: with low 8, an item at vertex 16 has base 8.
        const int base = static_cast<int>(item.firstVertex - low);
        if (item.quads) {
            for (int v = base, stop = base + static_cast<int>(item.vertexCount); v < stop; v += 4, out += 6)
                WriteQuadIndices(out, v);
        } else {
            for (uint32_t k = 0; k < item.indexCount; ++k) *out++ = base + m_itemIndices[item.firstIndex + k];
        }
    }
}

}  // namespace skew
