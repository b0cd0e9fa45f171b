#pragma once
#include <memory>

#include "platform/Component.h"

namespace skew {

class AudioClip;
class AudioSystem;

// Plays a clip from a scene object through the engine's AudioSystem. A spatial source is
// panned by its x against the camera: -1 at the left edge of the view, 1 at the right.
// Template fields: clip (AudioClip), volume, loop, spatial, playOnCreate.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // takes effect at the next Play
    float Volume() const { return m_volume; }
    void SetVolume(float volume);  // 0..1, applies to what is playing
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);  // takes effect at the next Play
    bool Spatial() const { return m_spatial; }
    void SetSpatial(bool spatial);

    void Play();  // from the start, replacing what this source was playing
    void Stop();
    bool IsPlaying() const;
    // Another clip over whatever plays, once, not followed by IsPlaying or Stop.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    float Pan() const;  // what the source is panned to now

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnActiveChanged(bool activeAndEnabled) override;
    void OnDestroy() override;

private:
    AudioSystem* System();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1;
    bool m_loop = false;
    bool m_spatial = false;
    bool m_playOnCreate = false;
    int m_voice = 0;
    bool m_reportedNoSystem = false;
};

}  // namespace skew
