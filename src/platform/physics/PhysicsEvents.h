#pragma once
// Internal to the physics layer.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Handle.h"
#include "platform/physics/Contact.h"

namespace skew {

class Collider;
class Component;
class GameObject;

// Contact and trigger events of a step, held until Box2D has finished (it forbids changing the
// world inside its callbacks) and then handed to the components of both sides. Events hold
// handles: one whose collider was destroyed in the meantime is skipped.
class PhysicsEvents {
public:
    enum class Kind : uint8_t {
        ContactBegin,
        ContactStay,
        ContactEnd,
        TriggerEnter,
        TriggerStay,
        TriggerExit
    };
    static constexpr uint32_t kNoPoints = UINT32_MAX;
    struct Event {
        Kind kind = Kind::ContactBegin;
        Ref<Collider> a, b;
        Vec2 normal;            // from a towards b
        Vec2 relativeVelocity;  // b's velocity minus a's
        uint32_t points = kNoPoints;  // into the queue's points; none for triggers and ends
    };
    // Kept beside the queue, not in each event, so that trigger events (most of a resting pile's)
    // stay small to make and copy.
    struct Points {
        std::array<Vec2, Contact::kMaxPoints> at{};
        int count = 0;
    };

    static Event Make(Kind kind, Collider& a, Collider& b);
    // Whether anything on a collider's side could hear an event: the physics' own components
    // never do. A pile where few objects have scripts then costs little more than Box2D alone.
    static bool Heard(const Collider& collider);
    void Add(const Event& event) { m_queue.push_back(event); }
    void Add(Event event, const Points& points);
    // Events queued while handlers run (a handler may step the world) join the same delivery.
    void DeliverQueued();
    // The pairs that end because one side leaves the world gather in Ending(), to be delivered
    // at once while that side still exists. Its fixtures are gone by then, so the object of the
    // body it was attached to is named here. On its side, objects being destroyed hear nothing.
    std::vector<Event>& Ending() { return m_ending; }
    void DeliverEnding(const Collider& leaving, const Ref<GameObject>& leavingBodyObject);
    void Cancel(const Collider& collider);  // queued events that name it

private:
    struct Leaving {
        const Collider* collider;
        const Ref<GameObject>& bodyObject;
    };
    void Dispatch(const Event& event, const Leaving* leaving);
    // During an ending delivery `leaving` is set; objects being destroyed then hear nothing.
    void DeliverToSide(const Event& event, const Ref<Collider>& self, const Ref<Collider>& other,
                       bool flipped, const Leaving* leaving);
    void DeliverContact(const Event& event, size_t base, const Ref<Collider>& self, const Ref<Collider>& other,
                        bool flipped);
    // Calls each receiver gathered above `base` that is still there and active.
    template <class Call>
    void Notify(size_t base, const Ref<Collider>& self, const Ref<Collider>& other, Call call);
    // For a stay (`repeated` names it), those found not to listen to it are left out.
    void GatherReceivers(const GameObject& object, bool unlessGoing, uint8_t repeated);
    static bool IsPhysicsPart(const Component& component);

    std::vector<Event> m_queue;
    std::vector<Points> m_points;  // of the queued contacts
    std::vector<Event> m_ending;
    size_t m_next = 0;
    bool m_delivering = false;
    std::vector<Ref<Component>> m_receivers;  // a stack: nested deliveries use the part above theirs
};

}  // namespace skew
