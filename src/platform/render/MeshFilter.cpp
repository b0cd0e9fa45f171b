/*
 * Takes the mesh from a template, keeping the current one when none is given.
 */
#include "platform/render/MeshFilter.h"

#include "platform/Template.h"
#include "platform/render/Mesh.h"

namespace skew {

void MeshFilter::ApplyTemplateFields(const TemplateFields& fields) {
    if (auto mesh = fields.GetAsset<Mesh>("mesh")) m_mesh = std::move(mesh);
}

}  // namespace skew
