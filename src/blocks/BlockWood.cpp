/*
 * Spreads fire between touching blocks. Contact callbacks keep lists of the wood and ice this
 * block touches, and while it burns each physics step adds to its burn time, emits a flame and
 * heats the listed wood, which catches fire in turn. Past set burn times the touching ice
 * vanishes, then the block itself. The corner points place the flames; their names must be read
 * from the template before OnCreate resolves them.
 */
#include "blocks/BlockWood.h"

#include <algorithm>
#include <cmath>

#include "blocks/Block.h"
#include "blocks/SceneLookup.h"
#include "blocks/Twinkler.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace skew {

namespace {
constexpr float kIgnitionHeat = 1.1f;  // seconds of heat from burning neighbours
constexpr float kMeltingTime = 1;      // seconds of burning before touching ice melts
// About 3.33 s, well above the ignition heat, so a neighbour in steady contact catches fire before
// this block is gone.
constexpr float kBurnAwayTime = 10.0f / 3;
constexpr float kFlameSpeedMin = 0.5f;
constexpr float kFlameSpeedMax = 1;

// The Block of whatever the contact reached: on the other body's object, or on the collider's
// own object for a body-less collider.
Block* BlockOf(const Contact& contact) {
    if (contact.otherBody)
        if (auto* block = contact.otherBody->Object().GetComponent<Block>()) return block;
    return contact.otherObject ? contact.otherObject->GetComponent<Block>() : nullptr;
}

// Dead entries go first; a block that begins a second contact stays listed once and so is heated
// only once a step.
void AddOnce(std::vector<Ref<Block>>& list, Block& block) {
    std::erase_if(list, [](const Ref<Block>& entry) { return !entry; });
    if (std::find(list.begin(), list.end(), Ref<Block>(&block)) == list.end()) list.emplace_back(&block);
}
}  // namespace

// A block already on fire keeps its burn time: only the material is given again.
void BlockWood::StartToBurn() {
    // Set before the mesh is looked up, so a block without a mesh or burning material burns all
    // the same.
    m_isBurning = true;
    if (auto* mesh = GetComponent<MeshRenderer>(); mesh && m_materialBurning)
        mesh->SetSharedMaterial(m_materialBurning);
}

void BlockWood::PreBurn(float seconds) {
    // Heat adds up over all burning neighbours and is not lost when contact ends: one neighbour
    // ignites the block after about 1.1 s, two together after about 0.55 s.
    m_preBurnTime += seconds;
    if (m_preBurnTime > kIgnitionHeat) StartToBurn();
}

void BlockWood::PreResettingScale() {
    // Sized like the corner list, with a zero for a missing corner, so that PostResettingScale can
    // pair positions and corners by index.
    m_cornerPointPositions.assign(m_cornerPoints.size(), Vec3{});
    for (size_t i = 0; i < m_cornerPoints.size(); ++i)
        if (m_cornerPoints[i]) m_cornerPointPositions[i] = m_cornerPoints[i]->Position();
}

void BlockWood::PostResettingScale() {
    const size_t saved = std::min(m_cornerPoints.size(), m_cornerPointPositions.size());
    for (size_t i = 0; i < saved; ++i)
        if (m_cornerPoints[i]) m_cornerPoints[i]->SetPosition(m_cornerPointPositions[i]);
}

void BlockWood::EmitFireParticle() {
    // Without the particle system only the flames are missing; OnPhysicsStep still counts burn
    // time and heats neighbours.
    if (!m_particlesBurning) return;
    const Vec3 centre = Object().Position();
    Vec3 at = centre;
    // A single corner point marks the rim of a ball. With none, two or three points the flame
    // stays at the centre.
    if (m_cornerPoints.size() == 1) {
        // Uniform in radius, so the flames crowd towards the middle of the ball.
        const float radius = m_cornerPoints[0] ? (m_cornerPoints[0]->Position() - centre).XY().Length() : 0;
        const float r = radius * Random::Value();
        const float phi = Random::Range(0.0f, 2 * kPi);
        at = centre + Vec3{r * std::cos(phi), r * std::sin(phi), 0};
    } else if (m_cornerPoints.size() >= 4) {
        // A missing corner is replaced by the block's centre, which shrinks the triangle instead
        // of stopping the flames.
        auto corner = [this](size_t i) {
            return m_cornerPoints[i] ? m_cornerPoints[i]->Position() : Object().Position();
        };
        at = Random::Value() < 0.5f
                 ? Twinkler::GetTwinklePositionInsideATriangle(corner(0), corner(1), corner(2))
                 : Twinkler::GetTwinklePositionInsideATriangle(corner(1), corner(2), corner(3));
    }
    m_emitParams.position = at.XY();
    m_emitParams.velocity = {0, Random::Range(kFlameSpeedMin, kFlameSpeedMax)};
    m_particlesBurning->Emit(m_emitParams);
}

void BlockWood::OnPhysicsStep() {
    if (!m_isBurning) return;
    const float dt = Time::FixedDeltaTime();
    m_burnTime += dt;
    EmitFireParticle();
    // Copies: heating and melting can end contacts and so change the lists.
    const std::vector<Ref<Block>> wood = m_touchingWood;
    for (const Ref<Block>& block : wood)
        if (block)
            if (auto* neighbour = block->GetComponent<BlockWood>()) neighbour->PreBurn(dt);
    // Ice touched later than this vanishes on the next step. Vanish returns at once for a block
    // already vanishing, so a repeated call gives no second points.
    if (m_burnTime > kMeltingTime) {
        const std::vector<Ref<Block>> ice = m_touchingIce;
        for (const Ref<Block>& block : ice)
            if (block) block->Vanish(true, true, true);
    }
    // Comes last because Vanish detaches this block and has it destroyed; neighbours and ice have
    // had their share of the step by then.
    if (m_burnTime > kBurnAwayTime)
        if (auto* block = GetComponent<Block>()) block->Vanish(true, true, true);
}

// Contacts are recorded even while the block is not burning, so that the lists already hold its
// neighbours when it catches fire.
void BlockWood::OnContactBegin(const Contact& contact) {
    Block* other = BlockOf(contact);
    if (!other) return;
    if (other->IsIce()) {
        AddOnce(m_touchingIce, *other);
    } else if (other->IsWood()) {
        AddOnce(m_touchingWood, *other);
    }
}

void BlockWood::OnContactEnd(const Contact& contact) {
    const Block* other = BlockOf(contact);
    // If the contact leads to no Block, other is null and only dead entries are removed.
    auto gone = [other](const Ref<Block>& entry) { return !entry || entry.Get() == other; };
    std::erase_if(m_touchingWood, gone);
    std::erase_if(m_touchingIce, gone);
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
