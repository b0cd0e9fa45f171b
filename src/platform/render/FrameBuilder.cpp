#include "platform/render/FrameBuilder.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace skew {

void FrameBuilder::AdvanceParticles(Scene& scene, float dt) {
    scene.ForEachComponent([dt](Component& component) {
        if (auto* particles = dynamic_cast<ParticleSystem*>(&component);
            particles && particles->IsActiveAndEnabled())
            particles->Simulate(dt);
    });
}

void FrameBuilder::Build(Scene* scene, DrawList& list, Color clearColor) {
    list.Begin(Screen::Width(), Screen::Height());
    list.clearColor = clearColor;
    if (scene) {
        scene->ForEachComponent([&list](Component& component) {
            if (auto* renderer = dynamic_cast<Renderer*>(&component);
                renderer && renderer->IsActiveAndEnabled())
                renderer->Draw(list);
        });
    }
    list.Finish();
}

}  // namespace skew
