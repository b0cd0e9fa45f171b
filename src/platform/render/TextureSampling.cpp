/*
 * Works out which colours sprites and meshes show at world points, without asking the graphics
 * device. A texture's non-zero texels are packed behind a bitmap with running counts, and both
 * kinds of lookup rest on affine maps. The sprite mapping is a snapshot of the renderer's
 * transform, flips and sprite, so it must be made again after any of them change. The mesh colour
 * solves its map once in local space and inverse transforms each queried point, so it follows a
 * moving object, but it holds references and must not outlive the object or the texture.
 */
#include "platform/render/TextureSampling.h"

#include "platform/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Three passes: mark the kept texels, total them per word, then store their bytes. At finds a
// texel by counting the marks before it, so the last pass must visit texels in bit order, bottom
// row first and left to right.
SparseTexels::SparseTexels(const Texture& texture) : m_width(texture.Width()), m_height(texture.Height()) {
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    // Rounded up to whole words: 65 texels take 2. Texel (5, 1) of a texture 100 wide is number
    // 105, so its mark is bit 41 of word 1.
    m_kept.assign((count + 63) / 64, 0);
    m_before.assign(m_kept.size(), 0);
    const uint8_t* bytes = texture.Bytes();
    size_t kept = 0;
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* row = bytes + static_cast<size_t>(m_height - 1 - y) * static_cast<size_t>(m_width) * 4;
        for (int x = 0; x < m_width; ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * 4;
            if (!(p[0] | p[1] | p[2] | p[3])) continue;
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
            m_kept[i >> 6] |= uint64_t{1} << (i & 63);
            ++kept;
        }
    }
    m_texels.reserve(kept);
    uint32_t before = 0;
    for (size_t w = 0; w < m_kept.size(); ++w) {
        // The total leaves out the word's own marks: words with 3, 5 and 2 kept texels get 0, 3
        // and 8.
        m_before[w] = before;
        before += static_cast<uint32_t>(BitsSet(m_kept[w]));
    }
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* row = bytes + static_cast<size_t>(m_height - 1 - y) * static_cast<size_t>(m_width) * 4;
        for (int x = 0; x < m_width; ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * 4;
            if (p[0] | p[1] | p[2] | p[3]) m_texels.push_back({p[0], p[1], p[2], p[3]});
        }
    }
}

// Without a sprite the mapping stays invalid, and Texel then answers (-1, -1) for every point.
TexelMapping TexelMapping::Of(const SpriteRenderer& renderer) {
    TexelMapping mapping;
    const Sprite* sprite = renderer.GetSprite().get();
    if (!sprite) return mapping;
    const GameObject& object = renderer.Object();
    // An affine map is fixed by where it sends the origin and the two unit points; subtracting the
    // origin leaves the pure axis directions.
    const Vec2 o = object.InverseTransformPoint({0, 0});
    Vec2 ax = object.InverseTransformPoint({1, 0}) - o;
    Vec2 ay = object.InverseTransformPoint({0, 1}) - o;
    Vec2 lo = o;
    // A mirrored picture is drawn mirrored about its pivot: read it the same way.
    if (renderer.FlipX()) lo.x = -lo.x, ax.x = -ax.x, ay.x = -ay.x;
    if (renderer.FlipY()) lo.y = -lo.y, ax.y = -ax.y, ay.y = -ay.y;
    const float ppu = sprite->PixelsPerUnit();
    const Rect rect = sprite->PixelRect();
    const Vec2 pivot{sprite->Pivot().x * rect.width, sprite->Pivot().y * rect.height};
    // Local units become pixels counted from the pivot, then from the texture's corner. With 16
    // pixels per unit, a 16 wide rectangle at x 32 and a pivot of 0.5, an unscaled, unrotated
    // object at the world origin maps world x 0 to 32 + 8 = 40, and 0.25 to 44.
    mapping.origin = lo * ppu + Vec2{rect.x, rect.y} + pivot;
    mapping.axisX = ax * ppu;
    mapping.axisY = ay * ppu;
    mapping.rect = rect;
    mapping.valid = true;
    return mapping;
}

MeshColor::MeshColor(const GameObject& object, const MeshRenderer* renderer) : m_object(object) {
    const Material* material = renderer ? renderer->SharedMaterial().get() : nullptr;
    const Texture* texture = material ? material->mainTexture.get() : nullptr;
    if (material) m_tint = material->color;
    const auto* filter = object.GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->GetMesh().get() : nullptr;
    // Leaves the map unset, so At gives the plain tint; the same happens when no triangle below is
    // usable.
    if (!texture || !mesh || mesh->Uv().size() != mesh->Vertices2D().size()) return;
    const auto& v = mesh->Vertices2D();
    const auto& uv = mesh->Uv();
    const auto& t = mesh->Triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
        const Vec2 e1 = v[t[i + 1]] - v[t[i]], e2 = v[t[i + 2]] - v[t[i]];
        const float det = Cross(e1, e2);
        // A triangle without area cannot be inverted, so the next one is tried.
        if (std::abs(det) < 1e-9f) continue;
        const Vec2 f1 = uv[t[i + 1]] - uv[t[i]], f2 = uv[t[i + 2]] - uv[t[i]];
        // uv(p) = uv0 + f1 * a + f2 * b, where p - v0 = e1 * a + e2 * b.
        m_uvX = (f1 * e2.y - f2 * e1.y) / det;
        // With e1 = (2, 0), e2 = (0, 2), f1 = (1, 0) and f2 = (0, 1), det is 4, m_uvX is (0.5, 0)
        // and m_uvY is (0, 0.5): two local units span one repeat.
        m_uvY = (f2 * e1.x - f1 * e2.x) / det;
        m_uvOrigin = uv[t[i]] - m_uvX * v[t[i]].x - m_uvY * v[t[i]].y;
        m_texels = &texture->Sparse();
        m_mapped = true;
        return;
    }
}

Color MeshColor::At(Vec2 world) const {
    if (!m_mapped) return m_tint;
    const Vec2 local = m_object.InverseTransformPoint(world);
    const Vec2 uv = m_uvOrigin + m_uvX * local.x + m_uvY * local.y;
    // Keeps the fraction so the texture repeats below zero too: 1.25 gives 0.25 and -0.25 gives
    // 0.75. A tiny negative value can round to exactly 1, which the clamps below bring back to the
    // last texel.
    const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(m_texels->Width())), 0,
                             m_texels->Width() - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(m_texels->Height())), 0,
                             m_texels->Height() - 1);
    return Multiply(m_texels->At(x, y).ToColor(), m_tint);
}

}  // namespace skew
