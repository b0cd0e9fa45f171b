#pragma once
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Engine.h"

namespace skew {

class AudioBackend;
class AudioClip;

// The engine's sound: owns the back end that AudioSource components play through and keeps
// its clock in step with the frames. Without a sound device it plays silently, keeping time,
// so the game behaves the same with or without one.
class AudioSystem : public EngineSystem {
public:
    enum class Output {
        Device,  // the sound device when one opens, else silent
        Silent,  // never opens the device (headless runs, tests)
    };

    explicit AudioSystem(Output output = Output::Device);
    ~AudioSystem() override;

    static AudioSystem* Current();  // the running engine's, or nullptr

    bool HasDevice() const { return m_hasDevice; }
    // The player's sound setting: silence without stopping anything.
    void Mute(bool muted);
    bool IsMuted() const { return m_muted; }
    // Focus loss: voices hold their place until resumed.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    void OnPause(Engine&, bool paused) override { SetPaused(paused); }

    // Voices, as in AudioBackend; AudioSource is the usual way in.
    int Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    void SetMix(int voice, float gain, float pan);

    // Clips that will be needed soon: with a device, a worker synthesises them one after
    // another in the given order, so that playing one later costs no wait (or only the rest
    // of its own synthesis). Without a device nothing needs samples and nothing is made. The
    // worker touches nothing but the clips' own samples.
    void PrepareInBackground(std::vector<std::shared_ptr<const AudioClip>> clips);

    void AfterUpdate(Engine& engine, Scene&) override;

private:
    void StopPreparing();

    std::unique_ptr<AudioBackend> m_backend;
    bool m_hasDevice = false;
    bool m_muted = false;
    bool m_paused = false;
    std::thread m_preparer;
    std::atomic<bool> m_stopPreparing = false;
    std::vector<std::shared_ptr<const AudioClip>> m_toPrepare;  // without threads: made one a frame, last first
};

}  // namespace skew
