#pragma once
#include <cstdint>

#include "platform/Handle.h"

namespace skew {

class GameObject;
class Scene;
class TemplateFields;
class Collider;
struct Contact;

// What changed when an object's transform was written by code (not by the physics).
enum class TransformChange { Pose, Scale };

// A behaviour attached to a scene object. The engine calls the On... events in the frame
// order of Engine::RunFrame; a component only receives them while it is enabled and its
// object is active in the hierarchy.
class Component : public HandleTarget {
public:
    ~Component() override = default;

    GameObject& Object() const { return *m_object; }
    Scene& GetScene() const;
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Kept up to date by the scene as the flags behind it change; read by every frame pass.
    bool IsActiveAndEnabled() const { return m_activeAndEnabled; }
    template <class T>
    T* GetComponent() const;

    // Game events.
    virtual void OnCreate() {}       // once, when the component exists and its object is active
    virtual void OnStart() {}        // once, before its first frame event
    // The repeated events' defaults note that the component does not listen, so the engine
    // skips it for that event from then on (an override must not call them).
    virtual void OnUpdate() { m_unheard |= kUpdateEvent; }            // every frame
    virtual void OnLateUpdate() { m_unheard |= kLateUpdateEvent; }    // every frame, after all frame events
    virtual void OnPhysicsStep() { m_unheard |= kPhysicsStepEvent; }  // before every fixed physics step
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) { m_unheard |= kContactStayEvent; }
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) { m_unheard |= kTriggerStayEvent; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

    // Engine hooks, for the platform's own components.
    virtual void ApplyTemplateFields(const TemplateFields&) {}
    virtual void OnTransformWritten(TransformChange) {}
    virtual void OnActiveChanged(bool /*activeAndEnabled*/) {}

    // The per-frame passes of the back end that a component takes part in. The scene keeps a
    // list of the active and enabled members of each, so a frame's work follows what is shown.
    enum FramePass : uint8_t { kDrawn = 1, kSimulated = 2 };
    // The repeated events a component was found not to listen to.
    enum RepeatedEvent : uint8_t {
        kUpdateEvent = 1,
        kLateUpdateEvent = 2,
        kPhysicsStepEvent = 4,
        kContactStayEvent = 8,
        kTriggerStayEvent = 16
    };
    bool Hears(RepeatedEvent event) const { return !(m_unheard & event); }

protected:
    // Called from a constructor of the platform's own kinds (renderers, particle systems).
    void JoinFramePass(FramePass pass) { m_framePasses |= pass; }
    // True when objects or components were added, removed, reparented or marked for
    // destruction since `seen`, which it then brings up to date: the cue to look again for
    // components found through the hierarchy.
    bool StructureChangedSince(uint64_t& seen) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_object = nullptr;
    uint64_t m_sequence = 0;  // creation order within the scene
    uint8_t m_framePasses = 0;
    uint8_t m_listed = 0;  // the scene's active lists that hold it now
    uint8_t m_unheard = 0;
    bool m_enabled = true;
    bool m_activeAndEnabled = false;  // enabled, not being destroyed, object active in the hierarchy
    bool m_created = false;
    bool m_started = false;
    bool m_destroyPending = false;
};

}  // namespace skew
