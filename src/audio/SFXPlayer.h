#pragma once
#include <memory>
#include <vector>

#include "audio/SFXClipList.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class AudioClip;
class AudioSource;

// Sounds without a position: menus, buttons, level results. A fixed pool of sources from the
// scene is used in turn; its size is the number of sounds that can overlap.
class SFXPlayer : public Component {
public:
    std::vector<Ref<AudioSource>> m_audioSources;
    SFXClipList m_audioClipsButtonClick;
    SFXClipList m_audioClipsUnlockLevelPackSP1;
    SFXClipList m_audioClipsUnlockLevelPackSP2;
    SFXClipList m_audioClipsUnlockLevelPackSP3;
    SFXClipList m_audioClipsLevelEndSP1;
    SFXClipList m_audioClipsLevelEndSP2;
    SFXClipList m_audioClipsLevelEndSP3;
    SFXClipList m_audioClipsPerfectStrikeSP1;
    SFXClipList m_audioClipsPerfectStrikeSP2;
    SFXClipList m_audioClipsPerfectStrikeSP3;
    SFXClipList m_audioClipsLevelSelectionBack;
    SFXClipList m_audioClipsTitleHit;
    SFXClipList m_audioClipsTitleButton;
    SFXClipList m_audioClipsToTitleButton;
    SFXClipList m_audioClipsExitGame;
    SFXClipList m_audioClipsExitGameHarmony;
    SFXClipList m_audioClipsEnterGame;
    SFXClipList m_audioClipsEnterGameHarmony;
    SFXClipList m_audioClipsNextLevel;
    SFXClipList m_audioClipsNextLevelHarmony;
    int m_nextSource = 0;

    static Ref<SFXPlayer> GetInstance();

    void PlaySFXButtonClick();
    void PlaySFXTitleButton();
    void PlaySFXToTitleButton();
    void PlaySFXTitleHit();
    void PlaySFXLevelSelectionBack();
    void PlaySFXEnterGame();
    void PlaySFXEnterGameHarmony();
    void PlaySFXExitGame();
    void PlaySFXExitGameHarmony();
    void PlaySFXNextLevel();
    void PlaySFXNextLevelHarmony();
    void PlaySFXLevelEndSP1();
    void PlaySFXLevelEndSP2();
    void PlaySFXLevelEndSP3();
    void PlaySFXPerfectStrikeSP1();
    void PlaySFXPerfectStrikeSP2();
    void PlaySFXPerfectStrikeSP3();
    void PlaySFXUnlockLevelPackSP1();
    void PlaySFXUnlockLevelPackSP2();
    void PlaySFXUnlockLevelPackSP3();

    // One variant of the list, drawn from the engine's random generator; nothing for an empty
    // list, an empty pool or an SFX volume of 0 or less.
    void PlayRandom(const SFXClipList& clips);
    void PlayClip(const std::shared_ptr<AudioClip>& clip);

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Ref<SFXPlayer> s_instance;
};

}  // namespace skew
