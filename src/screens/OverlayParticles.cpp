/*
 * Projects each particle's world position to the screen and adds a textured square there under the
 * graphic's own overlay key; without a particle system or a key it draws nothing.
 */
#include "screens/OverlayParticles.h"

#include "platform/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"

namespace skew {

void OverlayParticles::Draw(DrawList& list) {
    ParticleSystem* particles = m_particles.Get();
    const std::optional<DrawKey> key = OverlayKey();
    if (!particles || !key) return;
    // Half the square's side in pixels: 0.09 units at 100 pixels per unit give 4.5.
    const float half = m_size * Camera::PixelsPerUnit() / 2;
    const Color color = DrawColor();
    const Texture* dot = ParticleSystem::DefaultTexture().get();
    for (size_t i = 0; i < particles->ParticleCount(); ++i) {
        const Vec2 at = Camera::WorldToScreen(particles->ParticlePosition(i));
        const Vec2 corners[4] = {at + Vec2{-half, -half}, at + Vec2{half, -half}, at + Vec2{half, half},
                                 at + Vec2{-half, half}};
        list.AddQuad(dot, *key, corners, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {color, color, color, color}, 0);
    }
}

}  // namespace skew
