#include "platform/render/MeshRenderer.h"

#include "platform/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace skew {

const TiledGeometry* MeshRenderer::CutFor(const std::shared_ptr<Mesh>& mesh) {
    if (mesh != m_cutMesh || mesh->Version() != m_cutVersion) {
        m_cutMesh = mesh;
        m_cutVersion = mesh->Version();
        m_cut.Cut(mesh->Vertices2D(), mesh->Uv(), mesh->Colors(), mesh->Triangles());
    }
    return &m_cut;
}

const MeshFilter* MeshRenderer::Filter() const {
    if (StructureChangedSince(m_filterSeen)) m_filter = GetComponent<MeshFilter>();
    return m_filter;
}

void MeshRenderer::Draw(DrawList& list) {
    const MeshFilter* filter = Filter();
    const std::shared_ptr<Mesh>& mesh = filter ? filter->GetMesh() : nullptr;
    if (!mesh || mesh->Triangles().empty() || !mesh->IsDrawable()) return;

    const Material* material = SharedMaterial().get();
    const Color tint = material ? material->color : Color{};
    const Texture* texture = material ? material->mainTexture.get() : nullptr;
    const bool textured = texture && !mesh->Uv().empty();
    const TiledGeometry* cut = textured && TiledGeometry::NeedsCut(mesh->Uv()) ? CutFor(mesh) : nullptr;

    std::span<const Vec2> positions = cut ? std::span<const Vec2>(cut->positions) : mesh->Vertices2D();
    std::span<const Vec2> uvs = cut ? std::span<const Vec2>(cut->uvs) : std::span<const Vec2>(mesh->Uv());
    std::span<const Color> colors =
        cut ? std::span<const Color>(cut->colors) : std::span<const Color>(mesh->Colors());
    std::span<const uint32_t> triangles =
        cut ? std::span<const uint32_t>(cut->indices) : std::span<const uint32_t>(mesh->Triangles());

    const AffineMap toScreen = ScreenMapping();
    m_screen.clear();
    for (Vec2 p : positions) m_screen.push_back(toScreen(p));
    m_colors.clear();
    if (colors.empty()) m_colors.push_back(tint);
    for (const Color& c : colors)
        m_colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    list.AddTriangles(textured ? texture : nullptr, Key(), m_screen, textured ? uvs : std::span<const Vec2>(),
                      m_colors, triangles, FlashAmount());
}

Rect MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = Filter();
    if (!filter || !filter->GetMesh()) return WorldBoundsOf({});
    const Rect b = filter->GetMesh()->Bounds();
    const Vec2 corners[4] = {
        {b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}};
    return WorldBoundsOf(corners);
}

void MeshRenderer::ApplyTemplateFields(const TemplateFields& fields) { ApplyRendererFields(fields); }

}  // namespace skew
