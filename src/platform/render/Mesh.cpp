/*
 * Holds a mesh's vertex arrays and triangle indices, and derives from them normals, flat bounds
 * and whether they fit together. Each setter replaces a whole array and raises the version, so a
 * cached result is known to be stale when its number differs. The setters check nothing: arrays
 * may disagree in length while a mesh is being filled, and IsDrawable judges them when asked.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace skew {

std::shared_ptr<Mesh> Mesh::Create() { return std::make_shared<Mesh>(); }

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    m_vertices = std::move(vertices);
    m_flat.clear();
    for (const Vec3& v : m_vertices) m_flat.push_back(v.XY());
    Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    m_triangles = std::move(triangles);
    Changed();
}

void Mesh::SetUv(std::vector<Vec2> uv) {
    m_uv = std::move(uv);
    Changed();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    m_normals = std::move(normals);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    Changed();
}

void Mesh::Clear() {
    m_vertices.clear();
    m_flat.clear();
    m_triangles.clear();
    m_uv.clear();
    m_normals.clear();
    m_colors.clear();
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(m_vertices.size());
    for (size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
        const uint32_t i0 = m_triangles[t], i1 = m_triangles[t + 1], i2 = m_triangles[t + 2];
        if (std::max({i0, i1, i2}) >= m_vertices.size()) continue;
        const Vec3 a = m_vertices[i1] - m_vertices[i0], b = m_vertices[i2] - m_vertices[i0];
        // The cross product keeps its length, twice the triangle's area, so larger triangles weigh
        // more in the sum. Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1).
        const Vec3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        for (uint32_t i : {i0, i1, i2}) normals[i] = normals[i] + n;
    }
    for (Vec3& n : normals) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A vertex that no triangle uses, or whose normals cancel out, has length 0 and takes a
        // fixed normal instead of dividing by zero.
        n = length > 0 ? n * (1 / length) : Vec3{0, 0, -1};
    }
    SetNormals(std::move(normals));
}

Rect Mesh::Bounds() const {
    if (m_vertices.empty()) return {};
    Vec2 low = m_vertices[0].XY(), high = low;
    for (const Vec3& v : m_vertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Mesh::IsDrawable() const {
    // The checked version starts at the largest value, so a new mesh at version 0 still gets its
    // first check.
    if (m_checkedVersion == m_version) return m_drawable;
    m_checkedVersion = m_version;
    const size_t n = m_vertices.size();
    std::string problem;
    // Only the first mismatch found is reported.
    if (m_triangles.size() % 3)
        problem = std::to_string(m_triangles.size()) + " triangle indices are not triples";
    else if (!m_uv.empty() && m_uv.size() != n)
        problem = std::to_string(m_uv.size()) + " uvs";
    else if (!m_colors.empty() && m_colors.size() != n)
        problem = std::to_string(m_colors.size()) + " colours";
    else if (!m_normals.empty() && m_normals.size() != n)
        problem = std::to_string(m_normals.size()) + " normals";
    else if (std::any_of(m_triangles.begin(), m_triangles.end(), [n](uint32_t i) { return i >= n; }))
        problem = "a triangle index past the end";
    m_drawable = problem.empty();
    if (!m_drawable) Log("Mesh: not drawn, " + problem + " for " + std::to_string(n) + " vertices");
    return m_drawable;
}

}  // namespace skew
