/*
 * Tests the plain and the positioned sound player on a small scene with hand-made clips. A play
 * call is followed from the volume setting through the random choice of a variant to the source
 * whose turn it is. The tests fill just the clip lists they need, then read the pool, m_nextSource
 * and the random generator's next value to tell what the call did or left undone. Most use the
 * fixture's pool of three sources; the last ones start with none.
 */
#include <algorithm>
#include <functional>

#include "SoundPlayerFixture.h"
#include "platform/Camera.h"
#include "platform/Random.h"

namespace skew::test {
namespace {

// Builds clips named like the game's own, counted from 1: Variants("hit", 2) gives hit-1 and
// hit-2.
SFXClipList Variants(const std::string& list, int count, float seconds = 0.5f) {
    SFXClipList clips;
    for (int i = 1; i <= count; ++i) clips.push_back(NamedClip(list + "-" + std::to_string(i), seconds));
    return clips;
}

using SFXPlayerTest = SoundPlayerTest;

TEST_F(SFXPlayerTest, BothPlayersAreTheRegisteredInstances) {
    EXPECT_EQ(SFXPlayer::GetInstance().Get(), sounds);
    EXPECT_EQ(SFXPlayer3D::GetInstance().Get(), worldSounds);
}

// Single-variant lists make the clip name certain whatever the generator draws.
TEST_F(SFXPlayerTest, EachOperationPlaysItsOwnList) {
    sounds->m_audioClipsButtonClick = Variants("click", 1);
    sounds->m_audioClipsPerfectStrikeSP3 = Variants("strike3", 1);
    worldSounds->m_audioClipsGrab = Variants("grab", 1);
    worldSounds->m_audioClipsEngineStop = Variants("stop", 1);

    sounds->PlaySFXButtonClick();
    sounds->PlaySFXPerfectStrikeSP3();
    sounds->PlaySFXLevelEndSP1();  // an empty list: nothing, and the pool does not turn
    worldSounds->PlaySFXGrab({1, 2, 0});
    worldSounds->PlaySFXEngineStop({-3, 0, 0});

    EXPECT_EQ(ClipName(Pool(0)), "click-1");
    EXPECT_EQ(ClipName(Pool(1)), "strike3-1");
    // Three calls but two sounds: the empty list between them took no turn.
    EXPECT_EQ(sounds->m_nextSource, 2);
    EXPECT_EQ(ClipName(Pool3D(0)), "grab-1");
    EXPECT_EQ(ClipName(Pool3D(1)), "stop-1");
    // The source itself is moved to where the sound was asked for.
    EXPECT_EQ(Pool3D(1).Object().Position().x, -3);
}

TEST_F(SFXPlayerTest, PoolTakesTurnsAndTheNextSoundCutsOffTheOldest) {
    // The clip lasts 2 s, long enough that all three sources are still busy when the fourth call
    // comes.
    sounds->m_audioClipsTitleHit = Variants("hit", 1, 2);
    // The index goes 0, 1, 2 and back to 0.
    for (int i = 0; i < 3; ++i) sounds->PlaySFXTitleHit();
    EXPECT_EQ(sounds->m_nextSource, 0) << "wrapped round the pool of three";
    EXPECT_EQ(PlayingCount(sounds->m_audioSources), 3);

    Frames(30);
    sounds->PlaySFXTitleHit();  // the fourth goes to the first source and starts it afresh
    EXPECT_EQ(sounds->m_nextSource, 1);
    // With the 30 frames above, the older two have had 130 frames against the 120 they need; the
    // restarted one has had only 100.
    Frames(100);  // 2.17 s: the older two are over, the restarted one is not
    EXPECT_TRUE(Pool(0).IsPlaying());
    EXPECT_FALSE(Pool(1).IsPlaying());
    EXPECT_FALSE(Pool(2).IsPlaying());
}

// Pins down how the players use the generator: exactly one draw per sound, over the whole list. An
// extra draw anywhere in a play call would shift the rest of the sequence and fail the comparison.
TEST_F(SFXPlayerTest, OneVariantPerCallFromTheSeededGenerator) {
    sounds->m_audioClipsButtonClick = Variants("click", 3);
    worldSounds->m_audioClipsHitSP2 = Variants("hit", 4);
    struct Player {
        const char* list;
        int variants;
        std::function<void()> play;
        std::function<std::string()> played;
    };
    // The index already points at the next source, so the one just used is a step behind. Adding 2
    // modulo 3 steps back without going negative: index 0 gives source 2. This holds only for a
    // pool of three.
    const Player players[] = {
        {"click", 3, [&] { sounds->PlaySFXButtonClick(); },
         [&] { return ClipName(Pool((sounds->m_nextSource + 2) % 3)); }},
        {"hit", 4, [&] { worldSounds->PlaySFXHitSP2({0, 0, 0}); },
         [&] { return ClipName(Pool3D((worldSounds->m_nextSource + 2) % 3)); }},
    };
    for (const Player& player : players) {
        // The expected names are drawn first from the same seed, with the upper bound left out:
        // for 3 variants the draws are 0 to 2 and the names 1 to 3.
        Random::Seed(77);
        std::vector<std::string> expected;
        for (int i = 0; i < 40; ++i)
            expected.push_back(std::string(player.list) + "-" + std::to_string(Random::Range(0, player.variants) + 1));
        // Seeding again puts the generator back at the start, so the player sees the same draws.
        Random::Seed(77);
        std::vector<std::string> played;
        for (int i = 0; i < 40; ++i) {
            player.play();
            // Read straight after each call, before later sounds reuse the source.
            played.push_back(player.played());
        }
        EXPECT_EQ(played, expected) << player.list;
        // The comparison alone would pass if neither side reached the end of the list, so this
        // makes sure that the 40 draws do.
        const std::string last = std::string(player.list) + "-" + std::to_string(player.variants);
        EXPECT_NE(std::find(played.begin(), played.end(), last), played.end()) << "the last variant is drawn too";
    }
}

TEST_F(SFXPlayerTest, SilentVolumeStartsNothingAndKeepsThePoolIndex) {
    sounds->m_audioClipsButtonClick = Variants("click", 2);
    worldSounds->m_audioClipsMetal = Variants("metal", 2);
    // A negative volume must count as silent just like zero.
    for (float volume : {0.0f, -0.5f}) {
        settings->SetVolumeSFX(volume);
        Random::Seed(5);
        sounds->PlaySFXButtonClick();
        worldSounds->PlaySFXMetal({0, 0, 0});
        EXPECT_EQ(PlayingCount(sounds->m_audioSources) + PlayingCount(worldSounds->m_audioSources3D), 0) << volume;
        EXPECT_EQ(sounds->m_nextSource, 0);
        EXPECT_EQ(worldSounds->m_nextSource, 0);
        // If the play calls drew nothing, this is the first value after seeding, and seeding again
        // must give it once more.
        const int firstDraw = Random::Range(0, 1000);
        Random::Seed(5);
        EXPECT_EQ(firstDraw, Random::Range(0, 1000)) << "no variant was drawn";
    }
}

TEST_F(SFXPlayerTest, VolumeIsTakenWhenASoundStarts) {
    sounds->m_audioClipsToTitleButton = Variants("back", 1);
    settings->SetVolumeSFX(0.8f);
    sounds->PlaySFXToTitleButton();
    settings->SetVolumeSFX(0.3f);
    EXPECT_FLOAT_EQ(Pool(0).Volume(), 0.8f) << "a playing sound keeps its volume";
    // The second sound goes to the next source and picks up the new volume there.
    sounds->PlaySFXToTitleButton();
    EXPECT_FLOAT_EQ(Pool(1).Volume(), 0.3f);
}

TEST_F(SFXPlayerTest, PositionedSoundIsPannedByItsX) {
    worldSounds->m_audioClipsGlassBreakSP1 = Variants("glass", 1);
    // Pan is x divided by half the camera's width, so the left edge gives -1, the middle 0 and
    // half way to the right edge 0.5.
    const float edge = Camera::HalfWidth();
    worldSounds->PlaySFXGlassBreakSP1({-edge, 1, 0});
    worldSounds->PlaySFXGlassBreakSP1({0, 1, 0});
    worldSounds->PlaySFXGlassBreakSP1({edge / 2, 1, 0});
    EXPECT_FLOAT_EQ(Pool3D(0).Pan(), -1);
    EXPECT_FLOAT_EQ(Pool3D(1).Pan(), 0);
    EXPECT_FLOAT_EQ(Pool3D(2).Pan(), 0.5f);
    EXPECT_FLOAT_EQ(Pool(0).Pan(), 0) << "the sources without a position stay centred";
}

TEST_F(SFXPlayerTest, WithoutSettingsNothingPlays) {
    sounds->m_audioClipsButtonClick = Variants("click", 1);
    // The settings go after the scene is set up, so the player has to cope with their absence at
    // the moment of the call.
    scene->DestroyImmediate(*settings);
    sounds->PlaySFXButtonClick();
    EXPECT_EQ(PlayingCount(sounds->m_audioSources), 0);
}

// Every operation on a player with no sources and no clips, and a pool source gone: no crash,
// no draw, no sound.
class SFXPlayerEmptyPoolTest : public SoundPlayerTest {
protected:
    // Passes a pool size of 0, so both players begin without sources.
    SFXPlayerEmptyPoolTest() : SoundPlayerTest(0) {}
};

TEST_F(SFXPlayerEmptyPoolTest, EmptyPoolOrListDoesNothing) {
    // Every operation of both players while every list is empty: nothing is drawn.
    Random::Seed(9);
    // The calls are joined by commas only to save lines; they run from left to right. A new
    // operation on either player should be added here.
    sounds->PlaySFXButtonClick(), sounds->PlaySFXTitleButton(), sounds->PlaySFXToTitleButton();
    sounds->PlaySFXTitleHit(), sounds->PlaySFXLevelSelectionBack(), sounds->PlaySFXEnterGame();
    sounds->PlaySFXEnterGameHarmony(), sounds->PlaySFXExitGame(), sounds->PlaySFXExitGameHarmony();
    sounds->PlaySFXNextLevel(), sounds->PlaySFXNextLevelHarmony();
    sounds->PlaySFXLevelEndSP1(), sounds->PlaySFXLevelEndSP2(), sounds->PlaySFXLevelEndSP3();
    sounds->PlaySFXPerfectStrikeSP1(), sounds->PlaySFXPerfectStrikeSP2(), sounds->PlaySFXPerfectStrikeSP3();
    sounds->PlaySFXUnlockLevelPackSP1(), sounds->PlaySFXUnlockLevelPackSP2(), sounds->PlaySFXUnlockLevelPackSP3();
    const Vec3 at{0, 0, 0};
    worldSounds->PlaySFXHitSP1(at), worldSounds->PlaySFXHitSP2(at), worldSounds->PlaySFXHitSP3(at);
    worldSounds->PlaySFXMetal(at), worldSounds->PlaySFXConcrete(at), worldSounds->PlaySFXExplosion(at);
    worldSounds->PlaySFXBonusFall(at), worldSounds->PlaySFXFinalExplosions(at);
    worldSounds->PlaySFXBlockExplosionSP1(at), worldSounds->PlaySFXBlockExplosionSP2(at);
    worldSounds->PlaySFXBlockExplosionSP3(at), worldSounds->PlaySFXGrab(at), worldSounds->PlaySFXReturnShape(at);
    worldSounds->PlaySFXFlip(at), worldSounds->PlaySFXBadPickup(at);
    worldSounds->PlaySFXGlassBreakSP1(at), worldSounds->PlaySFXGlassBreakSP2(at);
    worldSounds->PlaySFXGlassBreakSP3(at), worldSounds->PlaySFXGlassCrackSP1(at);
    worldSounds->PlaySFXGlassCrackSP2(at), worldSounds->PlaySFXGlassCrackSP3(at);
    worldSounds->PlaySFXEngineStart(at), worldSounds->PlaySFXEngineStop(at);
    // One check covers all the calls above: a single draw by any of them would have moved the
    // generator on.
    const int draw = Random::Range(0, 1000);
    Random::Seed(9);
    EXPECT_EQ(draw, Random::Range(0, 1000)) << "empty lists draw nothing";

    // Clips but no sources: the pool index has nothing to wrap round.
    sounds->m_audioClipsNextLevel = Variants("next", 2);
    worldSounds->m_audioClipsFlip = Variants("flip", 2);
    // The lists are filled now, so the calls get past the empty-list case and the empty pool alone
    // has to stop them. A remainder by a pool size of 0 would be undefined.
    sounds->PlaySFXNextLevel();
    worldSounds->PlaySFXFlip(at);
    EXPECT_EQ(sounds->m_nextSource, 0);
    EXPECT_EQ(worldSounds->m_nextSource, 0);
}

TEST_F(SFXPlayerEmptyPoolTest, DestroyedPoolSourceIsSkippedInItsTurn) {
    // The pool is built by hand so that the test knows which source it destroys.
    sounds->m_audioSources.push_back(&AddSource("gone", false));
    sounds->m_audioSources.push_back(&AddSource("kept", false));
    sounds->m_audioClipsButtonClick = Variants("click", 1);
    // The entry stays in the pool as a dead Ref, so the pool still counts two.
    scene->DestroyImmediate(*sounds->m_audioSources[0]);
    // The first call lands on the dead source and is silent, but still moves the index to 1. The
    // second plays on the source that is left and wraps the index to 0.
    sounds->PlaySFXButtonClick();
    sounds->PlaySFXButtonClick();
    EXPECT_EQ(sounds->m_nextSource, 0);
    EXPECT_TRUE(sounds->m_audioSources[1]->IsPlaying());
}

}  // namespace
}  // namespace skew::test
