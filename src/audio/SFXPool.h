#pragma once
#include <memory>
#include <vector>

#include "audio/SFXClipList.h"
#include "platform/Handle.h"

namespace skew {

class AudioClip;
class AudioSource;

// What both sound players share: the volume rule, the draw of a variant and the turn-taking
// through the pool.

// The settings' SFX volume; 0 (silence) while no settings are loaded.
float CurrentVolumeSFX();

// One clip drawn uniformly with the engine's generator; nullptr, without a draw, when empty.
const std::shared_ptr<AudioClip>* DrawVariant(const SFXClipList& clips);

// The pool source at `next`, advancing `next` round the pool; nullptr for an empty pool (and
// `next` stays). A destroyed source still takes its turn, so the rotation stays fixed.
AudioSource* TakeTurn(const std::vector<Ref<AudioSource>>& pool, int& next);

// Gives the source the clip and the volume and starts it, cutting off what it played.
void StartOn(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volume);

}  // namespace skew
