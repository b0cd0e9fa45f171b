#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/render/ParticleSettings.h"

namespace skew {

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

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnStart() override;

private:
    std::string m_cornerPointNames;
};

}  // namespace skew
