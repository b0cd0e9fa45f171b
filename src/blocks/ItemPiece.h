#pragma once
#include <vector>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class Collider;
class GameObject;

// A piece that acts on one block and disappears: hammer, erase bomb, gravity change piece or
// flame piece. While held it collects the blocks under it that it may act on, nearest first,
// and makes the nearest blink. Template fields: isHammer, isEraseBomb, isGravityChangePiece,
// isFlamePiece.
class SpecialItem : public Component {
public:
    bool m_isHammer = false;
    bool m_isEraseBomb = false;
    bool m_isGravityChangePiece = false;
    bool m_isFlamePiece = false;
    std::vector<Ref<GameObject>> m_targets;
    bool m_isActive = false;
    // Set by the loader that made the item: it bursts with this game's block explosion.
    Game m_game = Game::Skewpoise1;

    // An item let go of collects nothing; the blocks it had found stop blinking.
    void SetActive(bool active);
    // Targets destroyed or vanishing since they were found are dropped first.
    bool CanBeApplied();
    // Acts on the nearest target; nothing when there is none.
    void Apply();

    // Takes the collider's block as a target when the item is held and may act on it.
    void AddTarget(Collider& collider);
    void RemoveTarget(Collider& collider);
    // Nearest first; only the nearest blinks.
    void SortTargets();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // Applied or cleared away, the item must not leave a block blinking.
    void OnDestroy() override;

private:
    bool ActsOn(const GameObject& object) const;
    void PruneTargets();
    void StopBlinking();
    void PlayExplosionSound();
};

}  // namespace skew
