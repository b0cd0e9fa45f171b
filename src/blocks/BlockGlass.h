#pragma once
#include <cstdint>
#include <memory>

#include "platform/Component.h"

namespace skew {

class Block;
class RigidBody;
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

    // Damage of one contact step: the masses of both bodies times their relative speed and
    // their own spins, five times as much in the step in which the contact begins.
    void AddContactDamage(const Contact& contact, float weight);
    // Shows the first crack from a third of the hit points on, the second from two thirds.
    void UpdateGlassPhase();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnContactBegin(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;

private:
    void LookUp();
    const RigidBody* m_body = nullptr;
    Block* m_block = nullptr;
    uint64_t m_seen = 0;
};

}  // namespace skew
