#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/ParticleSettings.h"

namespace skew {

class GameObject;
class ParticleSystem;

enum class TwinkleShape { Circle = 0, Triangle = 1, Long = 2 };

// Makes an object sparkle from the scene's shared twinkle particles.
// Template fields: vertices (string: descendant names separated by ';'), shape ("Circle" |
// "Triangle" | "Long").
class Twinkler : public Component {
public:
    std::vector<Ref<GameObject>> m_vertices;
    Ref<ParticleSystem> m_particleSystem;
    TwinkleShape m_shape = TwinkleShape::Circle;
    ParticleEmitParams m_emitParams;

    // A uniformly random point of the triangle abc, its z reduced by 5.
    static Vec3 GetTwinklePositionInsideATriangle(Vec3 a, Vec3 b, Vec3 c);
    // One particle at a random point of the shape, in about 99 calls of 100.
    void EmitParticle();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    std::string m_vertexNames;
};

}  // namespace skew
