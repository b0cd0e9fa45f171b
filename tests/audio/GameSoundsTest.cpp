/*
 * Checks the sound players as the loaded game scene holds them: what clips and sources they own,
 * and when playing a sound takes a source. Each test calls Load({}) before it fetches the players
 * through GetInstance, and Frames then moves the game on where playback or a screen change needs
 * time. The results are read straight from the players' source pools, clip lists and m_nextSource,
 * so renaming those fields touches these tests too.
 */
#include <algorithm>

#include "audio/BGMPlayer.h"
#include "audio/SFXPlayer.h"
#include "audio/SFXPlayer3D.h"
#include "content/sounds/Effects.h"
#include "game/GameSceneFixture.h"
#include "level/b2Body.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "screens/ScreenManagerLevelSelection.h"

namespace skew::test {
namespace {

// The fixture adds one helper to the scene loading. Its ASSERT checks return from the helper only,
// so after a failure in one player's lists the calling test still goes on to the next player.
class GameSoundsTest : public GameSceneTest {
protected:
    // Every list of a player is filled with its recipe's variants, named after the field.
    template <class Player>
    void ExpectFilled(const Player& player, std::initializer_list<std::pair<SFXClipList Player::*, const char*>> lists) {
        for (const auto& [field, name] : lists) {
            const SFXClipList& clips = player.*field;
            // The recipe is looked up by the field's own name, so the field and the recipe list
            // must be spelled the same.
            const sound::EffectRecipe* recipe = sound::FindEffectRecipe(name);
            ASSERT_TRUE(recipe) << name;
            // The count is checked before the names because the loop below runs over the clips
            // themselves: an empty list would pass it without a single comparison.
            ASSERT_EQ(clips.size(), static_cast<size_t>(recipe->variants)) << name;
            // Names count from 1 while the index counts from 0, so clips[0] of m_audioClipsGrab
            // must be called m_audioClipsGrab-1.
            for (size_t i = 0; i < clips.size(); ++i)
                EXPECT_EQ(clips[i]->Name(), std::string(name) + "-" + std::to_string(i + 1));
        }
    }
};

// Makes the member pointer and its text from one token, so a list can't be checked against another
// list's recipe. It is undefined again after its last use.
#define LIST(Player, field) {&Player::field, #field}

TEST_F(GameSoundsTest, SceneHoldsBothPlayersWithPoolsAndEveryClip) {
    Load({});
    Ref<BGMPlayer> music = BGMPlayer::GetInstance();
    Ref<SFXPlayer> sounds = SFXPlayer::GetInstance();
    Ref<SFXPlayer3D> worldSounds = SFXPlayer3D::GetInstance();
    // Asserted rather than expected, because the lines below dereference all three.
    ASSERT_TRUE(music && sounds && worldSounds);
    ASSERT_TRUE(music->m_audioSource);
    EXPECT_TRUE(music->m_audioSource->Loop());
    // Track numbers start at 1 and kMusicTrackCount is itself a track, hence the <= in the
    // condition.
    for (int track = 1; track <= kMusicTrackCount; ++track) {
        // ClipField gives a pointer to the player's field, so there are two things to check: that
        // the track has a field, and that the field holds a clip.
        const auto* clip = music->ClipField(static_cast<MusicTrack>(track));
        ASSERT_TRUE(clip && *clip);
        EXPECT_EQ((*clip)->Name(), MusicTrackName(static_cast<MusicTrack>(track)));
    }
    // The pool sizes are lower bounds, so a scene may hold more sources without failing here.
    EXPECT_GE(sounds->m_audioSources.size(), 4u);
    EXPECT_GE(worldSounds->m_audioSources3D.size(), 8u);
    // The two pools must not mix: each source of the 3D player is spatial and each source of the
    // plain player is not.
    for (const auto& source : worldSounds->m_audioSources3D) EXPECT_TRUE(source && source->Spatial());
    for (const auto& source : sounds->m_audioSources) EXPECT_TRUE(source && !source->Spatial());

    ExpectFilled<SFXPlayer>(
        *sounds, {LIST(SFXPlayer, m_audioClipsButtonClick), LIST(SFXPlayer, m_audioClipsUnlockLevelPackSP1),
                  LIST(SFXPlayer, m_audioClipsUnlockLevelPackSP2), LIST(SFXPlayer, m_audioClipsUnlockLevelPackSP3),
                  LIST(SFXPlayer, m_audioClipsLevelEndSP1), LIST(SFXPlayer, m_audioClipsLevelEndSP2),
                  LIST(SFXPlayer, m_audioClipsLevelEndSP3), LIST(SFXPlayer, m_audioClipsPerfectStrikeSP1),
                  LIST(SFXPlayer, m_audioClipsPerfectStrikeSP2), LIST(SFXPlayer, m_audioClipsPerfectStrikeSP3),
                  LIST(SFXPlayer, m_audioClipsLevelSelectionBack), LIST(SFXPlayer, m_audioClipsTitleHit),
                  LIST(SFXPlayer, m_audioClipsTitleButton), LIST(SFXPlayer, m_audioClipsToTitleButton),
                  LIST(SFXPlayer, m_audioClipsExitGame), LIST(SFXPlayer, m_audioClipsExitGameHarmony),
                  LIST(SFXPlayer, m_audioClipsEnterGame), LIST(SFXPlayer, m_audioClipsEnterGameHarmony),
                  LIST(SFXPlayer, m_audioClipsNextLevel), LIST(SFXPlayer, m_audioClipsNextLevelHarmony)});
    ExpectFilled<SFXPlayer3D>(
        *worldSounds,
        {LIST(SFXPlayer3D, m_audioClipsHitSP1), LIST(SFXPlayer3D, m_audioClipsHitSP2),
         LIST(SFXPlayer3D, m_audioClipsHitSP3), LIST(SFXPlayer3D, m_audioClipsConcrete),
         LIST(SFXPlayer3D, m_audioClipsMetal), LIST(SFXPlayer3D, m_audioClipsExplosion),
         LIST(SFXPlayer3D, m_audioClipsBonusFall), LIST(SFXPlayer3D, m_audioClipsFinalExplosions),
         LIST(SFXPlayer3D, m_audioClipsBlockExplosionSP1), LIST(SFXPlayer3D, m_audioClipsBlockExplosionSP2),
         LIST(SFXPlayer3D, m_audioClipsBlockExplosionSP3), LIST(SFXPlayer3D, m_audioClipsGrab),
         LIST(SFXPlayer3D, m_audioClipsReturnShape), LIST(SFXPlayer3D, m_audioClipsFlip),
         LIST(SFXPlayer3D, m_audioClipsBadPickup), LIST(SFXPlayer3D, m_audioClipsGlassBreakSP1),
         LIST(SFXPlayer3D, m_audioClipsGlassBreakSP2), LIST(SFXPlayer3D, m_audioClipsGlassBreakSP3),
         LIST(SFXPlayer3D, m_audioClipsGlassCrackSP1), LIST(SFXPlayer3D, m_audioClipsGlassCrackSP2),
         LIST(SFXPlayer3D, m_audioClipsGlassCrackSP3), LIST(SFXPlayer3D, m_audioClipsEngineStart),
         LIST(SFXPlayer3D, m_audioClipsEngineStop)});
}

#undef LIST

// Starts a music track, a plain effect and a positioned effect, so each of the three players gets
// its chance to ask for samples.
TEST_F(GameSoundsTest, WithoutADeviceNoClipIsEverSynthesised) {
    Load({});
    Ref<BGMPlayer> music = BGMPlayer::GetInstance();
    music->Play(MusicTrack::Title);
    SFXPlayer::GetInstance()->PlaySFXButtonClick();
    SFXPlayer3D::GetInstance()->PlaySFXGrab({0, 0, 0});
    // Rendering could also be set off by a later update and not by the play call itself, so some
    // frames pass before the clips are looked at.
    Frames(30);
    EXPECT_TRUE(music->m_audioSource->IsPlaying()) << "the silent back end keeps the loop's time";
    EXPECT_FALSE(music->m_audioClipTitle->IsRendered());
    // All variants are checked because the player draws one at random, and the test doesn't know
    // which.
    for (const auto& clip : SFXPlayer3D::GetInstance()->m_audioClipsGrab) EXPECT_FALSE(clip->IsRendered());
}

TEST_F(GameSoundsTest, BlockFallingOutOfThePlayfieldSoundsTheBonusFallWhereItWas) {
    Load({});
    // the level's last block that can fall out: background pieces stay where they are built
    const std::vector<GameObject*> blocks = Blocks();
    // Searching from the back gives the last match. Blocks without a b2Body are passed over, as
    // are those whose iD is 27 or 28.
    const auto last = std::find_if(blocks.rbegin(), blocks.rend(), [](GameObject* block) {
        const b2Body* record = block->GetComponent<b2Body>();
        return record && record->iD != 27 && record->iD != 28;
    });
    // Reverse iterators end at rend(), so that is the value for "not found"; dereferencing it
    // below would be undefined.
    ASSERT_NE(last, blocks.rend());
    // The first star reads the pointer out of the vector, the second reaches the object.
    GameObject& fallen = **last;
    fallen.SetPosition({3, -20, 0});
    // Called directly, with no frames run afterwards, so the sound it starts can't have ended
    // before the pool is read.
    BlockStorage::GetInstance()->DestroyOutOfBoundsBlocks(nullptr);

    int playing = 0;
    for (const auto& source : SFXPlayer3D::GetInstance()->m_audioSources3D) {
        if (!source->IsPlaying()) continue;
        ++playing;
        // Searching with rfind from position 0 can match only at the very start, so 0 means the
        // name has this prefix. Any variant number after it is accepted.
        EXPECT_EQ(source->Clip()->Name().rfind("m_audioClipsBonusFall-", 0), 0u) << source->Clip()->Name();
        EXPECT_EQ(source->Object().Position().x, 3);
        EXPECT_EQ(source->Object().Position().y, -20);
    }
    // Without this count the loop would also pass when nothing played; it also catches a sound
    // started twice for one block.
    EXPECT_EQ(playing, 1);
}

TEST_F(GameSoundsTest, PositionedSoundsAreMutedWhileTheLevelSelectionIsVisible) {
    Load({});
    Ref<ScreenManagerLevelSelection> levelSelection = ScreenManagerLevelSelection::GetInstance();
    ASSERT_TRUE(levelSelection);
    Ref<SFXPlayer> sounds = SFXPlayer::GetInstance();
    Ref<SFXPlayer3D> worldSounds = SFXPlayer3D::GetInstance();
    // IsPlaying adds 1 or 0 to the count for each source.
    auto playing = [](const std::vector<Ref<AudioSource>>& pool) {
        int count = 0;
        for (const auto& source : pool) count += source->IsPlaying();
        return count;
    };

    levelSelection->Show(false, false);
    // The visible state is asserted only after these frames, which leave time for the screen to
    // come up.
    Frames(120);
    ASSERT_TRUE(levelSelection->IsVisible());
    // Starting a sound moves this index on, so an unchanged index after the two calls shows that
    // neither of them took a source.
    const int next = worldSounds->m_nextSource;
    worldSounds->PlaySFXHitSP1({0, 0, 0});
    worldSounds->PlaySFXGlassBreakSP2({1, 0, 0});
    EXPECT_EQ(worldSounds->m_nextSource, next);
    // Counted first because other sounds may already be playing. The rise by one also relies on
    // the source whose turn it is being idle.
    const int before = playing(sounds->m_audioSources);
    sounds->PlaySFXButtonClick();
    EXPECT_EQ(playing(sounds->m_audioSources), before + 1) << "sounds without a position still play";

    levelSelection->Hide();
    Frames(120);
    ASSERT_FALSE(levelSelection->IsVisible());
    // The same call that was muted above now turns the pool, which ties the silence to the visible
    // screen and not to an empty clip list.
    worldSounds->PlaySFXHitSP1({0, 0, 0});
    EXPECT_NE(worldSounds->m_nextSource, next);
}

}  // namespace
}  // namespace skew::test
