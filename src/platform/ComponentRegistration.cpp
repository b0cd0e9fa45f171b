/*
 * Runs the physics, render, UI and audio registrations on the first call; the flag is set before
 * them, so a repeated or re-entrant call returns at once.
 */
#include "platform/ComponentRegistration.h"

#include "platform/audio/AudioComponentTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponentTypes.h"
#include "platform/ui/UiComponentTypes.h"

namespace skew {

void RegisterEngineComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPhysicsComponentTypes();
    RegisterRenderComponentTypes();
    RegisterUiComponentTypes();
    RegisterAudioComponentTypes();
}

}  // namespace skew
