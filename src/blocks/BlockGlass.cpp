#include "blocks/BlockGlass.h"

#include "platform/Template.h"
#include "platform/render/Sprite.h"

namespace skew {

void BlockGlass::ApplyTemplateFields(const TemplateFields& fields) {
    m_spritePhase1 = fields.GetAsset<Sprite>("spritePhase1");
    m_spritePhase2 = fields.GetAsset<Sprite>("spritePhase2");
}

}  // namespace skew
