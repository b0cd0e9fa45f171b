/*
 * Keeps each voice as a length and an elapsed time that Advance moves on; a voice counts as
 * playing exactly while it is in the map.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace skew {

int SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip, bool loop, float, float) {
    const float length = clip ? clip->Length() : 0.0f;
    if (length <= 0) return 0;  // an empty clip is over before it starts, looped or not
    m_voices[++m_lastVoice] = {length, 0.0f, loop};
    return m_lastVoice;
}

void SilentAudioBackend::Stop(int voice) { m_voices.erase(voice); }

bool SilentAudioBackend::IsPlaying(int voice) const { return m_voices.count(voice) != 0; }

void SilentAudioBackend::Advance(float seconds) {
    if (m_paused || seconds <= 0) return;
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& voice = it->second;
        voice.elapsed += seconds;
        if (voice.loop) {
            // Keeps the overshoot, even over several rounds: 2.5 s into a 1 s clip becomes 0.5.
            // The length is above zero because Play refuses the rest.
            voice.elapsed = std::fmod(voice.elapsed, voice.length);
            ++it;
        } else if (voice.elapsed >= voice.length) {
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace skew
