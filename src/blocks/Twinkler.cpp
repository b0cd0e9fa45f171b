#include "blocks/Twinkler.h"

#include "blocks/SceneLookup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"

namespace skew {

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
        Log("Twinkler: UNKNOWN shape " + shape);
    }
}

void Twinkler::OnCreate() { m_vertices = FindDescendants(Object(), m_vertexNames, "Twinkler"); }

void Twinkler::OnStart() { m_particleSystem = FindParticleSystem(GetScene(), "Particle System - Twinkles"); }

}  // namespace skew
