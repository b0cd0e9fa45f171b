#pragma once
#include <memory>
#include <vector>

#include "audio/SFXClipList.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace skew {

class AudioClip;
class AudioSource;

// Sounds of the physical world, played at a world position so that the positioned sources
// pan them. Silent while the level selection covers the level that runs behind it.
class SFXPlayer3D : public Component {
public:
    std::vector<Ref<AudioSource>> m_audioSources3D;
    SFXClipList m_audioClipsHitSP1;
    SFXClipList m_audioClipsHitSP2;
    SFXClipList m_audioClipsHitSP3;
    SFXClipList m_audioClipsConcrete;
    SFXClipList m_audioClipsMetal;
    SFXClipList m_audioClipsExplosion;
    SFXClipList m_audioClipsBonusFall;
    SFXClipList m_audioClipsFinalExplosions;
    SFXClipList m_audioClipsBlockExplosionSP1;
    SFXClipList m_audioClipsBlockExplosionSP2;
    SFXClipList m_audioClipsBlockExplosionSP3;
    SFXClipList m_audioClipsGrab;
    SFXClipList m_audioClipsReturnShape;
    SFXClipList m_audioClipsFlip;
    SFXClipList m_audioClipsBadPickup;
    SFXClipList m_audioClipsGlassBreakSP1;
    SFXClipList m_audioClipsGlassBreakSP2;
    SFXClipList m_audioClipsGlassBreakSP3;
    SFXClipList m_audioClipsGlassCrackSP1;
    SFXClipList m_audioClipsGlassCrackSP2;
    SFXClipList m_audioClipsGlassCrackSP3;
    SFXClipList m_audioClipsEngineStart;
    SFXClipList m_audioClipsEngineStop;
    int m_nextSource = 0;

    static Ref<SFXPlayer3D> GetInstance();

    void PlaySFXHitSP1(Vec3 position);
    void PlaySFXHitSP2(Vec3 position);
    void PlaySFXHitSP3(Vec3 position);
    void PlaySFXMetal(Vec3 position);
    void PlaySFXConcrete(Vec3 position);
    void PlaySFXExplosion(Vec3 position);
    void PlaySFXBonusFall(Vec3 position);
    void PlaySFXFinalExplosions(Vec3 position);
    void PlaySFXBlockExplosionSP1(Vec3 position);
    void PlaySFXBlockExplosionSP2(Vec3 position);
    void PlaySFXBlockExplosionSP3(Vec3 position);
    void PlaySFXGrab(Vec3 position);
    void PlaySFXReturnShape(Vec3 position);
    void PlaySFXFlip(Vec3 position);
    void PlaySFXBadPickup(Vec3 position);
    void PlaySFXGlassBreakSP1(Vec3 position);
    void PlaySFXGlassBreakSP2(Vec3 position);
    void PlaySFXGlassBreakSP3(Vec3 position);
    void PlaySFXGlassCrackSP1(Vec3 position);
    void PlaySFXGlassCrackSP2(Vec3 position);
    void PlaySFXGlassCrackSP3(Vec3 position);
    void PlaySFXEngineStart(Vec3 position);
    void PlaySFXEngineStop(Vec3 position);

    // One variant of the list at the position; nothing for an empty list, an empty pool, an
    // SFX volume of 0 or less, or while the level selection is visible.
    void PlayRandomAt(const SFXClipList& clips, Vec3 position);
    void PlayClipAt(const std::shared_ptr<AudioClip>& clip, Vec3 position);

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Ref<SFXPlayer3D> s_instance;
};

}  // namespace skew
