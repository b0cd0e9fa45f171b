/*
 * Gives a particle burst a random colour and plays its sound on creation, then destroys its own
 * object once the particle system stops playing. Without a particle system the object goes in its
 * first update.
 */
#include "play/Fireworks.h"

#include "audio/SFXPlayer3D.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/ScreenCover.h"

namespace skew {
namespace {
constexpr Color kColours[] = {
    {0.99f, 0.78f, 0.24f, 1}, {0.63f, 0.99f, 0.24f, 1}, {0.24f, 0.62f, 0.99f, 1}, {0.99f, 0.34f, 0.24f, 1}};
}  // namespace

void Fireworks::OnCreate() {
    m_particleSystem = GetComponent<ParticleSystem>();
    // The 4 is the number of entries in kColours and has to change with it.
    const int colour = Random::Range(0, 4);
    if (m_particleSystem) m_particleSystem->settings.startColor = kColours[colour];
    // Behind the level selection the celebration goes on in silence.
    if (CoveringScreens().levelSelection) return;
    if (Ref<SFXPlayer3D> sfx = SFXPlayer3D::GetInstance()) sfx->PlaySFXFinalExplosions(Object().Position());
}

void Fireworks::OnUpdate() {
    if (!m_particleSystem || !m_particleSystem->IsPlaying()) GetScene().Destroy(Object());
}

}  // namespace skew
