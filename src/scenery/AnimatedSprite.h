#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class Sprite;
class SpriteRenderer;

// Shows its frames one after the other, m_frameTimeS each, from a random first frame.
class AnimatedSprite : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> m_frames;
    float m_frameTimeS = 0.2f;
    float m_time = 0;
    int m_frameIndex = 0;
    Ref<SpriteRenderer> m_renderer;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace skew
