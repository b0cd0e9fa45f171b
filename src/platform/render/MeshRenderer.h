#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/TiledGeometry.h"

namespace skew {

class Mesh;
class MeshFilter;

// Draws the mesh of its object's MeshFilter with the material's texture and tint; mesh
// colours, where given, tint each vertex as well. A mesh without texture coordinates is drawn
// in its colours alone.
class MeshRenderer : public Renderer {
public:
    void Draw(DrawList& list) override;
    Rect WorldBounds() const override;
    void ApplyTemplateFields(const TemplateFields& fields) override;  // the renderer fields

private:
    // A mesh whose texture repeats is cut along the repeats once, not every frame: the cut
    // depends on nothing but the mesh.
    const TiledGeometry* CutFor(const std::shared_ptr<Mesh>& mesh);

    const MeshFilter* Filter() const;

    // The object's MeshFilter, looked for again only after the hierarchy changed.
    mutable uint64_t m_filterSeen = 0;
    mutable const MeshFilter* m_filter = nullptr;
    std::shared_ptr<Mesh> m_cutMesh;
    uint64_t m_cutVersion = 0;
    TiledGeometry m_cut;
    // Kept between frames so drawing does not allocate.
    std::vector<Vec2> m_screen;
    std::vector<Color> m_colors;
    // The last frame's geometry, handed on unchanged while everything it was made from stays
    // the same (most meshes are scenery that never moves).
    struct Made {
        AffineMap toScreen{};
        std::shared_ptr<const Mesh> mesh;  // held, so that no other mesh takes its place
        uint64_t meshVersion = 0;
        const Texture* texture = nullptr;
        Color tint;
        float flash = 0;
        DrawKey key;
        int height = -1;
        bool operator==(const Made&) const;
    };
    Made m_made;
    DrawList m_madeList;
};

}  // namespace skew
