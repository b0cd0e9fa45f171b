#pragma once
#include <memory>

#include "audio/MusicTrack.h"
#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class AudioClip;
class AudioSource;

// The one music player of the game scene: one audio source, one clip per track, all set in
// the scene. Screens ask for tracks by name; a level load asks by game and level, which is
// ignored in menu mode.
class BGMPlayer : public Component {
public:
    Ref<AudioSource> m_audioSource;
    std::shared_ptr<AudioClip> m_audioClipSP1;
    std::shared_ptr<AudioClip> m_audioClipSP2;
    std::shared_ptr<AudioClip> m_audioClipSP3;
    std::shared_ptr<AudioClip> m_audioClipSP1Faster;
    std::shared_ptr<AudioClip> m_audioClipSP2Faster;
    std::shared_ptr<AudioClip> m_audioClipSP3Faster;
    std::shared_ptr<AudioClip> m_audioClipTitle;
    std::shared_ptr<AudioClip> m_audioClipMenuSP1;
    std::shared_ptr<AudioClip> m_audioClipMenuSP2;
    std::shared_ptr<AudioClip> m_audioClipMenuSP3;
    std::shared_ptr<AudioClip> m_audioClipTheEnd;
    bool m_menuMode = true;
    MusicTrack m_currentTrack = MusicTrack::None;

    static Ref<BGMPlayer> GetInstance();

    void SetMenuMode(bool menuMode) { m_menuMode = menuMode; }
    // The same track again goes on without a restart; None (or a value outside the table) stops.
    void Play(MusicTrack track);
    // The track of a level (levelID from 0 within the game): the faster one past a threshold.
    void Play(Game game, int levelID);
    void UpdateVolume();
    void Stop();
    MusicTrack GetMusic() const { return m_currentTrack; }

    // The clip field of a track; nullptr for None or a value outside the table.
    std::shared_ptr<AudioClip>* ClipField(MusicTrack track);

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Ref<BGMPlayer> s_instance;
};

}  // namespace skew
