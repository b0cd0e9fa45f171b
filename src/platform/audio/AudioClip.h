#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Template.h"

namespace skew {

// A sound in memory: interleaved 16-bit PCM made by our own code (the game synthesises its
// sounds), at its own sample rate, mono or stereo. Back ends convert it to the device format.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels);
    // Float samples in [-1, 1]; values beyond are clipped.
    AudioClip(std::string name, const std::vector<float>& samples, int sampleRate, int channels);

    const std::string& Name() const { return m_name; }
    const std::vector<int16_t>& Samples() const { return m_samples; }
    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    size_t FrameCount() const { return m_samples.size() / static_cast<size_t>(m_channels); }
    float Length() const;  // seconds

private:
    std::string m_name;
    std::vector<int16_t> m_samples;
    int m_sampleRate = 44100;
    int m_channels = 1;
};

}  // namespace skew
