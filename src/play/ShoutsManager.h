#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;

// The shouts: one picture at a time, shown when blocks fall off the playfield; opaque for a
// second, then fading out during the next.
class ShoutsManager : public Component {
public:
    static constexpr float kShoutTime = 2;

    std::vector<Ref<GameObject>> m_shouts;  // set in the scene; each has a SpriteRenderer
    float m_shoutTime = 0;

    static Ref<ShoutsManager> GetInstance();

    // Shows shout number index and hides every other; an index outside the list hides all.
    void EnableShout(int index);
    void EnableShoutRandom();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static inline Ref<ShoutsManager> s_instance;
};

}  // namespace skew
