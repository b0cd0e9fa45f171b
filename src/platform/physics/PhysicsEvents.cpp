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

void PhysicsEvents::DeliverQueued() {
    if (m_delivering) return;
    m_delivering = true;
    while (m_next < m_queue.size()) {
        const Event event = m_queue[m_next++];  // a copy: handlers may queue more and move the list
        Dispatch(event, nullptr);
    }
    m_queue.clear();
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
    for (size_t i = m_next; i < m_queue.size(); ++i) {
        Event& event = m_queue[i];
        if (event.a == &collider || event.b == &collider) event.a = nullptr;
    }
}

void PhysicsEvents::Dispatch(const Event& event, const Leaving* leaving) {
    for (const bool flipped : {false, true})
        DeliverToSide(event, flipped ? event.b : event.a, flipped ? event.a : event.b, flipped, leaving);
}

void PhysicsEvents::DeliverToSide(const Event& event, const Ref<Collider>& self, const Ref<Collider>& other,
                                  bool flipped, const Leaving* leaving) {
    Collider* mine = self.Get();
    Collider* theirs = other.Get();
    if (!mine || !theirs) return;
    const size_t base = m_receivers.size();
    const bool ending = leaving != nullptr;
    GatherReceivers(mine->Object(), ending);
    const GameObject* owner = nullptr;
    if (ending && leaving->collider == mine)
        owner = leaving->bodyObject.Get();
    else if (const RigidBody* body = mine->AttachedBody())
        owner = &body->Object();
    if (owner && owner != &mine->Object()) GatherReceivers(*owner, ending);
    if (m_receivers.size() == base) return;

    Contact contact;
    if (event.kind == Kind::ContactBegin || event.kind == Kind::ContactStay ||
        event.kind == Kind::ContactEnd) {
        contact.normal = flipped ? -event.normal : event.normal;
        contact.relativeVelocity = flipped ? -event.relativeVelocity : event.relativeVelocity;
        contact.points = event.points;
        contact.pointCount = event.pointCount;
    }
    for (size_t i = base; i < m_receivers.size(); ++i) {
        if (i > base) {  // a handler has run: it may have destroyed either side
            mine = self.Get();
            theirs = other.Get();
            if (!mine || !theirs) break;
        }
        Component* receiver = m_receivers[i].Get();
        if (!receiver || !receiver->IsActiveAndEnabled()) continue;
        contact.collider = mine;
        contact.otherCollider = theirs;
        contact.otherObject = &theirs->Object();
        contact.otherBody = theirs->AttachedBody();
        switch (event.kind) {
            case Kind::ContactBegin:
                receiver->OnContactBegin(contact);
                break;
            case Kind::ContactStay:
                receiver->OnContactStay(contact);
                break;
            case Kind::ContactEnd:
                receiver->OnContactEnd(contact);
                break;
            case Kind::TriggerEnter:
                receiver->OnTriggerEnter(*theirs);
                break;
            case Kind::TriggerStay:
                receiver->OnTriggerStay(*theirs);
                break;
            case Kind::TriggerExit:
                receiver->OnTriggerExit(*theirs);
                break;
        }
    }
    m_receivers.erase(m_receivers.begin() + static_cast<long>(base), m_receivers.end());
}

void PhysicsEvents::GatherReceivers(const GameObject& object, bool unlessGoing) {
    if (unlessGoing) {
        for (const GameObject* above = &object; above; above = above->Parent())
            if (above->IsDestroyPending()) return;  // its components are being torn down
    }
    for (const auto& component : object.Components())
        if (!IsPhysicsPart(*component)) m_receivers.emplace_back(component.get());
}

bool PhysicsEvents::IsPhysicsPart(const Component& component) {
    // Exact types, compared by address: cheap, and a game class derived from one of these (which
    // might listen) does not match.
    const std::type_info* type = &typeid(component);
    return type == &typeid(RigidBody) || type == &typeid(BoxCollider) || type == &typeid(CircleCollider) ||
           type == &typeid(PolygonCollider) || type == &typeid(HingeJoint);
}

}  // namespace skew
