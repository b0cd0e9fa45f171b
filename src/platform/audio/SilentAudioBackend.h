#pragma once
#include <map>

#include "platform/audio/AudioBackend.h"

namespace skew {

// Plays nothing but keeps time: a voice lasts its clip's length in advanced time, a looped one
// until stopped. Used headless, in tests and wherever no sound device opens.
class SilentAudioBackend : public AudioBackend {
public:
    int Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetMix(int, float, float) override {}
    void SetPaused(bool paused) override { m_paused = paused; }
    void SetMuted(bool) override {}
    void Advance(float seconds) override;

private:
    struct Voice {
        float length = 0;
        float elapsed = 0;
        bool loop = false;
    };
    std::map<int, Voice> m_voices;
    int m_lastVoice = 0;
    bool m_paused = false;
};

}  // namespace skew
