#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace skew {
namespace {
std::vector<int16_t> ToInt16(const std::vector<float>& samples) {
    std::vector<int16_t> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(), [](float sample) {
        // NaN would make lround undefined; it plays as silence.
        const float clipped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        return static_cast<int16_t>(std::lround(clipped * 32767.0f));
    });
    return converted;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels)
    : m_name(std::move(name)) {
    // A malformed clip stays usable as an empty one, so a bad sound never stops the game.
    if (sampleRate <= 0 || (channels != 1 && channels != 2) ||
        samples.size() % static_cast<size_t>(channels) != 0) {
        Log("AudioClip(): BAD FORMAT for " + m_name + " (rate " + std::to_string(sampleRate) + ", channels " +
            std::to_string(channels) + ", samples " + std::to_string(samples.size()) +
            "); the clip is empty");
        return;
    }
    m_samples = std::move(samples);
    m_sampleRate = sampleRate;
    m_channels = channels;
}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate, int channels)
    : AudioClip(std::move(name), ToInt16(samples), sampleRate, channels) {}

float AudioClip::Length() const {
    return static_cast<float>(FrameCount()) / static_cast<float>(m_sampleRate);
}

}  // namespace skew
