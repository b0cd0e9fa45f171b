#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/ParticleSettings.h"

namespace skew {

class Collider;
class GameObject;
class ParticleSystem;
class b2Body;

// An area that pushes every body inside it along the box's own x axis.
// Template fields: cornerPoints (string: four descendant names separated by ';').
class BlockGravityBox : public Component {
public:
    std::vector<Ref<GameObject>> m_cornerPoints;
    Ref<ParticleSystem> m_particleSystem;
    Ref<b2Body> m_body;
    ParticleEmitParams m_emitParams;

    // The box's own x axis: the direction of its push and of its particles.
    Vec2 Direction() const;
    float Force() const;  // of the box's record; 0 without one
    // One impulse along the box's direction, as strong as its force, on the collider's body.
    void PushBody(Collider& collider);
    // One particle somewhere in the box, streaming along its direction at the speed of its force.
    void EmitParticle();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    std::optional<float> LifeInside(Vec2 from, Vec2 velocity, float usualLife) const;

    std::string m_cornerPointNames;
};

}  // namespace skew
