#pragma once

namespace skew {

// Makes "SFXAudioSource" known to templates. Idempotent.
void RegisterSoundComponentTypes();

}  // namespace skew
