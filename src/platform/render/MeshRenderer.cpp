/*
 * Turns a mesh into screen triangles for the frame's draw list and reuses them while their inputs
 * stay the same. Draw gathers those inputs into a Made, compares it with the last one, and either
 * appends the kept list or rebuilds it first. A mesh edited in place keeps its pointer, so its
 * version is compared as well, both here and for the cut geometry.
 */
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
    // The nullptr branch makes this a temporary copy, whose life the reference extends, so the
    // mesh is held until Draw returns.
    const std::shared_ptr<Mesh>& mesh = filter ? filter->GetMesh() : nullptr;
    if (!mesh || mesh->Triangles().empty() || !mesh->IsDrawable()) return;

    const Material* material = SharedMaterial().get();
    const Color tint = material ? material->color : Color{};
    const Texture* texture = material ? material->mainTexture.get() : nullptr;
    const bool textured = texture && !mesh->Uv().empty();
    Made made{ScreenMapping(), mesh, mesh->Version(), textured ? texture : nullptr, tint, FlashAmount(),
              Key(), list.Height()};
    if (made == m_made) {
        list.Append(m_madeList);
        return;
    }
    // From here on the inputs are read from m_made, since made has been moved from.
    m_made = std::move(made);
    m_madeList.Begin(list.Width(), list.Height());

    // Untextured meshes show no repeats and skip the cut. The spans below then view the mesh's own
    // arrays, otherwise those of m_cut, without copying either.
    const TiledGeometry* cut = textured && TiledGeometry::NeedsCut(mesh->Uv()) ? CutFor(mesh) : nullptr;
    std::span<const Vec2> positions = cut ? std::span<const Vec2>(cut->positions) : mesh->Vertices2D();
    std::span<const Vec2> uvs = cut ? std::span<const Vec2>(cut->uvs) : std::span<const Vec2>(mesh->Uv());
    std::span<const Color> colors =
        cut ? std::span<const Color>(cut->colors) : std::span<const Color>(mesh->Colors());
    std::span<const uint32_t> triangles =
        cut ? std::span<const uint32_t>(cut->indices) : std::span<const uint32_t>(mesh->Triangles());

    m_screen.clear();
    for (Vec2 p : positions) m_screen.push_back(m_made.toScreen(p));
    m_colors.clear();
    // Without mesh colours the list gets one entry, the tint, instead of one per vertex.
    if (colors.empty()) m_colors.push_back(tint);
    for (const Color& c : colors)
        m_colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    m_madeList.AddTriangles(m_made.texture, m_made.key, m_screen, textured ? uvs : std::span<const Vec2>(), m_colors,
                            triangles, m_made.flash);
    list.Append(m_madeList);
}

// Floats are compared exactly, so even the smallest movement or tint change causes a rebuild.
bool MeshRenderer::Made::operator==(const Made& other) const {
    const auto same = [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; };
    return same(toScreen.origin, other.toScreen.origin) && same(toScreen.axisX, other.toScreen.axisX) &&
           same(toScreen.axisY, other.toScreen.axisY) && mesh == other.mesh && meshVersion == other.meshVersion &&
           texture == other.texture && tint.r == other.tint.r && tint.g == other.tint.g && tint.b == other.tint.b &&
           tint.a == other.tint.a && flash == other.flash && key == other.key && height == other.height;
}

Rect MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = Filter();
    if (!filter || !filter->GetMesh()) return WorldBoundsOf({});
    const Rect b = filter->GetMesh()->Bounds();
    // All four corners are needed, as under rotation any of them can become the outermost.
    const Vec2 corners[4] = {
        {b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}};
    return WorldBoundsOf(corners);
}

void MeshRenderer::ApplyTemplateFields(const TemplateFields& fields) { ApplyRendererFields(fields); }

}  // namespace skew
