#pragma once

namespace skew {

// Makes "AudioSource" known to templates. Idempotent.
void RegisterAudioComponentTypes();

}  // namespace skew
