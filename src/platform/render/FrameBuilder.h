#pragma once
#include "platform/Math.h"

namespace skew {

class DrawList;
class Scene;

// Turns a scene into a frame's draw list; shared by the window and headless back ends so
// both draw the same picture.
class FrameBuilder {
public:
    // Advances every active particle system by dt seconds (the scaled frame time).
    static void AdvanceParticles(Scene& scene, float dt);
    // Gathers every active renderer in creation order, for the current Screen size.
    static void Build(Scene* scene, DrawList& list, Color clearColor);
};

}  // namespace skew
