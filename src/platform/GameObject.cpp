/*
 * Keeps a tree of scene objects whose active state and world transform follow from the parent
 * chain. World values are not cached: each read walks up to the root, while writes, apart from the
 * physics write-back, are announced down the subtree by NotifyTransform. Activation also flows
 * downwards, and on the way asks the scene to create components that were waiting for it. Objects
 * change owner through the scene's Detach and AttachTo; components stay owned by the object that
 * holds them.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <map>

#include "platform/Scene.h"

namespace skew {
namespace {
// One list shared by all scenes; a layer's number is its index here, so entries must not be
// removed or reordered.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

int GameObject::LayerFromName(std::string_view name) {
    auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

// Unknown numbers give an empty name. Copy the result to keep it: adding a layer may reallocate
// the list and end the reference.
const std::string& GameObject::LayerName(int layer) {
    static const std::string unnamed;
    const auto& names = LayerNames();
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : unnamed;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    // With no change here the children's inputs are unchanged too, so the whole subtree is
    // skipped. A child that is itself switched off stops the walk in the same way.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    NotifyActive();
    for (auto& child : m_children) child->UpdateActiveInHierarchy(now);
}

void GameObject::NotifyActive() {
    // Every component reads its new state before any of them hears of it.
    for (size_t i = 0; i < m_components.size(); ++i) m_scene->RefreshActive(*m_components[i]);
    // Components made while the object was inactive are created on its first activation.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (component.m_destroyPending) continue;
        // A component still waiting for creation goes to TryCreate and gets no OnActiveChanged
        // from this pass.
        if (m_activeInHierarchy && !component.m_created) {
            if (!m_suppressCreate) m_scene->TryCreate(component);
            continue;
        }
        if (component.m_created && component.m_enabled) component.OnActiveChanged(m_activeInHierarchy);
    }
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == m_parent) return;
    // Parenting to itself or to a descendant would form a cycle, and the walks up the parent chain
    // would never end.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) return;
    // The world pose must be read before Detach, because it is computed through the old parent.
    const Vec3 position = Position();
    const float rotation = Rotation();
    const Vec3 scale = WorldScale();
    std::unique_ptr<GameObject> self = m_scene->Detach(*this);
    m_scene->AttachTo(std::move(self), parent);
    if (keepWorldPose) {
        const Vec3 parentScale = parent ? parent->WorldScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 becomes a local 3; under a parent scale of
        // 0 no local value can restore it, so 6 is kept.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        m_localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                        divide(scale.z, parentScale.z)};
        m_localRotation = rotation - (parent ? parent->Rotation() : 0.0f);
        const Vec2 local = parent ? parent->InverseTransformPoint(position.XY()) : position.XY();
        m_localPosition = {local.x, local.y, position.z - (parent ? parent->Position().z : 0.0f)};
    }
    // Runs after the local transform is rewritten, so components created by this activation read
    // the final pose.
    UpdateActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
    NotifyTransform(TransformChange::Scale);
    NotifyTransform(TransformChange::Pose);
}

int GameObject::SiblingIndex() const {
    if (!m_parent) {
        for (size_t i = 0; i < m_scene->RootCount(); ++i)
            if (m_scene->Root(i) == this) return static_cast<int>(i);
        return -1;
    }
    for (size_t i = 0; i < m_parent->m_children.size(); ++i)
        if (m_parent->m_children[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The loop ends because each SetParent(nullptr) takes the last child out of m_children; the
// children become roots and keep their world pose.
void GameObject::DetachChildren() {
    while (!m_children.empty()) m_children.back()->SetParent(nullptr);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : m_children)
        if (child->m_name == name) return child.get();
    return nullptr;
}

// Each segment before a slash must be a direct child, and only the first match is followed. The
// last segment is searched at any depth, so "Arm/Hand" also finds a Hand inside Arm's child Lower.
GameObject* GameObject::FindDescendant(std::string_view nameOrPath) const {
    if (const size_t slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        GameObject* next = FindChild(nameOrPath.substr(0, slash));
        return next ? next->FindDescendant(nameOrPath.substr(slash + 1)) : nullptr;
    }
    // Direct children are checked first, so a near match wins over a deeper one in an earlier
    // branch.
    if (GameObject* direct = FindChild(nameOrPath)) return direct;
    for (const auto& child : m_children)
        if (GameObject* found = child->FindDescendant(nameOrPath)) return found;
    return nullptr;
}

// An object is not its own descendant, which is why SetParent tests that case separately.
bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* object = m_parent; object; object = object->m_parent)
        if (object == &ancestor) return true;
    return false;
}

void GameObject::SetLocalPosition(Vec3 position) {
    m_localPosition = position;
    NotifyTransform(TransformChange::Pose);
}

void GameObject::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    NotifyTransform(TransformChange::Pose);
}

void GameObject::SetLocalScale(Vec3 scale) {
    m_localScale = scale;
    NotifyTransform(TransformChange::Scale);
}

// Only x and y pass through the parent's scale and rotation; z is a plain sum up the chain.
Vec3 GameObject::Position() const {
    if (!m_parent) return m_localPosition;
    const Vec2 xy = m_parent->TransformPoint(m_localPosition.XY());
    return {xy.x, xy.y, m_parent->Position().z + m_localPosition.z};
}

float GameObject::Rotation() const {
    return m_parent ? m_parent->Rotation() + m_localRotation : m_localRotation;
}

Vec3 GameObject::WorldScale() const {
    if (!m_parent) return m_localScale;
    const Vec3 parent = m_parent->WorldScale();
    return {parent.x * m_localScale.x, parent.y * m_localScale.y, parent.z * m_localScale.z};
}

void GameObject::SetPosition(Vec3 position) {
    if (!m_parent) {
        SetLocalPosition(position);
        return;
    }
    const Vec2 local = m_parent->InverseTransformPoint(position.XY());
    SetLocalPosition({local.x, local.y, position.z - m_parent->Position().z});
}

void GameObject::SetRotation(float degrees) {
    SetLocalRotation(m_parent ? degrees - m_parent->Rotation() : degrees);
}

// Scales, rotates, then translates, and repeats this in each ancestor. With scale 2, rotation 180
// and position (5, 0), the point (1, 0) becomes (2, 0), (-2, 0) and then (3, 0).
Vec2 GameObject::TransformPoint(Vec2 local) const {
    const Vec2 scaled{local.x * m_localScale.x, local.y * m_localScale.y};
    const Vec2 inParent = Rotate(scaled, m_localRotation) + m_localPosition.XY();
    return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, starting from the root: (3, 0) in the example there
// returns to (1, 0). A zero scale has no inverse, so that axis reads 0.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    const Vec2 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vec2 unrotated = Rotate(inParent - m_localPosition.XY(), -m_localRotation);
    auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {divide(unrotated.x, m_localScale.x), divide(unrotated.y, m_localScale.y)};
}

Vec2 GameObject::TransformDirection(Vec2 local) const { return Rotate(local, Rotation()); }

void GameObject::SetWorldPoseFromPhysics(Vec2 position, float degrees) {
    const float parentRotation = m_parent ? m_parent->Rotation() : 0.0f;
    const Vec2 local = m_parent ? m_parent->InverseTransformPoint(position) : position;
    // The physics pose is two-dimensional, so the local z is kept. Writing the fields directly
    // avoids the OnTransformWritten calls that the setters would send.
    m_localPosition = {local.x, local.y, m_localPosition.z};
    m_localRotation = degrees - parentRotation;
}

// Descendants are told as well, since their world transforms depend on this one. Components not
// yet created or about to be destroyed are passed over.
void GameObject::NotifyTransform(TransformChange change) {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (component.m_created && !component.m_destroyPending) component.OnTransformWritten(change);
    }
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->NotifyTransform(change);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.m_object = this;
    m_components.push_back(std::move(component));
    // The owner is set and the component stored before the scene sees it, so it can already be
    // reached through its object. On an inactive object creation is left to NotifyActive.
    m_scene->Register(added);
    if (!m_suppressCreate && m_activeInHierarchy) m_scene->TryCreate(added);
    return added;
}

// Hands ownership to the caller, so the component outlives its removal from the list; returns null
// if this object does not own it.
std::unique_ptr<Component> GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it == m_components.end()) return nullptr;
    std::unique_ptr<Component> removed = std::move(*it);
    m_components.erase(it);
    return removed;
}

}  // namespace skew
