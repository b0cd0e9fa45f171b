/*
 * Holds the steps shared by the two sound players, which keep the pool and the turn counter
 * themselves and pass them in.
 */
#include "audio/SFXPool.h"

#include "catalogue/SettingsManager.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"

namespace skew {

float CurrentVolumeSFX() {
    Ref<SettingsManager> settings = SettingsManager::GetInstance();
    return settings ? settings->m_volumeSFX : 0.0f;
}

const std::shared_ptr<AudioClip>* DrawVariant(const SFXClipList& clips) {
    if (clips.empty()) return nullptr;
    // The upper bound is exclusive: 4 clips give an index from 0 to 3. The pointer leads into the
    // caller's list and holds only while that list is unchanged.
    return &clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

AudioSource* TakeTurn(const std::vector<Ref<AudioSource>>& pool, int& next) {
    if (pool.empty()) return nullptr;
    // A field written from outside may hold anything; it still names a source of the pool.
    if (next < 0 || next >= static_cast<int>(pool.size())) next = 0;
    AudioSource* source = pool[static_cast<size_t>(next)].Get();
    // In a pool of 3, next runs 0, 1, 2 and then 0 again.
    next = (next + 1) % static_cast<int>(pool.size());
    return source;
}

void StartOn(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volume) {
    source.SetClip(clip);
    source.SetVolume(volume);
    source.Play();
}

}  // namespace skew
