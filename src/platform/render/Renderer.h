#pragma once
#include <memory>
#include <span>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/DrawList.h"

namespace skew {

class Material;

// Base of every component that puts geometry into the frame (sprites, meshes, particles, and
// the UI's own controls). Each frame the back end asks every active and enabled renderer, in
// creation order, to Draw; the draw list then orders them by sorting layer and sorting order.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    virtual void Draw(DrawList& list) = 0;

    const std::string& SortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(const std::string& name);  // see SortingLayers
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    DrawKey Key() const;

    // The material drawn with; several renderers may share one. MaterialInstance() gives this
    // renderer its own copy on first use, so a flash shows on this renderer alone.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    Material& MaterialInstance();
    // "_flashWhite" of the material, 0 without one.
    float FlashAmount() const;

    // The world rectangle covered, for picking; by default the object's position alone.
    virtual Rect WorldBounds() const;

    // A chain of moves, turns and scales (shears included) as where the origin and the two
    // unit axes land.
    struct AffineMap {
        Vec2 origin, axisX, axisY;
        Vec2 operator()(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    };
    // The object's local space in screen pixels (origin bottom-left).
    AffineMap ScreenMapping() const;

protected:
    // The world rectangle around local points, for WorldBounds.
    Rect WorldBoundsOf(std::span<const Vec2> localPoints) const;
    // Reads the fields every renderer understands: sortingLayer (string), sortingOrder (int),
    // material (Material asset).
    void ApplyRendererFields(const TemplateFields& fields);

private:
    std::string m_sortingLayerName = "Default";
    // The layer's position, looked up again when the order of layers changes.
    mutable int m_sortingLayer = 0;
    mutable int m_sortingLayerGeneration = -1;
    int m_sortingOrder = 0;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
};

}  // namespace skew
