/*
 * Keeps one audio source playing one track at a time. The request by game and level only picks a
 * track and hands it to the request by track, which swaps the clip, and m_currentTrack remembers
 * the last request so that a repeat changes nothing.
 */
#include "audio/BGMPlayer.h"

#include "catalogue/SettingsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace skew {

Ref<BGMPlayer> BGMPlayer::GetInstance() { return s_instance; }

void BGMPlayer::OnCreate() { s_instance = this; }

void BGMPlayer::OnDestroy() {
    // A newer player may have taken the place already; only the registered one clears it.
    if (s_instance == this) s_instance = nullptr;
}

std::shared_ptr<AudioClip>* BGMPlayer::ClipField(MusicTrack track) {
    switch (track) {
        case MusicTrack::SP1: return &m_audioClipSP1;
        case MusicTrack::SP2: return &m_audioClipSP2;
        case MusicTrack::SP3: return &m_audioClipSP3;
        case MusicTrack::SP1Faster: return &m_audioClipSP1Faster;
        case MusicTrack::SP2Faster: return &m_audioClipSP2Faster;
        case MusicTrack::SP3Faster: return &m_audioClipSP3Faster;
        case MusicTrack::Title: return &m_audioClipTitle;
        case MusicTrack::MenuSP1: return &m_audioClipMenuSP1;
        case MusicTrack::MenuSP2: return &m_audioClipMenuSP2;
        case MusicTrack::MenuSP3: return &m_audioClipMenuSP3;
        case MusicTrack::TheEnd: return &m_audioClipTheEnd;
        case MusicTrack::None: break;
    }
    return nullptr;
}

void BGMPlayer::Play(MusicTrack track) {
    if (track == m_currentTrack) return;
    // Recorded before the source and the clip are checked, so GetMusic reports the request even
    // when nothing can sound.
    m_currentTrack = track;
    if (!m_audioSource) return;
    // Stopping comes before the clip lookup, so None or an unset clip ends the old track.
    m_audioSource->Stop();
    const std::shared_ptr<AudioClip>* clip = ClipField(track);
    if (!clip || !*clip) return;
    m_audioSource->SetClip(*clip);
    UpdateVolume();
    m_audioSource->Play();
}

void BGMPlayer::Play(Game game, int levelID) {
    // Keeps a level load from replacing the menu's music.
    if (m_menuMode) return;
    switch (game) {
        // Levels count from 0, so 29 is the last with the normal track and 30 the first with the
        // faster one.
        case Game::Skewpoise1: Play(levelID > 29 ? MusicTrack::SP1Faster : MusicTrack::SP1); return;
        case Game::Skewpoise2: Play(levelID > 20 ? MusicTrack::SP2Faster : MusicTrack::SP2); return;
        case Game::Skewpoise3: Play(levelID > 20 ? MusicTrack::SP3Faster : MusicTrack::SP3); return;
    }
    Play(MusicTrack::None);
}

void BGMPlayer::UpdateVolume() {
    Ref<SettingsManager> settings = SettingsManager::GetInstance();
    if (settings && m_audioSource) m_audioSource->SetVolume(settings->m_volumeBGM);
}

void BGMPlayer::Stop() {
    if (m_audioSource) m_audioSource->Stop();
    // Forgetting the track lets the same one be started again.
    m_currentTrack = MusicTrack::None;
}

}  // namespace skew
