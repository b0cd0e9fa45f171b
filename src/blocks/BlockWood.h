#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/ParticleSettings.h"

namespace skew {

class Block;
class GameObject;
class Material;
class ParticleSystem;

// A wood block: it can burn, heats the wood it touches and melts the ice it touches.
// Template fields: cornerPoints (string: descendant names separated by ';'), materialBurning
// (Material).
class BlockWood : public Component {
public:
    std::vector<Ref<GameObject>> m_cornerPoints;
    std::vector<Vec3> m_cornerPointPositions;
    std::shared_ptr<Material> m_materialBurning;
    Ref<ParticleSystem> m_particlesBurning;
    std::vector<Ref<Block>> m_touchingWood;
    std::vector<Ref<Block>> m_touchingIce;
    bool m_isBurning = false;
    float m_burnTime = 0;
    float m_preBurnTime = 0;
    ParticleEmitParams m_emitParams;

    void StartToBurn();
    void StopBurning() { m_isBurning = false; }
    bool IsBurning() const { return m_isBurning; }
    void PreBurn(float seconds);
    void PreResettingScale();
    void PostResettingScale();
    // One rising flame at a random point of the block: within the radius of the one corner
    // point of a ball, or in one of the two triangles of a box's four corner points.
    void EmitFireParticle();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    // While burning: heats the touching wood, melts the touching ice after a second and burns
    // away after 10/3 seconds.
    void OnPhysicsStep() override;
    void OnContactBegin(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;

private:
    std::string m_cornerPointNames;  // resolved into m_cornerPoints when the block is created
};

}  // namespace skew
