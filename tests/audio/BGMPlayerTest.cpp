/*
 * Drives the background music player and checks both the track it has recorded and what its audio
 * source is doing. Play takes either a track or a game and level, from which it derives the track;
 * the second form has no effect until menu mode is switched off. Asking for the current track
 * again leaves the clip running, which the tests show by letting it run out on time.
 */
#include "SoundPlayerFixture.h"

namespace skew::test {
namespace {

using BGMPlayerTest = SoundPlayerTest;

TEST_F(BGMPlayerTest, StartsInMenuModeWithNoTrackAndIsTheRegisteredInstance) {
    EXPECT_EQ(BGMPlayer::GetInstance().Get(), music);
    EXPECT_TRUE(music->m_menuMode);
    EXPECT_EQ(music->GetMusic(), MusicTrack::None);
    EXPECT_FALSE(MusicSource().IsPlaying());
}

TEST_F(BGMPlayerTest, NamedTrackPlaysItsClipAndTheSameTrackDoesNotRestart) {
    music->Play(MusicTrack::Title);
    EXPECT_EQ(music->GetMusic(), MusicTrack::Title);
    EXPECT_EQ(ClipName(MusicSource()), "Title");
    EXPECT_TRUE(MusicSource().IsPlaying());

    // 40 and 25 frames make 65, past the clip's 60; a clip restarted at frame 40 would last until
    // frame 100.
    Frames(40);  // two thirds of the one-second clip
    music->Play(MusicTrack::Title);
    Frames(25);  // a restart would still be playing here
    EXPECT_FALSE(MusicSource().IsPlaying());

    music->Play(MusicTrack::TheEnd);  // another track starts from its beginning
    EXPECT_EQ(ClipName(MusicSource()), "TheEnd");
    EXPECT_TRUE(MusicSource().IsPlaying());
}

TEST_F(BGMPlayerTest, NoneStopsOnceAndAgainDoesNothing) {
    music->Play(MusicTrack::MenuSP2);
    music->Play(MusicTrack::None);
    EXPECT_FALSE(MusicSource().IsPlaying());
    EXPECT_EQ(music->GetMusic(), MusicTrack::None);
    music->Play(MusicTrack::None);
    EXPECT_FALSE(MusicSource().IsPlaying());
    EXPECT_EQ(music->GetMusic(), MusicTrack::None);

    // A value outside the table is recorded, and silent like None.
    music->Play(MusicTrack::SP3);
    music->Play(static_cast<MusicTrack>(12));
    EXPECT_FALSE(MusicSource().IsPlaying());
    EXPECT_EQ(static_cast<int>(music->GetMusic()), 12);
}

TEST_F(BGMPlayerTest, MenuModeIgnoresLevelRequests) {
    music->Play(MusicTrack::MenuSP1);
    // Levels 0 and 44 lie on either side of each game's threshold for the faster track, so neither
    // band gets through in menu mode.
    for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3})
        for (int level : {0, 21, 44}) music->Play(game, level);
    EXPECT_EQ(music->GetMusic(), MusicTrack::MenuSP1);
    EXPECT_EQ(ClipName(MusicSource()), "MenuSP1");
}

TEST_F(BGMPlayerTest, LevelThresholdsChooseTheFasterTrack) {
    struct Case {
        Game game;
        int level;
        MusicTrack track;
    };
    // The pairs sit on the boundaries: the first game turns faster at level 30, the other two at
    // 21. A game value outside the three gives None.
    const Case cases[] = {
        {Game::Skewpoise1, 0, MusicTrack::SP1},        {Game::Skewpoise1, 29, MusicTrack::SP1},
        {Game::Skewpoise1, 30, MusicTrack::SP1Faster}, {Game::Skewpoise1, 59, MusicTrack::SP1Faster},
        {Game::Skewpoise2, 20, MusicTrack::SP2},       {Game::Skewpoise2, 21, MusicTrack::SP2Faster},
        {Game::Skewpoise3, 20, MusicTrack::SP3},       {Game::Skewpoise3, 21, MusicTrack::SP3Faster},
        {static_cast<Game>(3), 0, MusicTrack::None},
    };
    music->SetMenuMode(false);
    for (const Case& c : cases) {
        // Going back to Title makes every case a real change of track; levels 0 and 29 of the
        // first game would otherwise ask for SP1 twice in a row. It also shows that None stops the
        // source but leaves the old clip in it.
        music->Play(MusicTrack::Title);
        music->Play(c.game, c.level);
        EXPECT_EQ(music->GetMusic(), c.track) << "game " << static_cast<int>(c.game) << " level " << c.level;
        EXPECT_EQ(ClipName(MusicSource()), c.track == MusicTrack::None ? "Title" : MusicTrackName(c.track));
        EXPECT_EQ(MusicSource().IsPlaying(), c.track != MusicTrack::None);
    }
}

TEST_F(BGMPlayerTest, NextLevelInTheSameBandKeepsTheMusicRunning) {
    music->SetMenuMode(false);
    music->Play(Game::Skewpoise2, 3);
    Frames(40);
    // Levels 3 and 4 both map to SP2, so this counts as the current track.
    music->Play(Game::Skewpoise2, 4);
    Frames(25);
    EXPECT_FALSE(MusicSource().IsPlaying()) << "the clip was restarted";
}

TEST_F(BGMPlayerTest, SliderVolumeAppliesAtOnceAndSurvivesATrackChange) {
    music->Play(MusicTrack::Title);
    EXPECT_FLOAT_EQ(MusicSource().Volume(), 1.0f);
    settings->SetVolumeBGM(0.25f);
    // Passes the new setting to the source while the clip plays, without another Play.
    music->UpdateVolume();
    EXPECT_FLOAT_EQ(MusicSource().Volume(), 0.25f);
    music->Play(MusicTrack::MenuSP3);
    EXPECT_FLOAT_EQ(MusicSource().Volume(), 0.25f);
}

TEST_F(BGMPlayerTest, StopSilencesAndForgetsTheTrack) {
    music->Play(MusicTrack::SP1);
    music->Stop();
    EXPECT_FALSE(MusicSource().IsPlaying());
    // Were SP1 still recorded, the Play below would be taken for a repeat and stay silent.
    EXPECT_EQ(music->GetMusic(), MusicTrack::None);
    music->Play(MusicTrack::SP1);  // no longer the current track: starts again
    EXPECT_TRUE(MusicSource().IsPlaying());
}

TEST_F(BGMPlayerTest, MissingSourceOrClipIsSkipped) {
    // The track is recorded even when its clip is missing; only the sound is left out.
    music->m_audioClipSP2 = nullptr;
    music->Play(MusicTrack::SP2);
    EXPECT_EQ(music->GetMusic(), MusicTrack::SP2);
    EXPECT_FALSE(MusicSource().IsPlaying());

    // The source is gone at once, so the three calls below must cope without one, and Stop must
    // still reset the track.
    scene->DestroyImmediate(MusicSource());
    music->Play(MusicTrack::Title);
    music->UpdateVolume();
    music->Stop();
    EXPECT_EQ(music->GetMusic(), MusicTrack::None);
}

TEST(MusicTrackTest, NamesFollowTheTable) {
    EXPECT_STREQ(MusicTrackName(MusicTrack::None), "None");
    EXPECT_STREQ(MusicTrackName(MusicTrack::SP2Faster), "SP2Faster");
    EXPECT_STREQ(MusicTrackName(MusicTrack::TheEnd), "TheEnd");
    // Values beyond both ends are tried, as a lookup guarded only from above would let -1 through.
    EXPECT_STREQ(MusicTrackName(static_cast<MusicTrack>(12)), "?");
    EXPECT_STREQ(MusicTrackName(static_cast<MusicTrack>(-1)), "?");
}

}  // namespace
}  // namespace skew::test
