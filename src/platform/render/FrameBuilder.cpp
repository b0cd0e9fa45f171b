#include "platform/render/FrameBuilder.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace skew {

void FrameBuilder::AdvanceParticles(Scene& scene, float dt) {
    // By index: the list is the scene's own and stays valid should a pass change it.
    const std::vector<Component*>& systems = scene.ActiveInPass(Component::kSimulated);
    for (size_t i = 0; i < systems.size(); ++i) static_cast<ParticleSystem*>(systems[i])->Simulate(dt);
}

void FrameBuilder::Build(Scene* scene, DrawList& list, Color clearColor) {
    list.Begin(Screen::Width(), Screen::Height());
    list.clearColor = clearColor;
    if (scene) {
        const std::vector<Component*>& renderers = scene->ActiveInPass(Component::kDrawn);
        for (size_t i = 0; i < renderers.size(); ++i) static_cast<Renderer*>(renderers[i])->Draw(list);
    }
    list.Finish();
}

}  // namespace skew
