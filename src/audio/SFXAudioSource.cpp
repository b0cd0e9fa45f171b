/*
 * Counts the time since removal was requested and destroys the object once its sound is over.
 */
#include "audio/SFXAudioSource.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace skew {

void SFXAudioSource::OnUpdate() {
    if (m_autoDestructionTime <= 0) return;
    m_autoDestructionTime += Time::DeltaTime();
    if (m_autoDestructionTime <= 1) return;
    const AudioSource* source = GetComponent<AudioSource>();
    // Without an AudioSource the second alone decides.
    if (source && source->IsPlaying()) return;
    GetScene().Destroy(Object());
}

}  // namespace skew
