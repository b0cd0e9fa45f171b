/*
 * Owns the tree of game objects and takes their components through creation, start, the frame
 * passes and destruction. Objects belong to their parent's child list or to m_roots, while
 * m_components and the active lists only point at components. Register and RefreshActive keep
 * those lists in line with each component's state, and the passes call the handlers. Destroy only
 * marks and queues; FlushDestroyed does the removal.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace skew {

Scene::Scene(std::string name) : m_name(std::move(name)), m_physics(std::make_unique<PhysicsWorld>(*this)) {}

Scene::~Scene() {
    // Objects first: their components still talk to the physics world while they go.
    DestroyAll();
}

void Scene::SetBuilding(bool building) {
    m_building = building;
    if (building) return;
    // By index, because OnCreate may register more components and make the vector grow. Null
    // entries are components that have left.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* component = m_components[i];
        if (component && component->Object().ActiveInHierarchy()) TryCreate(*component);
    }
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    AttachTo(std::move(object), parent);
    created.m_activeInHierarchy = parent ? parent->ActiveInHierarchy() : true;
    return created;
}

GameObject& Scene::BuildTree(const ObjectTemplate& description, GameObject* parent) {
    GameObject& object = CreateObject(description.name, parent);
    // Stays set on each object of the tree until CreateComponents clears it, so whoever calls
    // BuildTree has to call that afterwards.
    object.m_suppressCreate = true;
    object.m_layer = description.layer;
    object.m_localPosition = description.position;
    object.m_localRotation = description.rotation;
    object.m_localScale = description.scale;
    object.m_activeSelf = description.active;
    // The parent's flag is already final here, because the recursion below handles children after
    // their parent.
    object.m_activeInHierarchy = description.active && (!parent || parent->ActiveInHierarchy());
    for (const ComponentTemplate& part : description.components) {
        // A part for which Add returns null is left out, along with its fields.
        if (Component* component = ComponentTypes::Add(object, part.type)) component->ApplyTemplateFields(part.fields);
    }
    for (const ObjectTemplate& child : description.children) BuildTree(child, &object);
    return object;
}

void Scene::CreateComponents(GameObject& object) {
    object.m_suppressCreate = false;
    if (object.ActiveInHierarchy() && !m_building) {
        // By index, since an OnCreate handler may add components while the loop runs.
        for (size_t i = 0; i < object.m_components.size(); ++i) TryCreate(*object.m_components[i]);
    }
    for (size_t i = 0; i < object.m_children.size(); ++i) CreateComponents(*object.m_children[i]);
}

GameObject& Scene::Instantiate(const ObjectTemplate& description, Vec3 position, float rotation,
                               GameObject* parent) {
    GameObject& root = BuildTree(description, parent);
    root.SetPosition(position);
    root.SetRotation(rotation);
    // Runs last, so OnCreate finds the whole tree built and the root in its given place.
    CreateComponents(root);
    return root;
}

void Scene::Register(Component& component) {
    // Must be set before RefreshActive, as the active lists are sorted by this number. It only
    // grows, so it records registration order.
    component.m_sequence = m_nextSequence++;
    m_components.push_back(&component);
    StructureChanged();
    RefreshActive(component);
}

void Scene::Unregister(Component& component) {
    StructureChanged();
    ListIn(component, 0);
    for (size_t i = m_components.size(); i-- > 0;) {
        if (m_components[i] == &component) {
            // Cleared rather than erased, so that loops running over m_components by index keep
            // their place. Compact closes the gaps later.
            m_components[i] = nullptr;
            m_needsCompact = true;
            break;
        }
    }
}

void Scene::RefreshActive(Component& component) {
    // Has to be run again whenever one of these three conditions changes, or the active lists go
    // stale.
    component.m_activeAndEnabled =
        component.m_enabled && !component.m_destroyPending && component.m_object->ActiveInHierarchy();
    ListIn(component, component.m_activeAndEnabled ? ListsOf(component) : 0);
}

// Builds a mask with one bit for each active list the component belongs in; ListIn compares it
// with the mask of the lists it is in now.
uint8_t Scene::ListsOf(const Component& component) {
    uint8_t lists = 0;
    if (component.m_framePasses & Component::kDrawn) lists |= 1 << kDrawnList;
    if (component.m_framePasses & Component::kSimulated) lists |= 1 << kSimulatedList;
    if (component.Hears(Component::kUpdateEvent)) lists |= 1 << kUpdateList;
    if (component.Hears(Component::kLateUpdateEvent)) lists |= 1 << kLateUpdateList;
    if (component.Hears(Component::kPhysicsStepEvent)) lists |= 1 << kPhysicsStepList;
    return lists;
}

void Scene::ListIn(Component& component, uint8_t wanted) {
    if (wanted == component.m_listed) return;
    const auto before = [](const Component* listed, const Component* added) {
        return listed->m_sequence < added->m_sequence;
    };
    for (int which = 0; which < kActiveLists; ++which) {
        const uint8_t bit = static_cast<uint8_t>(1 << which);
        // Only lists whose bit differs are touched: going from 101 to 100 erases from list 0 alone
        // and raises only its version.
        if ((wanted & bit) == (component.m_listed & bit)) continue;
        std::vector<Component*>& list = m_active[which];
        // Sequence numbers are unique, so this finds either the component itself or its place.
        // Adding 8 to 3, 7, 9 puts it before 9, so a component enabled again returns to its old
        // position.
        const auto at = std::lower_bound(list.begin(), list.end(), &component, before);
        if (wanted & bit) {
            list.insert(at, &component);
        } else if (at != list.end() && *at == &component) {
            list.erase(at);
        }
        ++m_activeVersions[which];
    }
    component.m_listed = wanted;
}

void Scene::TryCreate(Component& component) {
    if (component.m_created || component.m_destroyPending || m_building) return;
    // Set before OnCreate runs, so a nested call cannot create the component twice.
    component.m_created = true;
    const auto at = std::lower_bound(
        m_awaitingStart.begin(), m_awaitingStart.end(), component.m_sequence,
        [](const AwaitingStart& waiting, uint64_t sequence) { return waiting.sequence < sequence; });
    // Queued before OnCreate, so nothing here touches the component after its handler, which may
    // destroy it.
    m_awaitingStart.insert(at, {component.m_sequence, Ref<Component>(&component)});
    component.OnCreate();
}

void Scene::Compact() {
    m_components.erase(std::remove(m_components.begin(), m_components.end(), nullptr), m_components.end());
    m_needsCompact = false;
}

// The object must be in its parent's list or among the roots, as the search result is used
// unchecked. The caller takes ownership, and dropping the result frees the object with its
// subtree.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    StructureChanged();
    ++m_hierarchyVersion;
    auto& owner = object.m_parent ? object.m_parent->m_children : m_roots;
    auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& owned) { return owned.get() == &object; });
    std::unique_ptr<GameObject> detached = std::move(*it);
    owner.erase(it);
    object.m_parent = nullptr;
    return detached;
}

void Scene::AttachTo(std::unique_ptr<GameObject> object, GameObject* parent) {
    StructureChanged();
    ++m_hierarchyVersion;
    object->m_parent = parent;
    (parent ? parent->m_children : m_roots).push_back(std::move(object));
}

void Scene::Destroy(GameObject& object) {
    if (object.m_destroyPending) return;
    // The mark makes repeated calls harmless; the object stays in the tree until FlushDestroyed.
    object.m_destroyPending = true;
    m_pendingObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.m_destroyPending) return;
    component.m_destroyPending = true;
    StructureChanged();
    // Takes the component out of the active lists at once, though it lives on until the flush.
    RefreshActive(component);
    m_pendingComponents.emplace_back(&component);
}

void Scene::DestroyTree(GameObject& object) {
    // Children go before their parent's own components. Nothing is freed here: components only get
    // OnDestroy, if they were created, and leave the scene's lists, so no pointer to them remains
    // there once the caller frees the tree.
    for (size_t i = 0; i < object.m_children.size(); ++i) DestroyTree(*object.m_children[i]);
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (component.m_created) component.OnDestroy();
        Unregister(component);
    }
}

void Scene::DestroyImmediate(GameObject& object) {
    Ref<GameObject> guard(&object);
    object.m_destroyPending = true;
    DestroyTree(object);
    if (!guard) return;  // an OnDestroy handler already took it
    // Taken out of the tree before it is freed, so its owner's list is already consistent when the
    // destructors run.
    std::unique_ptr<GameObject> doomed = Detach(object);
    doomed.reset();
}

void Scene::DestroyImmediate(Component& component) {
    // Fetched first because the last line frees the component.
    GameObject& object = component.Object();
    component.m_destroyPending = true;
    RefreshActive(component);
    if (component.m_created) component.OnDestroy();
    Unregister(component);
    object.RemoveComponent(component).reset();
}

void Scene::FlushDestroyed() {
    // Repeats because OnDestroy handlers may queue more. Each round moves the queue into a local
    // vector, so additions do not disturb the loop over it.
    while (!m_pendingObjects.empty() || !m_pendingComponents.empty()) {
        auto components = std::move(m_pendingComponents);
        m_pendingComponents.clear();
        for (Ref<Component>& component : components)
            if (component) DestroyImmediate(*component);
        auto objects = std::move(m_pendingObjects);
        m_pendingObjects.clear();
        for (Ref<GameObject>& object : objects)
            if (object) DestroyImmediate(*object);
    }
    // Compacting shifts indexes, so it waits until no pass is running over m_components.
    if (m_needsCompact && m_iterating == 0) Compact();
}

void Scene::DestroyAll() {
    while (!m_roots.empty()) DestroyImmediate(*m_roots.back());
    m_pendingObjects.clear();
    m_pendingComponents.clear();
    if (m_iterating == 0) Compact();
}

GameObject* Scene::Find(std::string_view name) const {
    // Each root is followed by its descendants before the next root, and the first match wins when
    // names repeat.
    for (const auto& root : m_roots) {
        if (root->Name() == name) return root.get();
        if (GameObject* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
}

int Scene::HierarchyIndex(const GameObject& object) {
    // AttachTo and Detach raise m_hierarchyVersion, so the tree is renumbered at most once per
    // change, on the next query.
    if (m_numberedVersion != m_hierarchyVersion) {
        int next = 0;
        for (const auto& root : m_roots) NumberHierarchy(*root, next);
        m_numberedVersion = m_hierarchyVersion;
    }
    return object.m_hierarchyIndex;
}

void Scene::NumberHierarchy(GameObject& object, int& next) {
    // Parents are numbered before their children: root A with children B and C, followed by root
    // D, gives 0, 1, 2, 3.
    object.m_hierarchyIndex = next++;
    for (const auto& child : object.m_children) NumberHierarchy(*child, next);
}

namespace {
bool Receives(const Component& component) { return component.IsActiveAndEnabled(); }
}  // namespace

void Scene::RunPhysicsStep() {
    ForEachHearing(kPhysicsStepList, Component::kPhysicsStepEvent, [](Component& component) {
        // Asks only for m_created, so a physics step can reach a component before its OnStart. The
        // handlers run ahead of the world's own step.
        if (component.m_created) component.OnPhysicsStep();
    });
    m_physics->AutoStep(Time::FixedDeltaTime());
}

void Scene::RunStartAndUpdate() {
    // By index: starts may create components, which join this pass when they come later.
    for (size_t i = 0; i < m_awaitingStart.size(); ++i) {
        Component* component = m_awaitingStart[i].component.Get();
        // A start that creates an earlier-sequenced component shifts the list, and this index then
        // meets the same entry again; m_started keeps it from starting twice.
        if (component && !component->m_started && Receives(*component)) {
            component->m_started = true;
            component->OnStart();
        }
    }
    // Components that are still inactive stay queued and start in the first pass that finds them
    // active.
    std::erase_if(m_awaitingStart, [](const AwaitingStart& waiting) {
        const Component* component = waiting.component.Get();
        return !component || component->m_started;
    });
    ForEachHearing(kUpdateList, Component::kUpdateEvent, [](Component& component) {
        // A component created during these updates has not started yet, so it waits for the next
        // call.
        if (component.m_started) component.OnUpdate();
    });
}

void Scene::RunLateUpdate() {
    ForEachHearing(kLateUpdateList, Component::kLateUpdateEvent, [](Component& component) {
        if (component.m_started) component.OnLateUpdate();
    });
}

void Scene::BroadcastPause(bool paused) {
    ForEachComponent([paused](Component& component) {
        // Needs creation but not a start, so a component can hear of a pause before its OnStart.
        if (component.m_created && Receives(component)) component.OnPause(paused);
    });
}

void Scene::BroadcastQuit() {
    ForEachComponent([](Component& component) {
        if (component.m_created && Receives(component)) component.OnQuit();
    });
}

}  // namespace skew
