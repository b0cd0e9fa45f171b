/*
 * Emits sparkles at random points of a shape, with one attempt per physics step. The template
 * fields must be applied before OnCreate, which resolves the stored vertex names, and OnStart
 * looks up the shared particle system. A missing corner or particle system makes an attempt end
 * without a particle.
 */
#include "blocks/Twinkler.h"

#include <cmath>

#include "blocks/SceneLookup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/ParticleSystem.h"

namespace skew {

namespace {
constexpr float kSkipAbove = 0.99f;    // a random draw above this emits nothing
constexpr float kCircleRadius = 0.35f;
constexpr float kDepth = -5;           // twinkles lie in front of the block
}  // namespace

Vec3 Twinkler::GetTwinklePositionInsideATriangle(Vec3 a, Vec3 b, Vec3 c) {
    float u1 = Random::Value();
    float u2 = Random::Value();
    // The far half of the parallelogram spanned by ab and ac folds back onto the triangle.
    if (u1 + u2 > 1) {
        // Draws of 0.8 and 0.6 sum to 1.4 and become 0.2 and 0.4, which lie inside the triangle.
        u1 = 1 - u1;
        u2 = 1 - u2;
    }
    return a + (b - a) * u1 + (c - a) * u2 + Vec3{0, 0, kDepth};
}

void Twinkler::EmitParticle() {
    if (Random::Value() > kSkipAbove) return;
    Vec3 at;
    auto corner = [this](size_t i) { return m_vertices[i]->Position(); };
    // Names that were not found are left out of m_vertices and a corner can be destroyed later, so
    // both the count and each reference are checked before corner() uses them.
    auto liveCorners = [this](size_t count) {
        if (m_vertices.size() < count) return false;
        for (size_t i = 0; i < count; ++i)
            if (!m_vertices[i]) return false;
        return true;
    };
    switch (m_shape) {
        case TwinkleShape::Circle: {
            // The radius itself is drawn evenly, so points gather towards the centre: half of them
            // fall within 0.175, a quarter of the area.
            const float r = Random::Range(0.0f, kCircleRadius);
            const float phi = Random::Range(0.0f, 2 * kPi);
            at = Object().Position() + Vec3{r * std::cos(phi), r * std::sin(phi), kDepth};
            break;
        }
        case TwinkleShape::Triangle:
            if (!liveCorners(3)) return;
            at = GetTwinklePositionInsideATriangle(corner(0), corner(1), corner(2));
            break;
        case TwinkleShape::Long:
            if (!liveCorners(4)) return;
            // The two triangles share the edge between corners 1 and 2, so the order of the vertex
            // names matters. Each is picked half the time, whatever its size.
            at = Random::Value() < 0.5f ? GetTwinklePositionInsideATriangle(corner(0), corner(1), corner(2))
                                        : GetTwinklePositionInsideATriangle(corner(1), corner(2), corner(3));
            break;
        default: return;
    }
    ParticleSystem* particles = m_particleSystem.Get();
    if (!particles) return;
    m_emitParams.position = at.XY();
    particles->Emit(m_emitParams);
}

void Twinkler::ApplyTemplateFields(const TemplateFields& fields) {
    m_vertexNames = fields.Get<std::string>("vertices", "");
    const std::string shape = fields.Get<std::string>("shape", "Circle");
    if (shape == "Circle") {
        m_shape = TwinkleShape::Circle;
    } else if (shape == "Triangle") {
        m_shape = TwinkleShape::Triangle;
    } else if (shape == "Long") {
        m_shape = TwinkleShape::Long;
    } else {
        // m_shape keeps the value it had, which is Circle unless it was changed before.
        Log("Twinkler: UNKNOWN shape " + shape);
    }
}

void Twinkler::OnCreate() { m_vertices = FindDescendants(Object(), m_vertexNames, "Twinkler"); }

void Twinkler::OnStart() { m_particleSystem = FindParticleSystem(GetScene(), "Particle System - Twinkles"); }

void Twinkler::OnPhysicsStep() { EmitParticle(); }

}  // namespace skew
