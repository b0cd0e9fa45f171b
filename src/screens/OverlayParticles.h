#pragma once
#include "platform/Handle.h"
#include "platform/ui/Graphic.h"

namespace skew {

class ParticleSystem;

// Draws the particles of a world particle system once more in the user interface, over the
// panel it lies in: the settings' twinkles ring a field that a menu panel covers. Each particle
// is a soft dot of m_size world units in the graphic's colour.
class OverlayParticles : public Graphic {
public:
    Ref<ParticleSystem> m_particles;
    float m_size = 0.09f;

    void Draw(DrawList& list) override;
};

}  // namespace skew
