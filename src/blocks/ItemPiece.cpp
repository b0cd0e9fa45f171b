#include "blocks/ItemPiece.h"

#include "platform/Template.h"

namespace skew {

void SpecialItem::ApplyTemplateFields(const TemplateFields& fields) {
    m_isHammer = fields.Get("isHammer", m_isHammer);
    m_isEraseBomb = fields.Get("isEraseBomb", m_isEraseBomb);
    m_isGravityChangePiece = fields.Get("isGravityChangePiece", m_isGravityChangePiece);
    m_isFlamePiece = fields.Get("isFlamePiece", m_isFlamePiece);
}

}  // namespace skew
