/*
 * Turns Box2D's fixture-level touch callbacks into begin, stay and end events for pairs of
 * colliders. BeginContact and EndContact run during the step and only update the pair map and a
 * list of changed keys; CollectEvents works through that list afterwards, then adds stays for
 * pairs that go on touching. Both callbacks put the lower serial first, so either fixture order
 * finds the same entry. Forget drops a departing collider's pairs at once, so no entry keeps a
 * pointer to it.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/physics/Box2DMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace skew {
namespace {

// Serials 3 and 7 give 0x0000000300000007. The cast must come before the shift, since shifting a
// 32-bit value by 32 is undefined.
uint64_t PairKey(uint32_t lower, uint32_t higher) { return (static_cast<uint64_t>(lower) << 32) | higher; }

}  // namespace

bool ContactTracker::ShouldCollide(::b2Fixture* fixtureA, ::b2Fixture* fixtureB) {
    if (fixtureA->IsSensor() || fixtureB->IsSensor()) return false;
    return ::b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
}

void ContactTracker::BeginContact(::b2Contact* contact) {
    Collider* first = Collider::Of(*contact->GetFixtureA());
    Collider* second = Collider::Of(*contact->GetFixtureB());
    if (first->Serial() > second->Serial()) std::swap(first, second);
    const uint64_t key = PairKey(first->Serial(), second->Serial());
    auto [it, inserted] = m_pairs.try_emplace(key);
    Pair& pair = it->second;
    if (inserted) {
        pair.a = first;
        pair.b = second;
    }
    pair.touching.push_back(contact);
    // The snapshot is taken inside the callback, before Box2D's solver answers this contact and
    // changes the velocities. A second fixture pair joining the touch leaves it alone.
    if (!pair.reported && pair.touching.size() == 1) {
        pair.begin = PhysicsEvents::Make(PhysicsEvents::Kind::ContactBegin, *first, *second);
        pair.beginPoints = {};
        AddPoints(pair, *contact, pair.begin, pair.beginPoints);
    }
    m_changed.push_back(key);
}

void ContactTracker::EndContact(::b2Contact* contact) {
    const Collider* first = Collider::Of(*contact->GetFixtureA());
    const Collider* second = Collider::Of(*contact->GetFixtureB());
    if (first->Serial() > second->Serial()) std::swap(first, second);
    const uint64_t key = PairKey(first->Serial(), second->Serial());
    auto it = m_pairs.find(key);
    if (it == m_pairs.end()) return;  // forgotten when its collider left
    auto& touching = it->second.touching;
    for (size_t i = 0; i < touching.size(); ++i) {
        if (touching[i] != contact) continue;
        touching[i] = touching.back();
        touching.pop_back();
        break;
    }
    // The pair stays in the map even with nothing touching, so CollectEvents can still send its
    // begin and end.
    m_changed.push_back(key);
}

void ContactTracker::CollectEvents(PhysicsEvents& events, bool anyAwake) {
    ++m_step;
    for (uint64_t key : m_changed) {
        auto it = m_pairs.find(key);
        if (it == m_pairs.end()) continue;
        Pair& pair = it->second;
        // Judged by the state after the step, not by single callbacks: a reported pair that parted
        // and met again within the step sends nothing here.
        if (!pair.touching.empty()) {
            if (pair.reported) continue;
            if (Heard(pair)) events.Add(pair.begin, pair.beginPoints);
            // Set even when nobody hears the pair, so a later listener gets stays and not a late
            // begin.
            pair.reported = true;
            pair.reportedAt = m_step;
            continue;
        }
        if (Heard(pair)) {
            // A touch that began and ended within one step (a fast hit) is still reported.
            if (!pair.reported) events.Add(pair.begin, pair.beginPoints);
            events.Add(Ended(pair));
        }
        // A repeated key in m_changed now finds no pair, so the end is sent once.
        m_pairs.erase(it);
    }
    m_changed.clear();
    if (!anyAwake) return;

    for (auto& [key, pair] : m_pairs) {
        if (pair.reportedAt == m_step || pair.touching.empty()) continue;
        const ::b2Contact& any = *pair.touching.front();
        // One contact can speak for the pair, as a collider's fixtures share one body.
        if (!any.GetFixtureA()->GetBody()->IsAwake() && !any.GetFixtureB()->GetBody()->IsAwake()) continue;
        if (!Heard(pair)) continue;
        PhysicsEvents::Event stay = PhysicsEvents::Make(PhysicsEvents::Kind::ContactStay, *pair.a, *pair.b);
        PhysicsEvents::Points points;
        for (::b2Contact* contact : pair.touching) AddPoints(pair, *contact, stay, points);
        events.Add(stay, points);
    }
}

void ContactTracker::Forget(const Collider& collider, std::vector<PhysicsEvents::Event>& ended) {
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        const Pair& pair = it->second;
        if (pair.a != &collider && pair.b != &collider) {
            ++it;
            continue;
        }
        if (pair.reported) ended.push_back(Ended(pair));
        it = m_pairs.erase(it);
    }
}

void ContactTracker::AddPoints(const Pair& pair, ::b2Contact& contact, PhysicsEvents::Event& event,
                               PhysicsEvents::Points& points) {
    ::b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    const bool aIsFixtureA = Collider::Of(*contact.GetFixtureA()) == pair.a;
    const ::b2Body* bodyA = (aIsFixtureA ? contact.GetFixtureA() : contact.GetFixtureB())->GetBody();
    const ::b2Body* bodyB = (aIsFixtureA ? contact.GetFixtureB() : contact.GetFixtureA())->GetBody();
    const int count = contact.GetManifold()->pointCount;
    // A Box2D manifold has at most two points, so four full ones fill the eight places and further
    // points are dropped.
    for (int i = 0; i < count && points.count < Contact::kMaxPoints; ++i) {
        const ::b2Vec2 point = manifold.points[i];
        if (points.count == 0) {
            // Box2D's normal runs from fixture A to fixture B; it is flipped when pair.a owns
            // fixture B, so it always runs from pair.a to pair.b.
            event.normal = aIsFixtureA ? FromB2(manifold.normal) : -FromB2(manifold.normal);
            event.relativeVelocity = FromB2(bodyB->GetLinearVelocityFromWorldPoint(point) -
                                            bodyA->GetLinearVelocityFromWorldPoint(point));
        }
        points.at[points.count++] = FromB2(point);
    }
}

bool ContactTracker::Heard(const Pair& pair) {
    return PhysicsEvents::Heard(*pair.a) || PhysicsEvents::Heard(*pair.b);
}

PhysicsEvents::Event ContactTracker::Ended(const Pair& pair) {
    PhysicsEvents::Event event = PhysicsEvents::Make(PhysicsEvents::Kind::ContactEnd, *pair.a, *pair.b);
    const RigidBody* bodyA = pair.a->AttachedBody();
    const RigidBody* bodyB = pair.b->AttachedBody();
    // With no contact point left, this takes the difference of the bodies' own velocities; a side
    // without a rigid body counts as still.
    event.relativeVelocity = (bodyB ? bodyB->Velocity() : Vec2{}) - (bodyA ? bodyA->Velocity() : Vec2{});
    return event;
}

}  // namespace skew
