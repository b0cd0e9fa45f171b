#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;
class Material;

// A block drawn by a mesh built to its exact measures, framed by an outline and underlaid by a
// drop shadow. Template fields: materialDropShadow (Material).
class BlockBG : public Component {
public:
    static inline float s_depthOffset = 0;
    std::shared_ptr<Material> m_materialDropShadow;
    Ref<GameObject> m_dropShadow;

    void ApplyTemplateFields(const TemplateFields& fields) override;
};

}  // namespace skew
