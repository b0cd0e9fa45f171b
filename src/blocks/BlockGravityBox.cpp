/*
 * Pushes dynamic bodies that touch the box's trigger along the box's x axis and shows that push as
 * streaming particles. Both take their strength from the force in the b2Body record and their
 * direction from the object's rotation, so streaks and push agree. The corner names must come from
 * the template before OnCreate resolves them; OnStart then finds the record and the particle
 * system. Trigger callbacks drive the pushes, physics steps the particles.
 */
#include "blocks/BlockGravityBox.h"

#include <algorithm>
#include <cmath>

#include "blocks/SceneLookup.h"
#include "blocks/Twinkler.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"

namespace skew {

namespace {
constexpr float kImpulsePerForce = 0.325f;
constexpr float kShortestLife = 0.02f;  // seconds: a streak born at the far edge still shows
}  // namespace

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

Vec2 BlockGravityBox::Direction() const {
    const double r = static_cast<double>(Object().Rotation()) * 3.14159265358979323846 / 180;
    return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}

float BlockGravityBox::Force() const { return m_body ? static_cast<float>(m_body->force) : 0.0f; }

void BlockGravityBox::PushBody(Collider& collider) {
    auto* body = collider.Object().GetComponent<RigidBody>();
    if (!body || body->GetBodyType() != BodyType::Dynamic) return;  // only dynamic bodies take impulses
    // The impulse is not scaled by mass, so light bodies gain more speed: force 2 gives 0.65,
    // which adds 0.65 to the speed of mass 1 but 0.325 to that of mass 2.
    body->AddImpulse(Direction() * (Force() * kImpulsePerForce));
}

void BlockGravityBox::EmitParticle() {
    if (m_cornerPoints.size() < 4) return;
    // LifeInside dereferences every corner without a test of its own and relies on this one.
    for (const Ref<GameObject>& corner : m_cornerPoints)
        if (!corner) return;
    const bool firstHalf = Random::Value() < 0.5f;
    // Triangles 0-1-2 and 1-2-3 share the side 1-2, so they fill the box only if that side is its
    // diagonal.
    const size_t from = firstHalf ? 0 : 1;
    const Vec3 at = Twinkler::GetTwinklePositionInsideATriangle(
        m_cornerPoints[from]->Position(), m_cornerPoints[from + 1]->Position(), m_cornerPoints[from + 2]->Position());
    ParticleSystem* particles = m_particleSystem.Get();
    if (!particles) return;
    m_emitParams.position = at.XY();
    m_emitParams.velocity = Direction() * Force();
    m_emitParams.lifetime = LifeInside(at.XY(), m_emitParams.velocity, particles->settings.startLifetime.max);
    particles->Emit(m_emitParams);
}

// A streak dies where it would leave the box: the time to the farthest corner along its path,
// if that comes before the end of its usual life.
std::optional<float> BlockGravityBox::LifeInside(Vec2 from, Vec2 velocity, float usualLife) const {
    const float speed = velocity.Length();
    if (!(speed > 0)) return std::nullopt;
    float reach = 0;
    // The largest projection of a corner on the flight direction counts: 3 units ahead at speed 6
    // gives 0.5 s, returned only if the usual life is longer.
    for (const Ref<GameObject>& corner : m_cornerPoints)
        reach = std::max(reach, Dot(corner->Position().XY() - from, velocity / speed));
    const float life = reach / speed;
    if (!(life < usualLife)) return std::nullopt;
    return std::max(life, kShortestLife);
}

void BlockGravityBox::OnPhysicsStep() { EmitParticle(); }

void BlockGravityBox::OnTriggerEnter(Collider& other) { PushBody(other); }

void BlockGravityBox::OnTriggerStay(Collider& other) { PushBody(other); }

}  // namespace skew
