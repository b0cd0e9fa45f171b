#pragma once

namespace skew {

class GameObject;

// Numbers the objects of a scene depth-first, roots in order: the order in which the UI draws,
// later over earlier, and so the reverse of the order in which it is hit.
class HierarchyOrder {
public:
    // Numbered afresh only after the hierarchy changed (see Scene::HierarchyIndex).
    static int Of(const GameObject& object);
};

}  // namespace skew
