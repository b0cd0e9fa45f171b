/*
 * Holds what drawable components share: a sort key, a material, the mapping from local space to
 * screen pixels, and bounds. The layer's number is found lazily in Key, by comparing a stored
 * generation with that of SortingLayers. A flag beside the material pointer tells MaterialInstance
 * whether it must clone before handing out a writable material.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"

namespace skew {

Renderer::Renderer() { JoinFramePass(kDrawn); }
Renderer::~Renderer() = default;

void Renderer::SetSortingLayerName(const std::string& name) {
    m_sortingLayerName = name;
    // Forces the next Key to look the new name up, even though the layers' own generation has not
    // changed.
    m_sortingLayerGeneration = -1;
}

DrawKey Renderer::Key() const {
    if (m_sortingLayerGeneration != SortingLayers::Generation()) {
        m_sortingLayer = SortingLayers::Value(m_sortingLayerName);
        m_sortingLayerGeneration = SortingLayers::Generation();
    }
    return {m_sortingLayer, m_sortingOrder};
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    // Even a material this renderer cloned earlier counts as shared once set here, so the next
    // MaterialInstance clones again.
    m_ownsMaterial = false;
}

Material& Renderer::MaterialInstance() {
    if (!m_ownsMaterial) {
        m_material = m_material ? m_material->Clone() : Material::Create();
        m_ownsMaterial = true;
    }
    return *m_material;
}

float Renderer::FlashAmount() const {
    return m_material ? m_material->FlashWhite() : 0.0f;
}

namespace {

// The object's local space in the world, one turn per level of the hierarchy (mapping three
// points through TransformPoint would turn three times per level).
Renderer::AffineMap LocalToWorld(const GameObject& object) {
    const Vec3 scale = object.LocalScale();
    const Vec2 axisX = Rotate({scale.x, 0}, object.LocalRotation());
    const Vec2 axisY = Rotate({0, scale.y}, object.LocalRotation());
    const Vec2 origin = object.LocalPosition().XY();
    if (!object.Parent()) return {origin, axisX, axisY};
    const Renderer::AffineMap parent = LocalToWorld(*object.Parent());
    // The origin maps as a point, the axes as directions without the parent's origin. Unrotated, a
    // parent at (10, 0) with scale 2 puts a child at (3, 0) with scale 1 at (16, 0), its x axis
    // (2, 0).
    return {parent(origin), parent.axisX * axisX.x + parent.axisY * axisX.y,
            parent.axisX * axisY.x + parent.axisY * axisY.y};
}

}  // namespace

Renderer::AffineMap Renderer::ScreenMapping() const {
    const AffineMap world = LocalToWorld(Object());
    const Vec2 origin = Camera::WorldToScreen(world.origin);
    const float ppu = Camera::PixelsPerUnit();
    return {origin, world.axisX * ppu, world.axisY * ppu};
}

Rect Renderer::WorldBounds() const { return WorldBoundsOf({}); }

Rect Renderer::WorldBoundsOf(std::span<const Vec2> localPoints) const {
    if (localPoints.empty()) {
        const Vec2 p = Object().Position().XY();
        return {p.x, p.y, 0, 0};
    }
    // Starts from the first point, not from zero, which would stretch the rectangle to the world's
    // origin.
    Vec2 low = Object().TransformPoint(localPoints[0]), high = low;
    for (Vec2 local : localPoints) {
        const Vec2 p = Object().TransformPoint(local);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Renderer::ApplyRendererFields(const TemplateFields& fields) {
    if (fields.Has("sortingLayer")) SetSortingLayerName(fields.Get<std::string>("sortingLayer", "Default"));
    m_sortingOrder = fields.Get<int>("sortingOrder", m_sortingOrder);
    // Without a material asset the current one stays.
    if (auto material = fields.GetAsset<Material>("material")) SetSharedMaterial(std::move(material));
}

}  // namespace skew
