/*
 * Queues the contact and trigger events of a step and hands each one to the components on both
 * colliders' objects and on the objects of the bodies they are attached to. Delivery starts in
 * DeliverQueued or DeliverEnding and goes through Dispatch, once per side, to DeliverToSide, which
 * gathers receivers on a shared stack and calls them through Notify. Handlers may destroy objects,
 * queue more events or start another delivery, so handles are resolved again before each call and
 * the stack is addressed by index.
 */
#include "platform/physics/PhysicsEvents.h"

#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"

namespace skew {

PhysicsEvents::Event PhysicsEvents::Make(Kind kind, Collider& a, Collider& b) {
    Event event;
    event.kind = kind;
    event.a = &a;
    event.b = &b;
    return event;
}

// Counts a component even while it is inactive, since it could be enabled before delivery; Notify
// checks for that at the moment of the call. The body's object is searched only when it differs
// from the collider's own.
bool PhysicsEvents::Heard(const Collider& collider) {
    auto anyListener = [](const GameObject& object) {
        for (const auto& component : object.Components())
            if (!IsPhysicsPart(*component)) return true;
        return false;
    };
    const RigidBody* body = collider.AttachedBody();
    return anyListener(collider.Object()) ||
           (body && &body->Object() != &collider.Object() && anyListener(body->Object()));
}

void PhysicsEvents::Add(Event event, const Points& points) {
    // The index is taken before the push, so it names the entry about to be added: with two
    // entries held, the event gets 2 and its points land at m_points[2].
    event.points = static_cast<uint32_t>(m_points.size());
    m_points.push_back(points);
    m_queue.push_back(event);
}

void PhysicsEvents::DeliverQueued() {
    // A handler that steps the world gets here again. The inner call returns at once, and the
    // outer loop picks up the new events because it reads the queue's size afresh each time round.
    if (m_delivering) return;
    m_delivering = true;
    while (m_next < m_queue.size()) {
        const Event event = m_queue[m_next++];  // a copy: handlers may queue more and move the list
        Dispatch(event, nullptr);
    }
    // Both lists are emptied together and only once the queue has run out, because queued events
    // refer to m_points by index.
    m_queue.clear();
    m_points.clear();
    m_next = 0;
    m_delivering = false;
}

void PhysicsEvents::DeliverEnding(const Collider& leaving, const Ref<GameObject>& leavingBodyObject) {
    std::vector<Event> ended;
    ended.swap(m_ending);  // handlers may make other colliders leave
    const Leaving side{&leaving, leavingBodyObject};
    for (const Event& event : ended) Dispatch(event, &side);
}

void PhysicsEvents::Cancel(const Collider& collider) {
    // Events before m_next have already been taken out for delivery. Clearing one handle is enough
    // to silence both sides, as DeliverToSide needs both colliders, and leaving the entry in place
    // keeps m_next valid.
    for (size_t i = m_next; i < m_queue.size(); ++i) {
        Event& event = m_queue[i];
        if (event.a == &collider || event.b == &collider) event.a = nullptr;
    }
}

void PhysicsEvents::Dispatch(const Event& event, const Leaving* leaving) {
    for (const bool flipped : {false, true})
        DeliverToSide(event, flipped ? event.b : event.a, flipped ? event.a : event.b, flipped, leaving);
}

template <class Call>
void PhysicsEvents::Notify(size_t base, const Ref<Collider>& self, const Ref<Collider>& other, Call call) {
    // An index, not an iterator: a nested delivery may grow the vector and move it. It also trims
    // its own part before returning, so the size is back to this delivery's by the next turn.
    for (size_t i = base; i < m_receivers.size(); ++i) {
        // Looked up each time: a handler may have destroyed either side.
        Collider* mine = self.Get();
        Collider* theirs = other.Get();
        if (!mine || !theirs) break;
        Component* receiver = m_receivers[i].Get();
        if (receiver && receiver->IsActiveAndEnabled()) call(*receiver, *mine, *theirs);
    }
}

// Only contacts carry a Contact: filling one for every trigger stay of a sleeping pile shows.
void PhysicsEvents::DeliverContact(const Event& event, size_t base, const Ref<Collider>& self,
                                   const Ref<Collider>& other, bool flipped) {
    Contact contact;
    // Event values are stored from a towards b, so b's side gets them negated: a normal of (0, 1)
    // for a arrives as (0, -1) for b.
    contact.normal = flipped ? -event.normal : event.normal;
    contact.relativeVelocity = flipped ? -event.relativeVelocity : event.relativeVelocity;
    if (event.points != kNoPoints) {
        contact.points = m_points[event.points].at;
        contact.pointCount = m_points[event.points].count;
    }
    Notify(base, self, other, [&](Component& receiver, Collider& mine, Collider& theirs) {
        contact.collider = &mine;
        contact.otherCollider = &theirs;
        contact.otherObject = &theirs.Object();
        contact.otherBody = theirs.AttachedBody();
        if (event.kind == Kind::ContactBegin)
            receiver.OnContactBegin(contact);
        else if (event.kind == Kind::ContactStay)
            receiver.OnContactStay(contact);
        else
            receiver.OnContactEnd(contact);
    });
}

void PhysicsEvents::DeliverToSide(const Event& event, const Ref<Collider>& self, const Ref<Collider>& other,
                                  bool flipped, const Leaving* leaving) {
    Collider* mine = self.Get();
    Collider* theirs = other.Get();
    if (!mine || !theirs) return;
    // The stack height on entry marks where this delivery's part begins. If an outer delivery
    // holds 3 receivers, base is 3 and only entries from 3 upwards are called and later removed.
    const size_t base = m_receivers.size();
    const bool ending = leaving != nullptr;
    const uint8_t repeated = event.kind == Kind::TriggerStay   ? Component::kTriggerStayEvent
                             : event.kind == Kind::ContactStay ? Component::kContactStayEvent
                                                               : 0;
    GatherReceivers(mine->Object(), ending, repeated);
    const GameObject* owner = nullptr;
    if (ending && leaving->collider == mine)
        owner = leaving->bodyObject.Get();
    else if (const RigidBody* body = mine->AttachedBody())
        owner = &body->Object();
    // When body and collider share an object, a second gathering would call its components twice
    // for one event.
    if (owner && owner != &mine->Object()) GatherReceivers(*owner, ending, repeated);
    if (m_receivers.size() == base) return;

    switch (event.kind) {
        case Kind::TriggerEnter:
            Notify(base, self, other, [](Component& receiver, Collider&, Collider& theirs) {
                receiver.OnTriggerEnter(theirs);
            });
            break;
        case Kind::TriggerStay:
            Notify(base, self, other, [](Component& receiver, Collider&, Collider& theirs) {
                receiver.OnTriggerStay(theirs);
            });
            break;
        case Kind::TriggerExit:
            Notify(base, self, other, [](Component& receiver, Collider&, Collider& theirs) {
                receiver.OnTriggerExit(theirs);
            });
            break;
        default:
            DeliverContact(event, base, self, other, flipped);
            break;
    }
    m_receivers.erase(m_receivers.begin() + static_cast<long>(base), m_receivers.end());
}

void PhysicsEvents::GatherReceivers(const GameObject& object, bool unlessGoing, uint8_t repeated) {
    if (unlessGoing) {
        // An object also counts as going when one of its ancestors is, so the walk continues to
        // the root. In an ending delivery this is applied to both sides of the pair.
        for (const GameObject* above = &object; above; above = above->Parent())
            if (above->IsDestroyPending()) return;  // its components are being torn down
    }
    for (const auto& component : object.Components()) {
        // Zero stands for an event that is not a stay, and then the filter is skipped.
        if (repeated && !component->Hears(static_cast<Component::RepeatedEvent>(repeated))) continue;
        if (!IsPhysicsPart(*component)) m_receivers.emplace_back(component.get());
    }
}

bool PhysicsEvents::IsPhysicsPart(const Component& component) {
    // Exact types, compared by address: cheap, and a game class derived from one of these (which
    // might listen) does not match.
    const std::type_info* type = &typeid(component);
    return type == &typeid(RigidBody) || type == &typeid(BoxCollider) || type == &typeid(CircleCollider) ||
           type == &typeid(PolygonCollider) || type == &typeid(HingeJoint);
}

}  // namespace skew
