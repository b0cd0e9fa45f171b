/*
 * Ties the name SFXAudioSource to its class for lookups by name.
 */
#include "audio/SoundComponentTypes.h"

#include "audio/SFXAudioSource.h"
#include "platform/GameObject.h"

namespace skew {

void RegisterSoundComponentTypes() { ComponentTypes::Register<SFXAudioSource>("SFXAudioSource"); }

}  // namespace skew
