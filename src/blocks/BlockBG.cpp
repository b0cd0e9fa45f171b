#include "blocks/BlockBG.h"

#include "platform/Template.h"
#include "platform/render/Material.h"

namespace skew {

void BlockBG::ApplyTemplateFields(const TemplateFields& fields) {
    m_materialDropShadow = fields.GetAsset<Material>("materialDropShadow");
}

}  // namespace skew
