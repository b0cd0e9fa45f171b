#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Template.h"

namespace skew {

// A sound in memory: interleaved 16-bit PCM made by our own code (the game synthesises its
// sounds), at its own sample rate, mono or stereo. Back ends convert it to the device format.
//
// A clip may also be deferred: its length is known at once, its samples are made by a render
// function on the first call of Samples() (or Prepare()). Nothing that only needs the length
// (the silent back end, headless runs) pays for the synthesis. Rendering is guarded by a once
// flag, so a worker thread may prepare a clip while the main thread waits for it.
//
// A long clip may be made in steps instead, for a host without threads that spreads the work
// over frames (PrepareFor); on a thread it is made in one go like any other.
class AudioClip : public Asset {
public:
    using Render = std::function<std::vector<float>()>;
    struct Steps {
        std::function<bool(double seconds)> work;  // about that long; true once complete
        std::function<std::vector<float>()> take;  // the samples, once complete
    };

    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels);
    // Float samples in [-1, 1]; values beyond are clipped.
    AudioClip(std::string name, const std::vector<float>& samples, int sampleRate, int channels);
    // Deferred: `render` must give frameCount * channels float samples; a render that gives
    // another amount is cut or padded with silence (and logged), so the length stays true.
    AudioClip(std::string name, size_t frameCount, int sampleRate, int channels, Render render);
    AudioClip(std::string name, size_t frameCount, int sampleRate, int channels, Steps steps);

    const std::string& Name() const { return m_name; }
    const std::vector<int16_t>& Samples() const;
    void Prepare() const { Samples(); }
    bool IsRendered() const { return m_isRendered; }
    // Made in steps: worth waiting for rather than making at once when first played.
    bool IsStepped() const { return m_isStepped; }
    // Works on a deferred clip for about `seconds` and says whether it is complete. A clip
    // that is not made in steps is made whole. Never waits: while another thread is making
    // the clip it returns false at once.
    bool PrepareFor(double seconds) const;
    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    size_t FrameCount() const { return m_frameCount; }
    float Length() const;  // seconds

private:
    bool CheckFormat(size_t sampleCount, int sampleRate, int channels);
    void RenderNow() const;
    // With m_stepping held: works the steps, then converts what they made, until `until`.
    bool StepUntil(std::chrono::steady_clock::time_point until) const;

    std::string m_name;
    mutable std::vector<int16_t> m_samples;
    int m_sampleRate = 44100;
    int m_channels = 1;
    size_t m_frameCount = 0;
    mutable Render m_render;
    mutable Steps m_steps;
    mutable std::mutex m_stepping;  // held while the steps are worked
    mutable std::vector<float> m_made;  // what the steps made, being converted
    mutable size_t m_converted = 0;
    mutable bool m_isMade = false;
    bool m_isStepped = false;
    mutable std::once_flag m_rendered;
    mutable std::atomic<bool> m_isRendered = true;
};

}  // namespace skew
