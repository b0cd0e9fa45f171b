#pragma once

namespace skew {

class GameObject;
class Scene;

// Numbers the objects of a scene depth-first, roots in order: the order in which the UI draws,
// later over earlier, and so the reverse of the order in which it is hit.
class HierarchyOrder {
public:
    // Counted afresh once a frame, or sooner when the object is new.
    static int Of(const GameObject& object);
    static void Recount(const Scene& scene);
};

}  // namespace skew
