// Placeholder definitions until the block components land.
#include "blocks/BlockBG.h"
#include "blocks/BlockCart.h"
#include "blocks/BlockGlass.h"
#include "blocks/BlockGravityBox.h"
#include "blocks/BlockMotorHinge.h"
#include "blocks/BlockMotoredCircle.h"
#include "blocks/BlockWood.h"
#include "blocks/DropShadow.h"
#include "blocks/HingeGear.h"
#include "blocks/SpecialItem.h"
#include "blocks/Twinkler.h"
#include "platform/GameObject.h"

namespace skew {
// Sets just the flag that IsBurning reports and StopBurning clears; the times are left as they
// are, so calling it on a burning block changes nothing.
void BlockWood::StartToBurn() { m_isBurning = true; }
void BlockWood::PreBurn(float) {}
void BlockWood::PreResettingScale() {}
void BlockWood::PostResettingScale() {}
void BlockWood::ApplyTemplateFields(const TemplateFields&) {}
void BlockWood::OnCreate() {}
void BlockGlass::ApplyTemplateFields(const TemplateFields&) {}
void BlockGravityBox::ApplyTemplateFields(const TemplateFields&) {}
void BlockGravityBox::OnCreate() {}
void BlockCart::Configure(double, double, int) {}
// Flips the state and returns the new one, not the old: a cart that was off returns true. The
// other two Toggle methods work the same way.
bool BlockCart::Toggle() { return m_isOn = !m_isOn; }
void BlockCart::ApplyTemplateFields(const TemplateFields&) {}
void BlockCart::OnStart() {}
bool BlockMotorHinge::Toggle() { return m_isOn = !m_isOn; }
void BlockMotorHinge::ApplyTemplateFields(const TemplateFields&) {}
bool BlockMotoredCircle::Toggle() { return m_isOn = !m_isOn; }
void BlockMotoredCircle::ApplyTemplateFields(const TemplateFields&) {}
void HingeGear::OnLateUpdate() {}
void SpecialItem::ApplyTemplateFields(const TemplateFields&) {}
void BlockBG::ApplyTemplateFields(const TemplateFields&) {}
void DropShadow::SetParent(GameObject* parent) {
    m_parent = parent;
    // Stays true after the followed object is gone and m_parent has become null, so a shadow that
    // lost its block can be told from one that was never given any.
    m_hasParent = true;
}
void Twinkler::ApplyTemplateFields(const TemplateFields&) {}
void Twinkler::OnCreate() {}
}  // namespace skew
