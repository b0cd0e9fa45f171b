#include "blocks/BlockGravityBox.h"

#include "blocks/SceneLookup.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace skew {

void BlockGravityBox::ApplyTemplateFields(const TemplateFields& fields) {
    m_cornerPointNames = fields.Get<std::string>("cornerPoints", "");
}

void BlockGravityBox::OnCreate() {
    m_cornerPoints = FindDescendants(Object(), m_cornerPointNames, "BlockGravityBox");
}

void BlockGravityBox::OnStart() {
    m_particleSystem = FindParticleSystem(GetScene(), "Particle System - Gravity Box Particles");
    m_body = GetComponent<b2Body>();
}

}  // namespace skew
