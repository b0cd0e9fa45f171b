#pragma once
#include <memory>

#include "platform/Component.h"

namespace skew {

class Sprite;

// Glass: wears out under contacts, cracks twice, then breaks.
// Template fields: spritePhase1, spritePhase2 (Sprite assets).
class BlockGlass : public Component {
public:
    static constexpr float RelativeSpeedFactor = 3.5f;
    static constexpr float AngularSpeedFactor = 0.4f;

    std::shared_ptr<Sprite> m_spritePhase1;
    std::shared_ptr<Sprite> m_spritePhase2;
    int m_glassPhase = 0;

    void ApplyTemplateFields(const TemplateFields& fields) override;
};

}  // namespace skew
