/*
 * Plays sounds at a point in the world through its own pool of positioned sources. A named method
 * passes its clip list and the position to PlayRandomAt, which decides whether the sound may be
 * heard and draws a variant; PlayClipAt then moves the next source to the position and starts it.
 * The turn counter is separate from that of the player without positions, so the two cannot cut
 * each other off through their counters.
 */
#include "audio/SFXPlayer3D.h"

#include "audio/SFXPool.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/ScreenCover.h"

namespace skew {

Ref<SFXPlayer3D> SFXPlayer3D::GetInstance() { return s_instance; }

void SFXPlayer3D::OnCreate() { s_instance = this; }

void SFXPlayer3D::OnDestroy() {
    // Only the registered player clears the instance, so one created later stays registered when
    // this one goes.
    if (s_instance == this) s_instance = nullptr;
}

void SFXPlayer3D::PlayRandomAt(const SFXClipList& clips, Vec3 position) {
    // Like the screen test below, this comes before the draw, so a sound that is not heard leaves
    // the random sequence and the pool's turn as they were.
    if (clips.empty() || CurrentVolumeSFX() <= 0) return;
    // The level loaded behind the level selection goes on colliding; it is not heard.
    if (CoveringScreens().levelSelection) return;
    if (const std::shared_ptr<AudioClip>* clip = DrawVariant(clips)) PlayClipAt(*clip, position);
}

void SFXPlayer3D::PlayClipAt(const std::shared_ptr<AudioClip>& clip, Vec3 position) {
    // PlayClipAt makes no test of its own for volume or screens: a direct call takes a turn even
    // at volume 0 and also starts while the level selection is up.
    AudioSource* source = TakeTurn(m_audioSources3D, m_nextSource);
    if (!source) return;
    // The source's whole object is moved, before the start, so the sound begins at its new place.
    // Each pool source therefore needs an object of its own, or moving one would shift another
    // that is still playing.
    source->Object().SetPosition(position);
    StartOn(*source, clip, CurrentVolumeSFX());
}

void SFXPlayer3D::PlaySFXHitSP1(Vec3 position) { PlayRandomAt(m_audioClipsHitSP1, position); }
// The caller chooses the variant for its game; nothing here knows which game is running.
void SFXPlayer3D::PlaySFXHitSP2(Vec3 position) { PlayRandomAt(m_audioClipsHitSP2, position); }
void SFXPlayer3D::PlaySFXHitSP3(Vec3 position) { PlayRandomAt(m_audioClipsHitSP3, position); }
void SFXPlayer3D::PlaySFXMetal(Vec3 position) { PlayRandomAt(m_audioClipsMetal, position); }
void SFXPlayer3D::PlaySFXConcrete(Vec3 position) { PlayRandomAt(m_audioClipsConcrete, position); }
void SFXPlayer3D::PlaySFXExplosion(Vec3 position) { PlayRandomAt(m_audioClipsExplosion, position); }
void SFXPlayer3D::PlaySFXBonusFall(Vec3 position) { PlayRandomAt(m_audioClipsBonusFall, position); }
void SFXPlayer3D::PlaySFXFinalExplosions(Vec3 position) { PlayRandomAt(m_audioClipsFinalExplosions, position); }
void SFXPlayer3D::PlaySFXBlockExplosionSP1(Vec3 position) { PlayRandomAt(m_audioClipsBlockExplosionSP1, position); }
void SFXPlayer3D::PlaySFXBlockExplosionSP2(Vec3 position) { PlayRandomAt(m_audioClipsBlockExplosionSP2, position); }
void SFXPlayer3D::PlaySFXBlockExplosionSP3(Vec3 position) { PlayRandomAt(m_audioClipsBlockExplosionSP3, position); }
void SFXPlayer3D::PlaySFXGrab(Vec3 position) { PlayRandomAt(m_audioClipsGrab, position); }
void SFXPlayer3D::PlaySFXReturnShape(Vec3 position) { PlayRandomAt(m_audioClipsReturnShape, position); }
void SFXPlayer3D::PlaySFXFlip(Vec3 position) { PlayRandomAt(m_audioClipsFlip, position); }
void SFXPlayer3D::PlaySFXBadPickup(Vec3 position) { PlayRandomAt(m_audioClipsBadPickup, position); }
void SFXPlayer3D::PlaySFXGlassBreakSP1(Vec3 position) { PlayRandomAt(m_audioClipsGlassBreakSP1, position); }
void SFXPlayer3D::PlaySFXGlassBreakSP2(Vec3 position) { PlayRandomAt(m_audioClipsGlassBreakSP2, position); }
void SFXPlayer3D::PlaySFXGlassBreakSP3(Vec3 position) { PlayRandomAt(m_audioClipsGlassBreakSP3, position); }
void SFXPlayer3D::PlaySFXGlassCrackSP1(Vec3 position) { PlayRandomAt(m_audioClipsGlassCrackSP1, position); }
void SFXPlayer3D::PlaySFXGlassCrackSP2(Vec3 position) { PlayRandomAt(m_audioClipsGlassCrackSP2, position); }
void SFXPlayer3D::PlaySFXGlassCrackSP3(Vec3 position) { PlayRandomAt(m_audioClipsGlassCrackSP3, position); }
void SFXPlayer3D::PlaySFXEngineStart(Vec3 position) { PlayRandomAt(m_audioClipsEngineStart, position); }
void SFXPlayer3D::PlaySFXEngineStop(Vec3 position) { PlayRandomAt(m_audioClipsEngineStop, position); }

}  // namespace skew
