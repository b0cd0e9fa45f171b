#pragma once
#include "platform/Component.h"

namespace skew {

// Sits beside an AudioSource on a sound object of its own and removes that object once
// asked to: at least one second after the request and not before its sound has ended.
class SFXAudioSource : public Component {
public:
    float m_autoDestructionTime = 0;  // seconds counted since the request; 0 = not asked

    void StartAutoDestruction() { m_autoDestructionTime = 0.001f; }

    void OnUpdate() override;
};

}  // namespace skew
