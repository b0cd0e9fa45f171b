#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"

namespace skew {

class Scene;

// A scene object: name, active flag, layer, a place in the hierarchy, a transform (position,
// rotation about z in degrees, scale) and components. Its parent owns it; a root is owned by
// the scene.
class GameObject : public HandleTarget {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& GetScene() const { return *m_scene; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    // Layers by name; "Default" is 0, other names get the next free number on first use.
    static int LayerFromName(std::string_view name);
    static const std::string& LayerName(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return m_destroyPending; }

    // Hierarchy. Reparenting keeps the world pose unless told otherwise; it takes effect at once.
    GameObject* Parent() const { return m_parent; }
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    size_t ChildCount() const { return m_children.size(); }
    GameObject* Child(size_t index) const { return m_children[index].get(); }
    int SiblingIndex() const;
    void DetachChildren();
    GameObject* FindChild(std::string_view name) const;  // direct children, first match
    // A path of child names separated by '/', or a name searched depth-first among descendants.
    GameObject* FindDescendant(std::string_view nameOrPath) const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    // Transform, local to the parent.
    Vec3 LocalPosition() const { return m_localPosition; }
    float LocalRotation() const { return m_localRotation; }
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 scale);
    // Transform in the world.
    Vec3 Position() const;
    float Rotation() const;
    Vec3 WorldScale() const;  // product of the scales up the hierarchy
    void SetPosition(Vec3 position);
    void SetRotation(float degrees);
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;  // rotation only
    // Moves the object without telling its components (the physics writing back its bodies).
    void SetWorldPoseFromPhysics(Vec2 position, float degrees);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    Component& AttachComponent(std::unique_ptr<Component> component);

private:
    friend class Scene;
    void UpdateActiveInHierarchy(bool parentActive);
    void NotifyTransform(TransformChange change);
    void NotifyActive();
    std::unique_ptr<Component> RemoveComponent(Component& component);

    Scene* m_scene;
    std::string m_name;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyPending = false;
    bool m_suppressCreate = false;  // set while a template is being built
    int m_hierarchyIndex = 0;       // see Scene::HierarchyIndex
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Vec3 m_localPosition;
    float m_localRotation = 0;
    Vec3 m_localScale{1, 1, 1};
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : m_components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyPending) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyPending)
            found.push_back(typed);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : m_children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !m_activeInHierarchy) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (const auto& child : m_children)
        for (T* below : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(below);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->m_parent)
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}

template <class T>
void ComponentTypes::Register(const std::string& type) {
    Register(type, [](GameObject& object) -> Component& { return object.AddComponent<T>(); });
}

}  // namespace skew
