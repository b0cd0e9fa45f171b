#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace skew {

// The sound device through SDL2_mixer: one mixer channel per playing voice, clips converted
// to the device format once and kept while they live.
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the device; nullptr (and one log line) when there is none.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    int Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetMix(int voice, float gain, float pan) override;
    void SetPaused(bool paused) override;
    void SetMuted(bool muted) override;
    // The device keeps its own time; this starts the voices that waited for their clip.
    void Advance(float) override;

private:
    struct Chunk;
    struct Conversion;
    struct Voice {
        int channel = -1;  // -1 while it waits for its clip to be made
        std::shared_ptr<const AudioClip> clip;  // keeps the converted chunk alive while it plays
        bool loop = false;
        float gain = 1, pan = 0;
    };

    MixerAudioBackend(int frequency, unsigned short format, int channels);
    Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    // A long clip converted to the device format a piece at a time; its chunk once complete.
    Chunk* ConvertSome(const std::shared_ptr<const AudioClip>& clip, double seconds);
    Chunk* Load(const std::shared_ptr<const AudioClip>& clip, std::vector<unsigned char> pcm);
    int StartChannel(Chunk& chunk, bool loop);
    bool Start(int voice, Voice& state, Chunk* chunk);
    void ReleaseIdleTracks();
    void ApplyMix(int channel, float gain, float pan) const;

    int m_frequency;
    unsigned short m_format;
    int m_deviceChannels;
    std::map<const AudioClip*, std::unique_ptr<Chunk>> m_chunks;
    std::map<const AudioClip*, std::unique_ptr<Conversion>> m_conversions;
    std::map<int, Voice> m_voices;
    std::vector<int> m_channelVoice;  // the voice each mixer channel last played, 0 for none
    int m_lastVoice = 0;
    bool m_paused = false;
};

}  // namespace skew
