/*
 * Gives the physics tests a fresh engine, an empty scene and shortcuts for making bodies, plus a
 * component that records the events its object receives. A test typically builds objects, attaches
 * ears, steps the world and then counts or inspects what was heard. Steps are made directly on the
 * physics world, without running engine frames. Records stay readable after the objects they name
 * are gone, because names are copied and addresses serve only for comparison.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"

namespace skew::test {

// Writes down every physics event its object hears. Only copies are kept: the pointers in an
// event are valid during the call alone.
class PhysicsEar : public Component {
public:
    struct Heard {
        // One of begin, stay and end for contacts, or enter, inside and exit for triggers, so the
        // two families never mix in a count.
        std::string kind;
        std::string other;        // the other side's object
        const void* otherObject;  // for identity only, never dereferenced
        const void* ownCollider;
        Vec2 normal;
        int pointCount = 0;
        Vec2 firstPoint;
    };

    // An empty name matches every other object.
    int Count(std::string_view kind, std::string_view other = {}) const {
        int count = 0;
        for (const Heard& entry : heard)
            if (entry.kind == kind && (other.empty() || entry.other == other)) ++count;
        return count;
    }
    // Null when nothing of that kind was heard. The pointer leads into the vector, so a later
    // event may invalidate it: use it before stepping on.
    const Heard* First(std::string_view kind) const {
        for (const Heard& entry : heard)
            if (entry.kind == kind) return &entry;
        return nullptr;
    }

    void OnContactBegin(const Contact& contact) override { Note("begin", contact); }
    void OnContactStay(const Contact& contact) override { Note("stay", contact); }
    void OnContactEnd(const Contact& contact) override { Note("end", contact); }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("inside", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

    // In the order heard, so back() is the latest event.
    std::vector<Heard> heard;

private:
    void Note(const char* kind, const Contact& contact) {
        // The first point is copied even when pointCount is 0, as in an end event, so check the
        // count before relying on it.
        heard.push_back({kind, contact.otherObject->Name(), contact.otherObject, contact.collider,
                         contact.normal, contact.pointCount, contact.points[0]});
    }
    void Note(const char* kind, Collider& other) {
        // Trigger events bring no contact, so the own collider is null and the normal and points
        // stay empty.
        heard.push_back({kind, other.Object().Name(), &other.Object(), nullptr, {}, 0, {}});
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // A box at a world point: with a rigid body of the given type, or a static collider alone.
    GameObject& Box(const std::string& name, Vec2 at, Vec2 size, std::optional<BodyType> type) {
        GameObject& object = scene.CreateObject(name);
        object.SetPosition(at);
        // Without a type no rigid body is added, which leaves the collider static.
        if (type) object.AddComponent<RigidBody>().SetBodyType(*type);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }
    GameObject& Ball(const std::string& name, Vec2 at, float radius, std::optional<BodyType> type) {
        GameObject& object = scene.CreateObject(name);
        object.SetPosition(at);
        if (type) object.AddComponent<RigidBody>().SetBodyType(*type);
        object.AddComponent<CircleCollider>().SetRadius(radius);
        return object;
    }
    // A wide static floor whose top is at y = 0.
    GameObject& Floor() { return Box("floor", {0, -0.5f}, {40, 1}, std::nullopt); }
    // The ear hears only what happens after this call, so attach it before the steps of interest.
    PhysicsEar& Ear(GameObject& object) { return object.AddComponent<PhysicsEar>(); }
    // Each step is 0.02 s, so 50 make one second.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) physics.StepOnce();
    }

    // The order of these three matters: members are initialised as declared, and each one is
    // obtained from the one before.
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    PhysicsWorld& physics = scene.Physics();
};

}  // namespace skew::test
