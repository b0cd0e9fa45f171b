#pragma once
#include <memory>

namespace skew {

class AudioClip;

// Where voices play: the sound device or a silent clock. A voice number names one playing
// of a clip; 0 names none, and numbers are never reused, so a stale number reads as stopped.
// Gain is 0..1, pan -1 (left) .. 1 (right).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual int Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetMix(int voice, float gain, float pan) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void SetMuted(bool muted) = 0;
    // Real (unscaled) time since the last call; paused voices do not advance.
    virtual void Advance(float seconds) = 0;
};

}  // namespace skew
