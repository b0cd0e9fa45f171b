#include "platform/audio/AudioSystem.h"

#include <chrono>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

namespace skew {

AudioSystem::AudioSystem(Output output) {
    if (output == Output::Device) m_backend = MixerAudioBackend::Open();
    m_hasDevice = m_backend != nullptr;
    if (!m_backend) m_backend = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() { StopPreparing(); }

void AudioSystem::StopPreparing() {
    if (!m_preparer.joinable()) return;
    m_stopPreparing = true;  // the slice being made is finished, the rest are left
    m_preparer.join();
    m_stopPreparing = false;
}

void AudioSystem::PrepareInBackground(std::vector<std::shared_ptr<const AudioClip>> clips) {
    if (!m_hasDevice) return;
#ifdef __EMSCRIPTEN__
    // A page has no threads: the clips are made after each frame's work, a few milliseconds
    // of it a frame, long tracks in steps.
    m_toPrepare.insert(m_toPrepare.end(), clips.rbegin(), clips.rend());
    return;
#endif
    StopPreparing();
    m_preparer = std::thread([this, clips = std::move(clips)] {
        for (const auto& clip : clips) {
            if (!clip) continue;
            // A track is made in slices, so that quitting never waits for the rest of one.
            while (!clip->PrepareFor(0.05))
                if (m_stopPreparing) return;
            if (m_stopPreparing) return;
        }
    });
}

AudioSystem* AudioSystem::Current() {
    return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Mute(bool muted) {
    m_muted = muted;
    m_backend->SetMuted(muted);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    m_backend->SetPaused(paused);
}

int AudioSystem::Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan) {
    return m_backend->Play(std::move(clip), loop, gain, pan);
}

void AudioSystem::Stop(int voice) { m_backend->Stop(voice); }

bool AudioSystem::IsPlaying(int voice) const { return voice != 0 && m_backend->IsPlaying(voice); }

void AudioSystem::SetMix(int voice, float gain, float pan) { m_backend->SetMix(voice, gain, pan); }

void AudioSystem::AfterUpdate(Engine& engine, Scene&) {
    const auto start = std::chrono::steady_clock::now();
    m_backend->Advance(engine.GetTime().unscaledDeltaTime);
    // Without threads the clips are made here, in what is left of a few milliseconds a frame
    // once the voices waiting for theirs have had their turn: the frame keeps most of its
    // sixteen milliseconds for the game.
    constexpr double kBudgetSeconds = 0.004;
    while (!m_toPrepare.empty()) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (spent >= kBudgetSeconds) break;
        const auto& clip = m_toPrepare.back();
        if (clip && !clip->PrepareFor(kBudgetSeconds - spent)) break;
        m_toPrepare.pop_back();
    }
}

}  // namespace skew
