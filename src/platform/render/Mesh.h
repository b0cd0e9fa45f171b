#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Template.h"

namespace skew {

// Triangles in an object's local space. Texture coordinates past 0..1 repeat the texture.
// Arrays other than the positions are optional: empty, or one entry per position.
class Mesh : public Asset {
public:
    static std::shared_ptr<Mesh> Create();

    const std::vector<Vec3>& Vertices() const { return m_vertices; }
    const std::vector<Vec2>& Vertices2D() const { return m_flat; }          // without depth, as drawn
    const std::vector<uint32_t>& Triangles() const { return m_triangles; }  // index triples
    const std::vector<Vec2>& Uv() const { return m_uv; }
    const std::vector<Vec3>& Normals() const { return m_normals; }
    const std::vector<Color>& Colors() const { return m_colors; }
    void SetVertices(std::vector<Vec3> vertices);
    void SetTriangles(std::vector<uint32_t> triangles);
    void SetUv(std::vector<Vec2> uv);
    void SetNormals(std::vector<Vec3> normals);
    void SetColors(std::vector<Color> colors);
    void Clear();

    // Smooth normals: each vertex gets the normalised sum of its triangles' normals.
    void RecalculateNormals();
    Rect Bounds() const;  // of the positions, in local space
    // Whether the arrays fit together; what does not is logged once per change.
    bool IsDrawable() const;
    uint64_t Version() const { return m_version; }

private:
    void Changed() { ++m_version; }

    std::vector<Vec3> m_vertices;
    std::vector<Vec2> m_flat;
    std::vector<uint32_t> m_triangles;
    std::vector<Vec2> m_uv;
    std::vector<Vec3> m_normals;
    std::vector<Color> m_colors;
    uint64_t m_version = 0;
    mutable uint64_t m_checkedVersion = ~uint64_t{0};
    mutable bool m_drawable = true;
};

}  // namespace skew
