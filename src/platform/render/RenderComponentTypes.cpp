/*
 * Pairs template type names with functions that add the matching component to a game object.
 */
#include "platform/render/RenderComponentTypes.h"

#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {
namespace {

template <class T>
void RegisterType(const char* name) {
    // The lambda captures nothing: T alone picks the component, so each name and type are paired
    // only where this is called.
    ComponentTypes::Register(name, [](GameObject& object) -> Component& { return object.AddComponent<T>(); });
}

}  // namespace

void RegisterRenderComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterType<SpriteRenderer>("SpriteRenderer");
    RegisterType<MeshFilter>("MeshFilter");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<ParticleSystem>("ParticleSystem");
}

}  // namespace skew
