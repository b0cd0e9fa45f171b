#include "blocks/BlockGlass.h"

#include <cmath>

#include "blocks/Block.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {

namespace {
constexpr float kBeginWeight = 5;
constexpr float kStayWeight = 1;
constexpr float kDamageScale = 0.01f;
}  // namespace

void BlockGlass::AddContactDamage(const Contact& contact, float weight) {
    const RigidBody* other = contact.otherBody;
    LookUp();
    const RigidBody* own = m_body;
    Block* block = m_block;
    if (!other || !own || !block) return;
    const float s = (other->Velocity() - own->Velocity()).Length();
    const float damage =
        (other->Mass() * (AngularSpeedFactor * std::abs(other->AngularVelocity()) + RelativeSpeedFactor * s) +
         own->Mass() * (AngularSpeedFactor * std::abs(own->AngularVelocity()) + RelativeSpeedFactor * s)) *
        kDamageScale * weight;
    block->AddDamage(damage);
    UpdateGlassPhase();
}

// A first damage beyond two thirds shows the second picture at once; the next step takes the
// phase on to 2 and cracks again.
// Every contact of a moving glass block comes here, a stay every step: its own components
// are looked up again only when the scene's structure has changed.
void BlockGlass::LookUp() {
    if (!StructureChangedSince(m_seen)) return;
    m_body = GetComponent<RigidBody>();
    m_block = GetComponent<Block>();
}

void BlockGlass::UpdateGlassPhase() {
    LookUp();
    Block* block = m_block;
    if (!block) return;
    const float third = block->GetHitPoints() / 3;
    const float damage = block->GetDamage();
    std::shared_ptr<Sprite> picture;
    if (damage >= 2 * third) {
        if (m_glassPhase > 1) return;
        picture = m_spritePhase2;
    } else if (damage >= third) {
        if (m_glassPhase != 0) return;
        picture = m_spritePhase1;
    } else {
        return;
    }
    ++m_glassPhase;
    if (GameObject* sprite = Object().FindChild("New Sprite"))
        if (auto* renderer = sprite->GetComponent<SpriteRenderer>(); renderer && picture)
            renderer->SetSprite(picture);
    block->CrackGlass();
}

void BlockGlass::ApplyTemplateFields(const TemplateFields& fields) {
    m_spritePhase1 = fields.GetAsset<Sprite>("spritePhase1");
    m_spritePhase2 = fields.GetAsset<Sprite>("spritePhase2");
}

void BlockGlass::OnContactBegin(const Contact& contact) { AddContactDamage(contact, kBeginWeight); }
void BlockGlass::OnContactStay(const Contact& contact) { AddContactDamage(contact, kStayWeight); }

}  // namespace skew
