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

TexelMapping TexelMapping::Of(const SpriteRenderer& renderer) {
    TexelMapping mapping;
    const Sprite* sprite = renderer.GetSprite().get();
    if (!sprite) return mapping;
    const GameObject& object = renderer.Object();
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
    mapping.origin = lo * ppu + Vec2{rect.x, rect.y} + pivot;
    mapping.axisX = ax * ppu;
    mapping.axisY = ay * ppu;
    mapping.rect = rect;
    mapping.valid = true;
    return mapping;
}

MeshColor::MeshColor(const GameObject& object, const MeshRenderer* renderer) : m_object(object) {
    const Material* material = renderer ? renderer->SharedMaterial().get() : nullptr;
    if (material) {
        m_tint = material->color;
        m_texture = material->mainTexture.get();
    }
    const auto* filter = object.GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->GetMesh().get() : nullptr;
    if (!m_texture || !mesh || mesh->Uv().size() != mesh->Vertices2D().size()) return;
    const auto& v = mesh->Vertices2D();
    const auto& uv = mesh->Uv();
    const auto& t = mesh->Triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
        const Vec2 e1 = v[t[i + 1]] - v[t[i]], e2 = v[t[i + 2]] - v[t[i]];
        const float det = Cross(e1, e2);
        if (std::abs(det) < 1e-9f) continue;
        const Vec2 f1 = uv[t[i + 1]] - uv[t[i]], f2 = uv[t[i + 2]] - uv[t[i]];
        // uv(p) = uv0 + f1 * a + f2 * b, where p - v0 = e1 * a + e2 * b.
        m_uvX = (f1 * e2.y - f2 * e1.y) / det;
        m_uvY = (f2 * e1.x - f1 * e2.x) / det;
        m_uvOrigin = uv[t[i]] - m_uvX * v[t[i]].x - m_uvY * v[t[i]].y;
        m_mapped = true;
        return;
    }
}

Color MeshColor::At(Vec2 world) const {
    if (!m_mapped) return m_tint;
    const Vec2 local = m_object.InverseTransformPoint(world);
    const Vec2 uv = m_uvOrigin + m_uvX * local.x + m_uvY * local.y;
    const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(m_texture->Width())), 0,
                             m_texture->Width() - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(m_texture->Height())), 0,
                             m_texture->Height() - 1);
    return Multiply(m_texture->GetPixelBytes(x, y).ToColor(), m_tint);
}

}  // namespace skew
