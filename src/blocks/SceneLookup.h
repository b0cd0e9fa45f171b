#pragma once
#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace skew {

class GameObject;
class ParticleSystem;
class Scene;

// Look-ups by name shared by the block components.

// The descendants of root named in a list of names separated by ';', in list order. A name
// with no descendant is logged (as a template error of `owner`) and left out.
std::vector<Ref<GameObject>> FindDescendants(const GameObject& root, std::string_view names,
                                             std::string_view owner);

// The particle system on the scene object of that name, or none.
ParticleSystem* FindParticleSystem(const Scene& scene, std::string_view name);

}  // namespace skew
