/*
 * Plays sounds that have no position through a shared pool of sources. A named method passes its
 * clip list to PlayRandom, which draws a variant and hands it to PlayClip, which takes the next
 * source in turn and starts it at the current volume. The scene must have filled the pool and the
 * lists; whatever is empty stays silent.
 */
#include "audio/SFXPlayer.h"

#include "audio/SFXPool.h"
#include "platform/audio/AudioSource.h"

namespace skew {

Ref<SFXPlayer> SFXPlayer::GetInstance() { return s_instance; }

void SFXPlayer::OnCreate() { s_instance = this; }

void SFXPlayer::OnDestroy() {
    // Destroying an older player must not unregister a newer one.
    if (s_instance == this) s_instance = nullptr;
}

void SFXPlayer::PlayRandom(const SFXClipList& clips) {
    // Tested before the draw, so a muted sound uses up neither a random number nor a turn in the
    // pool.
    if (clips.empty() || CurrentVolumeSFX() <= 0) return;
    if (const std::shared_ptr<AudioClip>* clip = DrawVariant(clips)) PlayClip(*clip);
}

void SFXPlayer::PlayClip(const std::shared_ptr<AudioClip>& clip) {
    // The turn moves on whether or not the source is still there; a destroyed one means this sound
    // is dropped. With all sources busy, the one whose turn it is gets cut off.
    if (AudioSource* source = TakeTurn(m_audioSources, m_nextSource)) StartOn(*source, clip, CurrentVolumeSFX());
}

void SFXPlayer::PlaySFXButtonClick() { PlayRandom(m_audioClipsButtonClick); }
// These methods differ only in the list they pass, so a rule for all of them belongs in
// PlayRandom.
void SFXPlayer::PlaySFXTitleButton() { PlayRandom(m_audioClipsTitleButton); }
void SFXPlayer::PlaySFXToTitleButton() { PlayRandom(m_audioClipsToTitleButton); }
void SFXPlayer::PlaySFXTitleHit() { PlayRandom(m_audioClipsTitleHit); }
void SFXPlayer::PlaySFXLevelSelectionBack() { PlayRandom(m_audioClipsLevelSelectionBack); }
void SFXPlayer::PlaySFXEnterGame() { PlayRandom(m_audioClipsEnterGame); }
void SFXPlayer::PlaySFXEnterGameHarmony() { PlayRandom(m_audioClipsEnterGameHarmony); }
void SFXPlayer::PlaySFXExitGame() { PlayRandom(m_audioClipsExitGame); }
void SFXPlayer::PlaySFXExitGameHarmony() { PlayRandom(m_audioClipsExitGameHarmony); }
void SFXPlayer::PlaySFXNextLevel() { PlayRandom(m_audioClipsNextLevel); }
void SFXPlayer::PlaySFXNextLevelHarmony() { PlayRandom(m_audioClipsNextLevelHarmony); }
void SFXPlayer::PlaySFXLevelEndSP1() { PlayRandom(m_audioClipsLevelEndSP1); }
void SFXPlayer::PlaySFXLevelEndSP2() { PlayRandom(m_audioClipsLevelEndSP2); }
void SFXPlayer::PlaySFXLevelEndSP3() { PlayRandom(m_audioClipsLevelEndSP3); }
void SFXPlayer::PlaySFXPerfectStrikeSP1() { PlayRandom(m_audioClipsPerfectStrikeSP1); }
void SFXPlayer::PlaySFXPerfectStrikeSP2() { PlayRandom(m_audioClipsPerfectStrikeSP2); }
void SFXPlayer::PlaySFXPerfectStrikeSP3() { PlayRandom(m_audioClipsPerfectStrikeSP3); }
void SFXPlayer::PlaySFXUnlockLevelPackSP1() { PlayRandom(m_audioClipsUnlockLevelPackSP1); }
void SFXPlayer::PlaySFXUnlockLevelPackSP2() { PlayRandom(m_audioClipsUnlockLevelPackSP2); }
void SFXPlayer::PlaySFXUnlockLevelPackSP3() { PlayRandom(m_audioClipsUnlockLevelPackSP3); }

}  // namespace skew
