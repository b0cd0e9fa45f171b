/*
 * Plays sounds for one object through the current AudioSystem. Play() starts the main voice and
 * keeps its number in m_voice, where 0 means none; volume changes, late updates and Stop() act on
 * that number. One-shots are started and forgotten. The system is looked up on every use, so a
 * source also works, silently, without one.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace skew {

// Used where a sound is to start; the other methods ask Current() directly and so log nothing when
// there is no system.
AudioSystem* AudioSource::System() {
    AudioSystem* system = AudioSystem::Current();
    if (!system && !m_reportedNoSystem) {
        m_reportedNoSystem = true;
        Log("AudioSource on " + Object().Name() + ": the engine has no AudioSystem; staying silent");
    }
    return system;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }

void AudioSource::SetVolume(float volume) {
    // Written as a negation so that NaN, which fails both comparisons, is caught too. NaN becomes
    // 1, 1.5 becomes 1 and -0.2 becomes 0.
    if (!(volume >= 0 && volume <= 1)) {
        Log("AudioSource.SetVolume(): " + std::to_string(volume) + " on " + Object().Name() +
            " is outside 0..1; clamped");
        volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    }
    m_volume = volume;
    if (m_voice == 0) return;
    if (AudioSystem* system = AudioSystem::Current()) system->SetMix(m_voice, m_volume, Pan());
}

// Read only in Play(), so a voice already playing keeps its mode.
void AudioSource::SetLoop(bool loop) { m_loop = loop; }

void AudioSource::SetSpatial(bool spatial) { m_spatial = spatial; }

float AudioSource::Pan() const {
    if (!m_spatial) return 0;
    // With the camera at x 2, a half width of 8 and the source at x 6, the pan is 4 / 8 = 0.5;
    // beyond the edge of the view it stays at 1 or -1.
    const float offset = Object().Position().x - Camera::Position().x;
    return std::clamp(offset / Camera::HalfWidth(), -1.0f, 1.0f);
}

void AudioSource::Play() {
    AudioSystem* system = System();
    if (!system) return;
    // Comes before the clip check, so Play() without a clip still ends the old sound.
    system->Stop(m_voice);
    m_voice = 0;
    if (!m_clip) {
        Log("AudioSource.Play(): no clip on " + Object().Name());
        return;
    }
    m_voice = system->Play(m_clip, m_loop, m_volume, Pan());
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Current()) system->Stop(m_voice);
    m_voice = 0;
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Current();
    return system && system->IsPlaying(m_voice);
}

// The voice number is not kept: Stop() does not reach a one-shot, and its gain and pan stay as
// they were at the start. A volume of 0.5 scaled by 3 is limited to 1.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log("AudioSource.PlayOneShot(): no clip on " + Object().Name());
        return;
    }
    if (AudioSystem* system = System())
        system->Play(std::move(clip), false, std::clamp(m_volume * volumeScale, 0.0f, 1.0f), Pan());
}

void AudioSource::ApplyTemplateFields(const TemplateFields& fields) {
    // Unlike the fields below, which keep their current value when absent, a missing clip clears
    // the old one.
    m_clip = fields.GetAsset<AudioClip>("clip");
    SetVolume(fields.Get<float>("volume", m_volume));
    m_loop = fields.Get<bool>("loop", m_loop);
    m_spatial = fields.Get<bool>("spatial", m_spatial);
    m_playOnCreate = fields.Get<bool>("playOnCreate", m_playOnCreate);
}

void AudioSource::OnCreate() {
    if (m_playOnCreate) Play();
}

void AudioSource::OnLateUpdate() {
    // The source or the camera may have moved this frame.
    if (m_spatial && m_voice != 0)
        if (AudioSystem* system = AudioSystem::Current()) system->SetMix(m_voice, m_volume, Pan());
}

// Becoming active again does not resume the sound; that takes another Play().
void AudioSource::OnActiveChanged(bool activeAndEnabled) {
    if (!activeAndEnabled) Stop();
}

// Otherwise a looping voice would outlive the source, with its number lost.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace skew
