#include "blocks/BlockWood.h"

#include <algorithm>

#include "blocks/SceneLookup.h"
#include "platform/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace skew {

namespace {
constexpr float kIgnitionHeat = 1.1f;  // seconds of heat from burning neighbours
}  // namespace

// A block already on fire keeps its burn time: only the material is given again.
void BlockWood::StartToBurn() {
    m_isBurning = true;
    if (auto* mesh = GetComponent<MeshRenderer>(); mesh && m_materialBurning)
        mesh->SetSharedMaterial(m_materialBurning);
}

void BlockWood::PreBurn(float seconds) {
    m_preBurnTime += seconds;
    if (m_preBurnTime > kIgnitionHeat) StartToBurn();
}

void BlockWood::PreResettingScale() {
    m_cornerPointPositions.assign(m_cornerPoints.size(), Vec3{});
    for (size_t i = 0; i < m_cornerPoints.size(); ++i)
        if (m_cornerPoints[i]) m_cornerPointPositions[i] = m_cornerPoints[i]->Position();
}

void BlockWood::PostResettingScale() {
    const size_t saved = std::min(m_cornerPoints.size(), m_cornerPointPositions.size());
    for (size_t i = 0; i < saved; ++i)
        if (m_cornerPoints[i]) m_cornerPoints[i]->SetPosition(m_cornerPointPositions[i]);
}

void BlockWood::ApplyTemplateFields(const TemplateFields& fields) {
    m_cornerPointNames = fields.Get<std::string>("cornerPoints", "");
    m_materialBurning = fields.GetAsset<Material>("materialBurning");
}

void BlockWood::OnCreate() { m_cornerPoints = FindDescendants(Object(), m_cornerPointNames, "BlockWood"); }

void BlockWood::OnStart() {
    m_particlesBurning = FindParticleSystem(GetScene(), "Particle System - Burning");
}

}  // namespace skew
