#pragma once
#include <memory>
#include <optional>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;
class Material;
class Mesh;

// A block drawn by a mesh built to its exact measures, framed by an outline and underlaid by a
// drop shadow. Template fields: materialDropShadow (Material).
class BlockBG : public Component {
public:
    static constexpr float kOutlineWidth = 0.04f;

    static inline float s_depthOffset = 0;
    std::shared_ptr<Material> m_materialDropShadow;
    Ref<GameObject> m_dropShadow;

    // Builds the mesh, collider, outline, corner points and drop shadow from the block's
    // record, at local scale 1. Runs at first activation; edit mode runs it after a resize.
    void Retexture();
    // Destroys the drop shadow, which lives outside the block.
    void Quit();
    static std::shared_ptr<Mesh> CloneMesh(const Mesh& mesh);

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnStart() override;
    // A block cleared with its level goes without vanishing: its shadow must not stay behind.
    void OnDestroy() override;

private:
    // The depth the block had before its first build: every build offsets from it, so that
    // rebuilding after a resize does not push the block further back each time.
    std::optional<float> m_depthBeforeFirstBuild;
};

}  // namespace skew
