#include "blocks/Block.h"

#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {

void Block::AddDamage(float amount) {
    m_damage += amount;
    if (m_hitPoints <= m_damage) Vanish(true, true, false);
}

void Block::Blink(bool on) { m_blink = on; }
void Block::StartToBurn() {}
void Block::SetSpriteSortingOrder(int) {}
void Block::Vanish(bool, bool, bool) {}
void Block::ApplyTemplateFields(const TemplateFields&) {}
void Block::OnCreate() {}
void Block::OnStart() {}
void Block::OnUpdate() {}
void Block::UpdateRestTime() {}
void Block::UpdateBlink() {}

}  // namespace skew
