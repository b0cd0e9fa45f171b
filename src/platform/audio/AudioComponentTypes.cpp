/*
 * Must run before a template naming AudioSource is instantiated, or no factory is found.
 */
#include "platform/audio/AudioComponentTypes.h"

#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace skew {

void RegisterAudioComponentTypes() { ComponentTypes::Register<AudioSource>("AudioSource"); }

}  // namespace skew
