#pragma once
#include <memory>

#include "platform/Component.h"

namespace skew {

class Mesh;

// Holds the mesh its object's MeshRenderer draws; several filters may share one mesh.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    void ApplyTemplateFields(const TemplateFields& fields) override;  // mesh (Mesh)

private:
    std::shared_ptr<Mesh> m_mesh;
};

}  // namespace skew
