/*
 * Holds the 16-bit samples of a sound, which are given at construction, rendered whole on first
 * use, or made in steps over several PrepareFor() calls. Samples() leads through the once flag to
 * RenderNow(), which also finishes steps left half done. Deferred samples arrive as floats, are
 * fitted to the promised length and then converted. The progress of a stepped clip lives in
 * mutable members guarded by m_stepping.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace skew {
namespace {
// Scales symmetrically: 1.0 gives 32767 and -1.0 gives -32767, so -32768 does not occur.
int16_t ToInt16(float sample) {
    // NaN would make the rounding undefined; it plays as silence.
    const float clipped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lrint(clipped * 32767.0f));
}

std::vector<int16_t> ToInt16(const std::vector<float>& samples) {
    std::vector<int16_t> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(), [](float sample) { return ToInt16(sample); });
    return converted;
}
}  // namespace

// On failure the default rate and channel count stay, so Length() never divides by zero. The
// channel test must come before the remainder, which would divide by zero for 0 channels. Deferred
// clips pass 0 samples, so for them only rate and channels count.
bool AudioClip::CheckFormat(size_t sampleCount, int sampleRate, int channels) {
    // A malformed clip stays usable as an empty one, so a bad sound never stops the game.
    if (sampleRate <= 0 || (channels != 1 && channels != 2) || sampleCount % static_cast<size_t>(channels) != 0) {
        Log("AudioClip(): BAD FORMAT for " + m_name + " (rate " + std::to_string(sampleRate) + ", channels " +
            std::to_string(channels) + ", samples " + std::to_string(sampleCount) + "); the clip is empty");
        return false;
    }
    m_sampleRate = sampleRate;
    m_channels = channels;
    return true;
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels)
    : m_name(std::move(name)) {
    if (!CheckFormat(samples.size(), sampleRate, channels)) return;
    m_samples = std::move(samples);
    // A frame is one sample per channel: 88200 stereo samples are 44100 frames.
    m_frameCount = m_samples.size() / static_cast<size_t>(m_channels);
}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate, int channels)
    : AudioClip(std::move(name), ToInt16(samples), sampleRate, channels) {}

AudioClip::AudioClip(std::string name, size_t frameCount, int sampleRate, int channels, Render render)
    : m_name(std::move(name)) {
    // Returning here leaves the clip marked as rendered with 0 frames, so it counts as complete
    // and empty.
    if (!render || !CheckFormat(0, sampleRate, channels)) return;
    m_frameCount = frameCount;
    m_render = std::move(render);
    m_isRendered = false;
}

AudioClip::AudioClip(std::string name, size_t frameCount, int sampleRate, int channels, Steps steps)
    : m_name(std::move(name)) {
    if (!steps.work || !steps.take || !CheckFormat(0, sampleRate, channels)) return;
    m_frameCount = frameCount;
    m_steps = std::move(steps);
    m_isStepped = true;
    m_isRendered = false;
}

// Can be resumed: m_isMade and m_converted record how far earlier calls came. False means the time
// ran out, true that every sample is converted.
bool AudioClip::StepUntil(std::chrono::steady_clock::time_point until) const {
    if (!m_isMade) {
        // At least one step, more while time is left.
        for (;;) {
            // Measured before the step, so a step that uses up the time is followed by one more
            // with 0 seconds before the call gives up. The far deadline from RenderNow() is cut to
            // 3600 seconds a step.
            const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
            if (m_steps.work(std::clamp(left, 0.0, 3600.0))) break;
            if (left <= 0) return false;
        }
        m_made = m_steps.take();
        m_steps = {};  // what it captured is no longer needed
        const size_t expected = m_frameCount * static_cast<size_t>(m_channels);
        if (m_made.size() != expected) {
            Log("AudioClip(): " + m_name + " rendered " + std::to_string(m_made.size()) + " samples, not " +
                std::to_string(expected) + "; cut or padded to its length");
            m_made.resize(expected, 0.0f);
        }
        // Sized once up front, because the pieces below write by index.
        m_samples.resize(expected);
        m_converted = 0;
        m_isMade = true;
    }
    // The conversion of a long track is itself a few milliseconds: it goes in pieces too.
    constexpr size_t kPiece = 1 << 17;
    while (m_converted < m_made.size()) {
        const size_t end = std::min(m_made.size(), m_converted + kPiece);
        for (size_t i = m_converted; i < end; ++i) m_samples[i] = ToInt16(m_made[i]);
        m_converted = end;
        // The deadline is not checked after the last piece, so a clip finished late still reports
        // true.
        if (m_converted < m_made.size() && std::chrono::steady_clock::now() >= until) return false;
    }
    // Assigning a new vector frees the memory, which clear() would keep. Being empty, it also lets
    // a later call return true at once, as happens when Samples() follows a finished PrepareFor().
    m_made = std::vector<float>();
    return true;
}

bool AudioClip::PrepareFor(double seconds) const {
    if (m_isRendered) return true;
    if (m_isStepped) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(std::clamp(seconds, 0.0, 3600.0)));
        // If another thread holds the lock, this call gives up instead of blocking the frame.
        const std::unique_lock<std::mutex> lock(m_stepping, std::try_to_lock);
        if (!lock.owns_lock() || !StepUntil(until)) return false;
    }  // released: Samples() takes it again
    Samples();  // marks a stepped clip complete; makes a render that cannot be split
    return true;
}

// Runs inside the once flag of Samples(). For a stepped clip it waits for a PrepareFor() in
// progress on another thread, then carries on from there.
void AudioClip::RenderNow() const {
    if (m_isStepped) {
        const std::lock_guard<std::mutex> lock(m_stepping);
        while (!StepUntil(std::chrono::steady_clock::time_point::max())) {
        }
        m_isRendered = true;
        return;
    }
    // A clip built from ready samples has no render function and keeps what it has.
    if (!m_render) return;
    std::vector<float> rendered = m_render();
    m_render = nullptr;  // what it captured is no longer needed
    const size_t expected = m_frameCount * static_cast<size_t>(m_channels);
    if (rendered.size() != expected) {
        Log("AudioClip(): " + m_name + " rendered " + std::to_string(rendered.size()) + " samples, not " +
            std::to_string(expected) + "; cut or padded to its length");
        rendered.resize(expected, 0.0f);
    }
    m_samples = ToInt16(rendered);
    // Set last, so a thread that sees IsRendered() true finds the samples filled.
    m_isRendered = true;
}

// Threads arriving during the render block until it is done, then share the same vector.
const std::vector<int16_t>& AudioClip::Samples() const {
    std::call_once(m_rendered, [this] { RenderNow(); });
    return m_samples;
}

// 22050 frames at 44100 Hz last 0.5 seconds.
float AudioClip::Length() const {
    return static_cast<float>(m_frameCount) / static_cast<float>(m_sampleRate);
}

}  // namespace skew
