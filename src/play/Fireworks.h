#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class ParticleSystem;

// One firework of the celebration after a perfect strike: a burst in one of four colours, with
// its sound; the object goes once its particles are gone.
class Fireworks : public Component {
public:
    Ref<ParticleSystem> m_particleSystem;

    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace skew
