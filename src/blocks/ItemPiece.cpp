/*
 * Gathers the blocks a held item overlaps through the trigger callbacks, keeps them ordered by
 * distance from the item, and on Apply changes the nearest one. The blink follows the front of
 * m_targets, so code that changes the list must sort again or clear it through StopBlinking. Apply
 * has to come before SetActive(false), which empties the list. A target may be destroyed while it
 * is listed, so entries are checked before they are used.
 */
#include "blocks/ItemPiece.h"

#include <algorithm>

#include "audio/SFXPlayer3D.h"
#include "blocks/Block.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

namespace skew {

namespace {

Block* BlockOf(const Ref<GameObject>& object) { return object ? object->GetComponent<Block>() : nullptr; }

// Comparing squares gives the same order as comparing distances and needs no root: 3 across and 4
// up gives 25. Depth is ignored.
float SquaredDistance(const GameObject& a, const GameObject& b) {
    const Vec2 d = a.Position().XY() - b.Position().XY();
    return Dot(d, d);
}

}  // namespace

void SpecialItem::SetActive(bool active) {
    m_isActive = active;
    if (!active) StopBlinking();
}

bool SpecialItem::CanBeApplied() {
    PruneTargets();
    return !m_targets.empty();
}

// CanBeApplied prunes first, so the front target is known to exist, to have a Block and not to be
// vanishing; that is why neither pointer is checked below.
void SpecialItem::Apply() {
    if (!CanBeApplied()) return;
    GameObject& target = *m_targets.front();
    Block* block = target.GetComponent<Block>();
    // The kind flags are tested one by one rather than as alternatives; collecting the sound here
    // plays it at most once.
    bool explosionSoundDue = false;
    if (m_isEraseBomb) {
        block->Vanish(true, true, false);
        explosionSoundDue = true;
    }
    if (m_isHammer) block->Vanish(true, true, false);  // glass plays its own break sound
    if (m_isFlamePiece) {
        if (block->IsIce()) {
            block->Vanish(true, true, false);
            explosionSoundDue = true;
        } else if (block->IsWood()) {
            // Burning wood stays in play, so no explosion sound is due.
            block->StartToBurn();
        }
    }
    if (m_isGravityChangePiece) block->SetNewGravity(Object().Rotation());
    if (explosionSoundDue) PlayExplosionSound();
    StopBlinking();
}

bool SpecialItem::ActsOn(const GameObject& object) const {
    const Block* block = object.GetComponent<Block>();
    if (!block || block->IsVanishing()) return false;
    const auto* body = object.GetComponent<RigidBody>();
    // An object without a RigidBody passes; one with a body must be dynamic.
    if (body && body->GetBodyType() != BodyType::Dynamic) return false;
    if (m_isFlamePiece && !block->IsIce() && !block->IsWood()) return false;
    if (m_isHammer && !block->IsGlass()) return false;
    if (m_isEraseBomb && (block->IsGlass() || object.GetComponent<HingeJoint>())) return false;
    return true;
}

void SpecialItem::AddTarget(Collider& collider) {
    if (!m_isActive) return;
    GameObject& object = collider.Object();
    if (!ActsOn(object)) return;
    // OnTriggerStay reports the same collider again and again, so a block already listed is not
    // added twice.
    const bool known = std::any_of(m_targets.begin(), m_targets.end(),
                                   [&](const Ref<GameObject>& target) { return target.Get() == &object; });
    if (!known) m_targets.emplace_back(&object);
    // Sorted even when nothing was added, because the item or the blocks may have moved since the
    // last call and another block may now be nearest.
    SortTargets();
}

void SpecialItem::RemoveTarget(Collider& collider) {
    GameObject& object = collider.Object();
    std::erase_if(m_targets, [&](const Ref<GameObject>& target) { return target.Get() == &object; });
    // The object has just left the list, so SortTargets can no longer reach it to stop its
    // blinking.
    if (auto* block = object.GetComponent<Block>()) block->Blink(false);
    SortTargets();
}

void SpecialItem::SortTargets() {
    const GameObject& item = Object();
    // Destroyed targets would have no place to measure; they sort last and are dropped later.
    std::stable_sort(m_targets.begin(), m_targets.end(), [&](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        // A live target comes before a destroyed one, and two destroyed ones count as equal, which
        // keeps this the strict ordering that stable_sort requires.
        if (!a || !b) return static_cast<bool>(a);
        return SquaredDistance(*a, item) < SquaredDistance(*b, item);
    });
    for (size_t i = 0; i < m_targets.size(); ++i)
        if (Block* block = BlockOf(m_targets[i])) block->Blink(i == 0);
}

void SpecialItem::PruneTargets() {
    const size_t before = m_targets.size();
    std::erase_if(m_targets, [](const Ref<GameObject>& target) {
        const Block* block = BlockOf(target);
        return !block || block->IsVanishing();
    });
    // The dropped entry may have been the front one, in which case the next nearest has to start
    // blinking.
    if (m_targets.size() != before) SortTargets();
}

void SpecialItem::StopBlinking() {
    for (const Ref<GameObject>& target : m_targets)
        if (Block* block = BlockOf(target)) block->Blink(false);
    // Cleared only after the loop, which needs the entries to find the blocks to switch off.
    m_targets.clear();
}

// The game's own block explosion, at the item: the block bursts without a sound of its own.
void SpecialItem::PlayExplosionSound() {
    Ref<SFXPlayer3D> player = SFXPlayer3D::GetInstance();
    if (!player) return;
    const Vec3 at = Object().Position();
    switch (m_game) {
        case Game::Skewpoise1: player->PlaySFXBlockExplosionSP1(at); break;
        case Game::Skewpoise2: player->PlaySFXBlockExplosionSP2(at); break;
        case Game::Skewpoise3: player->PlaySFXBlockExplosionSP3(at); break;
    }
}

void SpecialItem::ApplyTemplateFields(const TemplateFields& fields) {
    m_isHammer = fields.Get("isHammer", m_isHammer);
    m_isEraseBomb = fields.Get("isEraseBomb", m_isEraseBomb);
    m_isGravityChangePiece = fields.Get("isGravityChangePiece", m_isGravityChangePiece);
    m_isFlamePiece = fields.Get("isFlamePiece", m_isFlamePiece);
}

void SpecialItem::OnTriggerEnter(Collider& other) { AddTarget(other); }

void SpecialItem::OnTriggerStay(Collider& other) { AddTarget(other); }

void SpecialItem::OnTriggerExit(Collider& other) { RemoveTarget(other); }

void SpecialItem::OnDestroy() { StopBlinking(); }

}  // namespace skew
