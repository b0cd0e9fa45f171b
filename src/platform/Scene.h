#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Template.h"

namespace skew {

class PhysicsWorld;

// A loaded scene: its objects, the components that receive events, its physics world.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    PhysicsWorld& Physics() { return *m_physics; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a fresh copy of the template at a world pose as the last child of parent (or as
    // a root); its components are created once the whole tree exists.
    GameObject& Instantiate(const ObjectTemplate& description, Vec3 position, float rotation,
                            GameObject* parent = nullptr);

    // Destruction takes effect at the end of the frame; the immediate form at once.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // The first object of that name, depth-first from the roots in order (inactive included).
    GameObject* Find(std::string_view name) const;
    size_t RootCount() const { return m_roots.size(); }
    GameObject* Root(size_t index) const { return m_roots[index].get(); }
    template <class T>
    T* FindComponent() const;  // first anywhere in the scene

    // Frame phases, called by Engine::RunFrame in order.
    void RunPhysicsStep();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    void DestroyAll();
    // While a scene is being built, components wait; ending the build creates them in order.
    void SetBuilding(bool building);

    // Every live component in creation order (internal iteration of the engine).
    template <class F>
    void ForEachComponent(F&& visit);
    // The active and enabled components of a frame pass, in creation order, kept up to date as
    // they are created, enabled, activated and destroyed, so inactive ones cost a frame nothing.
    // RefreshActive is called on every such change.
    const std::vector<Component*>& ActiveInPass(Component::FramePass pass) const {
        return m_active[pass == Component::kDrawn ? kDrawnList : kSimulatedList];
    }
    void RefreshActive(Component& component);

    // Counts every change of the hierarchy or of the components on it (see
    // Component::StructureChangedSince).
    uint64_t StructureVersion() const { return m_structureVersion; }
    // The object's place in a depth-first walk from the roots in order, numbered again only
    // after the hierarchy changed.
    int HierarchyIndex(const GameObject& object);

private:
    friend class GameObject;
    void Register(Component& component);
    void Unregister(Component& component);
    void CreateComponents(GameObject& object);
    void TryCreate(Component& component);
    void DestroyTree(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void AttachTo(std::unique_ptr<GameObject> object, GameObject* parent);
    GameObject& BuildTree(const ObjectTemplate& description, GameObject* parent);
    void Compact();
    // The scene's lists of active components: two frame passes of the back end, and the
    // repeated events of the frame that the component was not found deaf to.
    enum ActiveList { kDrawnList, kSimulatedList, kUpdateList, kLateUpdateList, kPhysicsStepList, kActiveLists };
    static uint8_t ListsOf(const Component& component);
    // Calls `call` on the active components that may hear the event, in creation order, as a
    // walk of all components would: one activated during the walk is reached if it comes
    // later, one deactivated before its turn is not. One found deaf to it leaves the list.
    template <class F>
    void ForEachHearing(ActiveList list, Component::RepeatedEvent event, F&& call);
    void StructureChanged() { ++m_structureVersion; }
    void ListIn(Component& component, uint8_t lists);
    void NumberHierarchy(GameObject& object, int& next);

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_components;  // nullptr where a component was destroyed
    // Created and not yet started, in creation order: the start pass visits these alone.
    struct AwaitingStart {
        uint64_t sequence;
        Ref<Component> component;
    };
    std::vector<AwaitingStart> m_awaitingStart;
    std::vector<Component*> m_active[kActiveLists];  // each in creation order
    uint64_t m_activeVersions[kActiveLists] = {};  // move on with every change of the list
    uint64_t m_nextSequence = 0;
    uint64_t m_structureVersion = 1;
    uint64_t m_hierarchyVersion = 1;
    uint64_t m_numberedVersion = 0;
    std::vector<Ref<GameObject>> m_pendingObjects;
    std::vector<Ref<Component>> m_pendingComponents;
    std::unique_ptr<PhysicsWorld> m_physics;
    int m_iterating = 0;
    bool m_needsCompact = false;
    bool m_building = false;
};

template <class T>
T* Scene::FindComponent() const {
    for (const auto& root : m_roots) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

template <class F>
void Scene::ForEachHearing(ActiveList which, Component::RepeatedEvent event, F&& call) {
    const std::vector<Component*>& list = m_active[which];
    const auto notBefore = [](const Component* listed, uint64_t sequence) { return listed->m_sequence < sequence; };
    uint64_t next = 0;  // the earliest creation not yet reached
    size_t at = 0;
    uint64_t seen = m_activeVersions[which];
    for (;;) {
        if (seen != m_activeVersions[which]) {
            at = static_cast<size_t>(std::lower_bound(list.begin(), list.end(), next, notBefore) - list.begin());
            seen = m_activeVersions[which];
        }
        if (at >= list.size()) break;
        Component& component = *list[at++];
        next = component.m_sequence + 1;
        Ref<Component> alive(&component);
        call(component);
        if (alive && !component.Hears(event)) RefreshActive(component);
    }
}

template <class F>
void Scene::ForEachComponent(F&& visit) {
    ++m_iterating;
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (Component* component = m_components[i]) visit(*component);
    }
    if (--m_iterating == 0 && m_needsCompact) Compact();
}

}  // namespace skew
