/*
 * Keeps the colliders that each registered trigger overlaps and turns the differences between
 * passes into enter, stay and exit events. A pass has two rounds: the first stamps lasting and new
 * pairs with the pass number, either by carrying over the last answer or by a test in Visit; the
 * second reports pairs by that stamp and drops the unstamped ones. Step stamps on the colliders
 * decide what needs testing. Colliders are held by raw pointer, so Forget has to run while the
 * leaving collider is still alive.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace skew {
namespace {

// Beyond this many changed bodies a pass asks the broad phase for every trigger anyway.
constexpr size_t kFewChanges = 16;

::b2AABB Bounds(const ::b2Body& body) {
    ::b2AABB bounds, part;
    // The first box goes straight into bounds, because combining with an unset box would give a
    // meaningless one. A body without fixtures would return it unset, so both callers make sure of
    // a fixture first.
    bool first = true;
    for (const ::b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->GetShape()->ComputeAABB(first ? &bounds : &part, body.GetTransform(), 0);
        if (!first) bounds.Combine(part);
        first = false;
    }
    return bounds;
}

}  // namespace

// A watch left over from a rebuild is taken up again with its partners. Visit trusts the last
// answer for an unmoved pair, so a new trigger finds unmoved neighbours only if its own ChangedAt
// is recent.
void TriggerTracker::Register(Collider& trigger) {
    m_registrationsChanged = true;
    if (Watch* watch = Find(trigger))
        watch->registered = true;
    else
        m_watches.push_back({&trigger, {}, true});
}

// The watch stays in the list with its pairs. If Register does not follow before the next working
// pass, that pass leaves the pairs unstamped, so they exit and the watch is dropped.
void TriggerTracker::Unregister(const Collider& trigger) {
    m_registrationsChanged = true;
    if (Watch* watch = Find(trigger)) watch->registered = false;
}

void TriggerTracker::Pass(const ::b2World& world, PhysicsEvents& events, uint32_t step, bool quiet) {
    if (quiet && !m_registrationsChanged) return;
    m_registrationsChanged = false;
    ++m_pass;
    // Changes stamped with the last pass's step may have come after it: they count as new.
    const uint32_t lastPass = step - 1;
    // At step 10 lastPass is 9, so stamps 9 and 10 count as changed and 8 does not. A false result
    // leaves the box list incomplete, and Undisturbed must then not be relied on.
    const bool fewChanges = GatherChanges(world, lastPass);
    for (Watch& watch : m_watches) {
        if (!watch.registered) continue;
        if (fewChanges && Undisturbed(watch, lastPass)) {
            // Without the stamp the second round would take these untested pairs for exits.
            for (Partner& partner : watch.partners) partner.seen = m_pass;
            continue;
        }
        for (::b2Fixture* fixture : watch.trigger->Fixtures()) Visit(watch, *fixture, world, lastPass);
    }

    for (Watch& watch : m_watches) {
        const bool triggerHeard = PhysicsEvents::Heard(*watch.trigger);
        const bool triggerResting = Resting(*watch.trigger, lastPass);
        for (Partner& partner : watch.partners) {
            const bool lasts = partner.seen == m_pass;
            // A resting overlap has nothing new to tell: a lasting pair of which neither side is
            // awake or has moved gets no stay, so a sleeping pile costs nothing here.
            const bool resting = lasts && partner.entered && triggerResting && Resting(*partner.other, lastPass);
            if (!resting && (triggerHeard || PhysicsEvents::Heard(*partner.other))) {
                const auto kind = !lasts            ? PhysicsEvents::Kind::TriggerExit
                                  : partner.entered ? PhysicsEvents::Kind::TriggerStay
                                                    : PhysicsEvents::Kind::TriggerEnter;
                events.Add(PhysicsEvents::Make(kind, *watch.trigger, *partner.other));
            }
            // Set even when nobody heard the enter, so a listener that appears later gets stays
            // and not a late enter.
            partner.entered = true;
        }
        std::erase_if(watch.partners, [&](const Partner& partner) { return partner.seen != m_pass; });
    }
    std::erase_if(m_watches, [](const Watch& watch) { return !watch.registered && watch.partners.empty(); });
}

bool TriggerTracker::Resting(const Collider& collider, uint32_t lastPass) {
    // Without fixtures there is no body to ask, so such a collider counts as not resting.
    if (collider.ChangedAt() >= lastPass || collider.Fixtures().empty()) return false;
    return !collider.Fixtures().front()->GetBody()->IsAwake();
}

bool TriggerTracker::GatherChanges(const ::b2World& world, uint32_t lastPass) {
    m_changedBoxes.clear();
    for (const ::b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        bool changed = false;
        for (const ::b2Fixture* fixture = body->GetFixtureList(); fixture && !changed;
             fixture = fixture->GetNext())
            changed = Collider::Of(*fixture)->ChangedAt() >= lastPass;
        if (!changed) continue;
        // Sixteen changed bodies still fit; the seventeenth ends the search.
        if (m_changedBoxes.size() == kFewChanges) return false;
        m_changedBoxes.push_back(Bounds(*body));
    }
    return true;
}

bool TriggerTracker::Undisturbed(const Watch& watch, uint32_t lastPass) const {
    const Collider& trigger = *watch.trigger;
    if (trigger.ChangedAt() >= lastPass || trigger.Fixtures().empty()) return false;
    const ::b2Body& body = *trigger.Fixtures().front()->GetBody();
    if (!body.IsEnabled()) return false;  // its partners exit
    // A partner that moved away may have its new box far from the trigger, so the box test below
    // would miss its exit.
    for (const Partner& partner : watch.partners)
        if (partner.other->ChangedAt() >= lastPass) return false;
    if (m_changedBoxes.empty()) return true;  // the usual case in a resting pile
    const ::b2AABB box = Bounds(body);
    return std::none_of(m_changedBoxes.begin(), m_changedBoxes.end(),
                        [&](const ::b2AABB& changed) { return ::b2TestOverlap(box, changed); });
}

void TriggerTracker::Visit(Watch& watch, ::b2Fixture& fixture, const ::b2World& world, uint32_t lastPass) {
    const ::b2Body& body = *fixture.GetBody();
    // The pairs stay unstamped and so exit in this pass.
    if (!body.IsEnabled()) return;
    const Collider& trigger = *watch.trigger;
    const bool triggerUnchanged = trigger.ChangedAt() < lastPass;
    ::b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
    for (::b2Fixture* near : m_query.Run(world, box)) {
        const ::b2Body& nearBody = *near->GetBody();
        if (&nearBody == &body) continue;  // its own body's colliders
        Collider* other = Collider::Of(*near);
        // Both triggers may find each other, but the pair must be told once: of serials 3 and 7,
        // the watch of 3 records it and that of 7 skips it.
        if (other->IsTrigger() && other->Serial() < trigger.Serial()) continue;  // the older one's pair
        auto known = std::find_if(watch.partners.begin(), watch.partners.end(),
                                  [&](const Partner& partner) { return partner.other == other; });
        const bool isKnown = known != watch.partners.end();
        // Colliders with several fixtures can meet more than once in a pass; the first hit settles
        // the pair.
        if (isKnown && known->seen == m_pass) continue;
        if (triggerUnchanged && other->ChangedAt() < lastPass) {
            // Neither moved: overlapping now exactly if it was at the last pass, when it was tested.
            if (isKnown) known->seen = m_pass;
            continue;
        }
        // Boxes can overlap while the shapes do not. A known pair that no fixture confirms stays
        // unstamped and exits.
        if (!::b2TestOverlap(fixture.GetShape(), 0, near->GetShape(), 0, body.GetTransform(),
                             nearBody.GetTransform()))
            continue;
        if (isKnown)
            known->seen = m_pass;
        else
            watch.partners.push_back({other, m_pass, false});
    }
}

// The collider may be the trigger of one watch and a partner in others, so all watches are
// searched. Removing the pairs here keeps the next pass from telling the same exits again.
void TriggerTracker::Forget(const Collider& collider, std::vector<PhysicsEvents::Event>& ended) {
    for (Watch& watch : m_watches) {
        for (const Partner& partner : watch.partners) {
            if (watch.trigger == &collider || partner.other == &collider)
                ended.push_back(
                    PhysicsEvents::Make(PhysicsEvents::Kind::TriggerExit, *watch.trigger, *partner.other));
        }
        std::erase_if(watch.partners, [&](const Partner& partner) { return partner.other == &collider; });
    }
    std::erase_if(m_watches, [&](const Watch& watch) { return watch.trigger == &collider; });
}

// The pointer holds until m_watches next grows or shrinks, so it is for immediate use.
TriggerTracker::Watch* TriggerTracker::Find(const Collider& trigger) {
    auto it = std::find_if(m_watches.begin(), m_watches.end(),
                           [&](const Watch& watch) { return watch.trigger == &trigger; });
    return it == m_watches.end() ? nullptr : &*it;
}

}  // namespace skew
