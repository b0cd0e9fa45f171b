/*
 * Builds the whole game scene inside the test process and checks its screens by calling their
 * press handlers directly, then reading their widgets, the music and the level behind them. A
 * typical test fills the store, loads the scene, calls a handler, runs frames of 1/60 s so that
 * panels can slide or fade, and compares the result. Levels are numbered from 0 with three to a
 * pack, so level 7 belongs to pack 2. The screens are singletons, and the unlock flags and screen
 * size are global, so the fixture's destructor puts back what a test may have changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/BGMPlayer.h"
#include "catalogue/LevelDataManager.h"
#include "catalogue/SettingsManager.h"
#include "game/GameSceneFixture.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/OverscanManager.h"
#include "screens/ScreenInFront.h"
#include "screens/ScreenManagerLevelSelection.h"
#include "screens/ScreenManagerSettings.h"
#include "screens/ScreenManagerTheEnd.h"
#include "screens/ScreenManagerTitle.h"

namespace skew {
namespace {

using L = LevelDataManager;

// The game scene as a player launches it: the title over the first level.
class ScreensTest : public test::GameSceneTest {
protected:
    // The flags and the size outlive the scene, so a test that unlocks everything or widens the
    // screen would otherwise change the results of those run after it in the same process.
    ~ScreensTest() override {
        L::s_allUnlockedSP1 = L::s_allUnlockedSP2 = L::s_allUnlockedSP3 = false;
        Screen::SetSize(1024, 768);
    }
    // The instance is looked up on each call, so after a test loads the scene again the same
    // helper reaches the new screen.
    ScreenManagerLevelSelection& Selection() { return *ScreenManagerLevelSelection::GetInstance(); }
    LevelManager& Level() { return *LevelManager::GetInstance(); }
    MusicTrack Music() { return BGMPlayer::GetInstance()->GetMusic(); }
    // Reaches the first game's packs only, 0 to 20. Child 0 of a button is its label and child 1
    // its lock.
    GameObject& Button(int pack) { return *Selection().m_buttonsLevelPackSkewpoise1[pack]; }
    // Compares sprite pointers, so the indicator must hold the very sprite the screen keeps, not
    // one that merely looks alike.
    bool Shows(const Ref<RectTransform>& indicator, const std::shared_ptr<Sprite>& sprite) {
        return indicator->Object().FindChild("Image")->GetComponent<Image>()->GetSprite() == sprite;
    }
};

TEST_F(ScreensTest, LevelSelectionShowsLocksLimitsAndIndicatorsFromTheStore) {
    L::SetLevelPoints(Game::Skewpoise1, 3, 100);
    L::SetLevelPoints(Game::Skewpoise1, 4, 11);  // 111 in all: packs 0, 1 and 2 open
    // Of pack 1's levels 3, 4 and 5 only the middle one gets a strike, which lets the checks below
    // tell a right indicator from its neighbour.
    L::SetLevelPerfectStrike(Game::Skewpoise1, 4);
    LoadTitle();
    EXPECT_EQ(ScreenInFront(), "ScreenManagerTitle");
    EXPECT_EQ(Music(), MusicTrack::Title);
    ScreenManagerTitle::GetInstance()->OnPressedSkewpoise1();
    Frames(60);
    EXPECT_EQ(ScreenInFront(), "ScreenManagerLevelSelection");
    EXPECT_EQ(Music(), MusicTrack::MenuSP1);
    EXPECT_TRUE(Selection().m_buttonsLevelPackSkewpoise1[0]->ActiveSelf());
    EXPECT_FALSE(Selection().m_buttonsLevelPackSkewpoise2[0]->ActiveSelf());
    for (int pack = 0; pack < 21; ++pack) {
        SCOPED_TRACE("pack " + std::to_string(pack));
        // With 111 points the last open pack is 2, so each button must show either its label or
        // its lock, never both.
        const bool locked = pack > 2;
        EXPECT_EQ(Button(pack).Child(0)->ActiveSelf(), !locked) << "label";
        EXPECT_EQ(Button(pack).Child(1)->ActiveSelf(), locked) << "lock";
        const Text& limit = *Selection().m_textsLevelPackLimits[pack];
        EXPECT_EQ(limit.Object().ActiveSelf(), locked);
        if (locked) {
            EXPECT_EQ(limit.GetText(), std::to_string(L::GetLevelPackUnlockLimit(Game::Skewpoise1, pack)) + " PTS");
            // The limit caption sits 33 units under its own button, which catches captions paired
            // with the wrong pack.
            const Vec2 below = Button(pack).GetComponent<RectTransform>()->AnchoredPosition() - Vec2{0, 33};
            EXPECT_EQ(limit.GetComponent<RectTransform>()->AnchoredPosition(), below);
        }
        // Indicators lie three to a pack in one list, so pack 19 ends at 3 * 19 + 2 = 59. The last
        // button, pack 20, is left out of this check.
        for (int k = 0; k < 3 && pack < 20; ++k)
            EXPECT_EQ(Selection().m_perfectStrikeIndicators[3 * pack + k]->Object().ActiveSelf(), !locked);
    }
    EXPECT_EQ(Button(20).Child(0)->GetComponent<Text>()->GetText(), "FIN");
    EXPECT_FLOAT_EQ(Button(20).Child(0)->GetComponent<Text>()->FontSize(), 32);
    // Labels count from 1 while packs count from 0; the last pack reads FIN instead of a number.
    EXPECT_EQ(Button(7).Child(0)->GetComponent<Text>()->GetText(), "8");
    // Index 4 is 3 * 1 + 1, the second level of pack 1, where the strike was stored. Index 3 is
    // the level before it, which has points but no strike.
    EXPECT_TRUE(Shows(Selection().m_perfectStrikeIndicators[4], Selection().m_spritePerfectStrikeIndicatorYes));
    EXPECT_TRUE(Shows(Selection().m_perfectStrikeIndicators[3], Selection().m_spritePerfectStrikeIndicatorNo));
    EXPECT_EQ(Selection().m_textLevelPackScoreTotal->GetText(), "111");
    EXPECT_FLOAT_EQ(Button(0).LocalScale().x, 0.8f) << "the first visit selects pack 0";
    EXPECT_FLOAT_EQ(Button(1).LocalScale().x, 0.6f);
}

TEST_F(ScreensTest, ChoosingAndEnteringPacks) {
    // 120 points are enough for pack 2 but not for pack 5, so the presses below meet one open and
    // one locked pack.
    L::SetLevelPoints(Game::Skewpoise1, 0, 120);
    LoadTitle();
    ScreenManagerTitle::GetInstance()->OnPressedSkewpoise1();
    Frames(60);
    EXPECT_EQ(Level().GetLevelID(), 0);
    Selection().OnPressedLevel(5);  // locked: nothing changes
    EXPECT_EQ(Level().GetLevelID(), 0);
    EXPECT_EQ(Selection().m_selectedLevelPacks[0], 0);
    // The first press on an open pack only selects it: level 3 * 2 = 6 is loaded behind the
    // screen, and the menu music plays on.
    Selection().OnPressedLevel(2);  // open: its first level behind the screen
    EXPECT_EQ(Level().GetLevelID(), 6);
    EXPECT_EQ(Selection().m_textLevelPackScore1->GetText(), "0");
    EXPECT_EQ(Music(), MusicTrack::MenuSP1);
    // A press on the pack already selected enters it, so the same call now closes the screen and
    // starts the game's music.
    Selection().OnPressedLevel(2);  // again: played
    Frames(60);
    EXPECT_FALSE(Selection().IsVisible());
    EXPECT_EQ(ScreenInFront(), "");
    EXPECT_EQ(Music(), MusicTrack::SP1);

    // Back from level 7 by the level's menu: pack 2 selected without a reload.
    Level().SetGame(Game::Skewpoise1, 7);
    // Level 7 is the middle one of its pack. A reload on the way back would show as level 6 or,
    // quite likely, as another number of blocks.
    const size_t blocks = Blocks().size();
    Level().OnPressedMenu();
    Frames(60);
    EXPECT_EQ(Selection().m_selectedLevelPacks[0], 2);
    EXPECT_EQ(Level().GetLevelID(), 7);
    EXPECT_EQ(Blocks().size(), blocks);
    // Entering the selected pack resumes level 7 instead of starting the pack at level 6. No frame
    // runs in between, so the music must change within the press itself.
    Selection().OnPressedLevel(2);
    EXPECT_EQ(Level().GetLevelID(), 7);
    EXPECT_EQ(Music(), MusicTrack::SP1);

    Selection().OnPressedBack();
    Frames(90);
    EXPECT_EQ(ScreenInFront(), "ScreenManagerTitle");
    EXPECT_EQ(Music(), MusicTrack::Title);
    EXPECT_FALSE(ScreenManagerTitle::GetInstance()->m_canvasLevelSelection->ActiveSelf());
}

// Pack 2 chosen while it was open, then the progress reset: the pack is not entered again, neither on the
// next visit through the title nor by pressing it while the screen still shows it selected.
TEST_F(ScreensTest, APackLockedByAResetIsNotEntered) {
    struct Case {
        const char* name;
        bool throughTheTitle;
    } const cases[] = {{"next visit", true}, {"pressed again", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored anew for each case, because the reset in the case before wiped the points.
        L::SetLevelPoints(Game::Skewpoise1, 0, 120);
        LoadTitle();
        ScreenManagerTitle::GetInstance()->OnPressedSkewpoise1();
        Frames(60);
        Selection().OnPressedLevel(2);
        ASSERT_EQ(Level().GetLevelID(), 6);
        // Takes the points away behind the screen's back: pack 2 is still selected with level 6
        // loaded, but the store now opens pack 0 only.
        L::Reset();
        if (c.throughTheTitle) {
            Selection().OnPressedBack();
            Frames(90);
            ScreenManagerTitle::GetInstance()->OnPressedSkewpoise1();
            Frames(60);
            EXPECT_EQ(Selection().m_selectedLevelPacks[0], 0);
            EXPECT_EQ(Level().GetLevelID(), 0) << "the first level of the open pack behind the screen";
        }
        // After a new visit pack 2 is just a locked pack. In the other case it is still the
        // selected one, where a press would normally enter it, so the lock has to be checked again
        // at the press.
        Selection().OnPressedLevel(2);
        Frames(60);
        EXPECT_TRUE(Selection().IsVisible()) << "a locked pack was entered";
        EXPECT_EQ(Selection().m_selectedLevelPacks[0], 0);
        EXPECT_EQ(Level().GetLevelID(), 0);
        // One press is enough here, since the selection has already fallen back to pack 0.
        Selection().OnPressedLevel(0);
        Frames(60);
        EXPECT_FALSE(Selection().IsVisible()) << "the open pack is entered";
        EXPECT_EQ(Level().GetLevelID(), 0);
    }
}

// Back through the level's menu from anywhere in a pack, the captions "LEVEL 1" to "LEVEL 3"
// read that pack's three levels; a game started right in a level shows that game.
TEST_F(ScreensTest, MenuFromAPlayedLevelShowsItsPackAndGame) {
    // Levels 7, 8 and 6 are the middle, last and first of pack 2, so the pack must come from
    // dividing by three: 8 / 3 = 2, and likewise 4 / 3 = 1 and 44 / 3 = 14.
    const struct {
        Game game;
        int level;
        int pack;
    } cases[] = {{Game::Skewpoise1, 7, 2}, {Game::Skewpoise1, 8, 2}, {Game::Skewpoise1, 6, 2},
                 {Game::Skewpoise2, 4, 1}, {Game::Skewpoise3, 44, 14}};
    for (const auto& c : cases) {
        const std::string what = LevelDataManager::GetGameID(c.game) + "-" + std::to_string(c.level);
        // Three different scores, so swapped captions would show. For pack 14 they go to levels
        // 42, 43 and 44.
        for (int k = 0; k < 3; ++k) L::SetLevelPoints(c.game, 3 * c.pack + k, 11 * (k + 1));
        GameStart start;
        start.game = c.game;
        start.level = c.level;
        Load(start);
        Frames(1);
        Level().OnPressedMenu();
        Frames(60);
        ASSERT_TRUE(Selection().IsVisible()) << what;
        EXPECT_EQ(Selection().m_textLevelPackScore1->GetText(), "11") << what;
        EXPECT_EQ(Selection().m_textLevelPackScore2->GetText(), "22") << what;
        EXPECT_EQ(Selection().m_textLevelPackScore3->GetText(), "33") << what;
        EXPECT_EQ(Selection().m_shownGame, c.game) << what;
        EXPECT_EQ(Selection().m_selectedLevelPacks[static_cast<int>(c.game)], c.pack) << what;
        // Indexed by the game's enum value, so the order here has to follow the enum.
        const std::shared_ptr<Sprite> pictures[] = {Selection().m_spriteLevelSelectionSkewpoise1,
                                                    Selection().m_spriteLevelSelectionSkewpoise2,
                                                    Selection().m_spriteLevelSelectionSkewpoise3};
        EXPECT_EQ(Selection().m_ImageLevelSelection->GetSprite(), pictures[static_cast<int>(c.game)]) << what;
        const auto& buttons = c.game == Game::Skewpoise1   ? Selection().m_buttonsLevelPackSkewpoise1
                              : c.game == Game::Skewpoise2 ? Selection().m_buttonsLevelPackSkewpoise2
                                                           : Selection().m_buttonsLevelPackSkewpoise3;
        EXPECT_TRUE(buttons[0]->ActiveSelf()) << what << ": the played game's packs";
        // Matters for the second and third game only, where the first game's buttons must be
        // hidden; for the first game the condition is false by itself.
        EXPECT_FALSE(Selection().m_buttonsLevelPackSkewpoise1[0]->ActiveSelf() && c.game != Game::Skewpoise1) << what;
        EXPECT_EQ(Level().GetLevelID(), c.level) << what << ": no reload";
        EXPECT_EQ(Music(), c.game == Game::Skewpoise1   ? MusicTrack::MenuSP1
                           : c.game == Game::Skewpoise2 ? MusicTrack::MenuSP2
                                                        : MusicTrack::MenuSP3)
            << what;
        L::Reset();
    }
}

TEST_F(ScreensTest, UnlockedEverywhereNoLockAndNoLimitShows) {
    LoadTitle();
    // No points are stored here, so the packs can be open only through the global unlock flags.
    ScreenManagerTitle::GetInstance()->OnPressedUnlockAll();
    ScreenManagerTitle::GetInstance()->OnPressedSkewpoise3();
    Frames(2);
    for (const Ref<GameObject>& button : Selection().m_buttonsLevelPackSkewpoise3) {
        EXPECT_TRUE(button->Child(0)->ActiveSelf());
        EXPECT_FALSE(button->Child(1)->ActiveSelf());
    }
    // The limit texts are one set shared by the games, unlike the buttons, which each game has for
    // itself.
    for (const Ref<Text>& limit : Selection().m_textsLevelPackLimits) EXPECT_FALSE(limit->Object().ActiveSelf());
    EXPECT_EQ(Level().m_game, Game::Skewpoise3);
}

TEST_F(ScreensTest, SlidersChangeTheSettingsAndTheMusicAtOnce) {
    LoadTitle();
    auto& settings = *ScreenManagerSettings::GetInstance();
    // No frame runs in this test after the scene is loaded, so the slider has to pass its value on
    // at once, to the setting and to the audio source already playing.
    settings.m_sliderBGMVolume->SetValue(0.3f);
    settings.m_sliderSFXVolume->SetValue(0.05f);
    EXPECT_FLOAT_EQ(SettingsManager::GetInstance()->GetVolumeBGM(), 0.3f);
    EXPECT_FLOAT_EQ(SettingsManager::GetInstance()->GetVolumeSFX(), 0.05f);
    EXPECT_FLOAT_EQ(BGMPlayer::GetInstance()->m_audioSource->Volume(), 0.3f) << "the playing music follows";
    // The fallback -1 comes back only while the key is absent, as a stored volume would be 0.3
    // here.
    EXPECT_EQ(store.GetFloat("VolumeBGM", -1), -1) << "written only on pause or quit";
    settings.OnPressedRotation(0);
    EXPECT_EQ(SettingsManager::GetInstance()->GetRotationMode(), 0);
    // The chosen rotation button is drawn larger, 0.85 against 0.5 for one not chosen.
    EXPECT_FLOAT_EQ(settings.m_buttonsRotation[0]->LocalScale().x, 0.85f);
    EXPECT_FLOAT_EQ(settings.m_buttonsRotation[2]->LocalScale().x, 0.5f);
}

TEST_F(ScreensTest, ResetNeedsBothButtonsHeldTogether) {
    LoadTitle();
    auto& settings = *ScreenManagerSettings::GetInstance();
    auto stored = [] { return L::GetLevelPointsTotal(Game::Skewpoise1); };
    L::SetLevelPoints(Game::Skewpoise1, 0, 40);
    settings.OnPointerDownReset(0);
    settings.OnPointerUpReset(0);
    // Button 0 was let go before this, so only one is held. Button 1 stays down from here, which
    // is what makes the next press on 0 complete the pair.
    settings.OnPointerDownReset(1);
    EXPECT_EQ(stored(), 40) << "one after the other";
    settings.OnPointerDownReset(0);
    EXPECT_EQ(stored(), 0) << "the second goes down while the first is held";
    EXPECT_TRUE(settings.m_textResetCompleted->ActiveSelf());
    // Gives the second reset something to erase; without it the total would be 0 whatever
    // happened.
    L::SetLevelPoints(Game::Skewpoise1, 0, 40);
    settings.OnPointerUpReset(1);
    settings.OnPointerDownReset(1);
    EXPECT_EQ(stored(), 0) << "released and pressed again while the other is still held";

    // The confirmation fades only while the panel is fully in.
    Frames(30);
    // The panel has not been shown yet, so half a second of frames must leave the full 3 seconds
    // on the timer.
    EXPECT_FLOAT_EQ(settings.m_resetCompletedTime, 3);
    settings.Show();
    // 60 frames let the panel slide in, and 200 more are about 3.3 s, longer than the 3 s the
    // confirmation stays.
    Frames(60 + 200);
    EXPECT_FALSE(settings.m_textResetCompleted->ActiveSelf());
}

TEST_F(ScreensTest, EndScreenCountsToTheTotalAndAwardsTheMedalByShare) {
    // The totals sit on both sides of the medal limits. Of 2156 points, 70% is 1509.2, so 1509
    // gives medal 0 and 1510 medal 1; 95% is 2048.2, so 2049 gives medal 2. Of 1877 points, 70% is
    // 1313.9, so 1314 is just enough. The bar is a percentage and stops at 100 when the total
    // passes the maximum, as 2500 does.
    const struct {
        Game game;
        int total;
        int medal;  // -1: none shown
        float bar;
    } cases[] = {
        {Game::Skewpoise1, 0, -1, 0},       {Game::Skewpoise1, 1509, 0, 1509 * 100.0f / 2156},
        {Game::Skewpoise1, 1510, 1, 1510 * 100.0f / 2156}, {Game::Skewpoise1, 2048, 1, 2048 * 100.0f / 2156},
        {Game::Skewpoise1, 2049, 2, 2049 * 100.0f / 2156}, {Game::Skewpoise1, 2500, 2, 100},
        {Game::Skewpoise3, 1314, 1, 1314 * 100.0f / 1877},
    };
    LoadTitle();
    auto& theEnd = *ScreenManagerTheEnd::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total));
        L::Reset();
        // The whole total goes to one level, since the end screen works from the sum.
        L::SetLevelPoints(c.game, 0, c.total);
        Level().m_game = c.game;
        // Clears the medal of the case before, so that it cannot be taken for one awarded now.
        for (const Ref<GameObject>& medal : theEnd.m_medals) medal->SetActive(false);
        theEnd.Show();
        EXPECT_EQ(theEnd.m_pointsShown, 0) << "the count starts again";
        EXPECT_EQ(Music(), MusicTrack::TheEnd);
        Frames(20);
        EXPECT_EQ(theEnd.m_pointsShown, 0) << "not while the panel slides";
        // Long frames of 0.3 s hurry the count along, and the limit of 60 ends the loop if the
        // count sticks. With a total of 0 the loop does not run at all.
        for (int i = 0; i < 60 && theEnd.m_pointsShown < c.total; ++i) engine.RunFrame(0.3f);
        EXPECT_EQ(theEnd.m_pointsShown, c.total);
        // For -1 no index matches, so all three medals must be hidden.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(theEnd.m_medals[i]->ActiveSelf(), i == c.medal) << "medal " << i;
        EXPECT_NEAR(theEnd.m_spriteScoreBar->LocalScale().y, c.bar, 1e-3f);
        EXPECT_EQ(theEnd.m_textScoreRunningValue->GetText(), std::to_string(c.total));
        EXPECT_EQ(theEnd.m_textGame->GetText(), "SKEWPOISE " + std::to_string(static_cast<int>(c.game) + 1));
        theEnd.Hide();
        Frames(30);
    }
}

// A game value outside the three has no maximum: the screen names no game and shows an empty bar.
TEST_F(ScreensTest, EndScreenOfAnUnknownGameReadsNoTable) {
    LoadTitle();
    auto& theEnd = *ScreenManagerTheEnd::GetInstance();
    // Set directly on the level manager, as no scene can be started with such a game; the end
    // screen reads the game from there.
    Level().m_game = static_cast<Game>(7);
    LogCapture log;
    log.SetQuiet(true);
    theEnd.Show();
    EXPECT_EQ(theEnd.m_textGame->GetText(), "SKEWPOISE ");
    EXPECT_EQ(theEnd.m_textScoreMaxValue->GetText(), "0");
    EXPECT_FLOAT_EQ(theEnd.m_spriteScoreBar->LocalScale().y, 0);
    Level().m_game = Game::Skewpoise1;
}

TEST_F(ScreensTest, OverlayOnlyBesideAWidePlayArea) {
    // At 768 high a 4:3 picture is 1024 wide. 1031 leaves 7 spare pixels and no overlay, 1032
    // leaves 8 and gets one, so these two cases pin the limit.
    const struct {
        int width, height;
        bool used;
    } cases[] = {{1024, 768, false}, {1366, 768, true}, {1280, 800, true}, {1032, 768, true}, {1031, 768, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        test::ScratchDir dir;
        // Each size gets an engine and a store of its own. Being declared in this order, the
        // engine is destroyed first, then the store, then the directory that holds its file.
        KeyValueStore own((dir / "prefs.sqlite").string());
        KeyValueStore::SetDefault(&own);
        Engine scoped;
        scoped.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Silent));
        GameStart start;
        start.showTitle = true;
        scoped.RegisterScene("In Game", [start](Scene& scene) { BuildGameScene(scene, start); });
        scoped.LoadScene("In Game");
        LevelManager::GetInstance()->StartFirstLevel();
        scoped.RunFrame(1 / 60.0f);
        auto& overscan = *OverscanManager::GetInstance();
        EXPECT_EQ(overscan.m_isOverscanUsed, c.used);
        EXPECT_EQ(overscan.m_imageVinesLeft->Object().ActiveSelf(), c.used);
        EXPECT_EQ(overscan.m_textLevelOriginal->Object().ActiveSelf(), !c.used);
        // Quitting comes before the default store is switched back, because settings are written
        // on quit and belong in this case's store. The switch must then happen before the local
        // store goes out of scope, or the default would point to a destroyed object.
        scoped.Quit();
        KeyValueStore::SetDefault(&store);
    }
}

TEST_F(ScreensTest, SideLabelsFadeOutForTheTitleAndInWithAGame) {
    // Set before loading: at the usual 1024 x 768 the side overlay is not used.
    Screen::SetSize(1366, 768);
    LoadTitle();
    auto& overscan = *OverscanManager::GetInstance();
    auto alpha = [&] { return overscan.m_textGameName->GetColor().a; };
    Frames(30);
    EXPECT_FLOAT_EQ(alpha(), 0) << "nothing beside the title";
    ScreenManagerTitle::GetInstance()->OnPressedSkewpoise2();
    // The label is invisible, so this one frame switches the text without starting the fade. That
    // is why ten more frames give exactly 10 / 60.
    Frames(1);
    EXPECT_EQ(overscan.m_textGameName->GetText(), "S\nK\nE\nW\nP\nO\nI\nS\nE\n \n2");
    Frames(10);
    EXPECT_NEAR(alpha(), 10 / 60.0f, 1e-4f) << "fades in at a unit a second";
    EXPECT_FLOAT_EQ(overscan.m_textLevel->GetColor().a, alpha());
    Frames(60);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(overscan.m_textLevel->GetText(), Level().m_textLevelNumber->GetText());
    // Another game while the name shows: out, switched, in again.
    ScreenManagerLevelSelection::GetInstance()->SetGame(Game::Skewpoise3);
    ScreenManagerTitle::GetInstance()->Hide();
    // Half a second into fading out, the old name must still be there; the text may change only
    // once it is invisible.
    Frames(30);
    EXPECT_LT(alpha(), 1);
    EXPECT_EQ(overscan.m_textGameName->GetText(), "S\nK\nE\nW\nP\nO\nI\nS\nE\n \n2");
    // 90 frames in all exceed the 60 a full fade takes, so the name has switched and is on its way
    // in again.
    Frames(60);
    EXPECT_EQ(overscan.m_textGameName->GetText(), "S\nK\nE\nW\nP\nO\nI\nS\nE\n \n3");
    Frames(70);
    EXPECT_FLOAT_EQ(alpha(), 1);
    ScreenManagerTitle::GetInstance()->Show();
    Frames(120);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_EQ(overscan.m_textGameName->GetText(), "N/A");
}

TEST_F(ScreensTest, APerfectStrikeSwitchesTheSideIndicator) {
    LoadTitle();
    auto& overscan = *OverscanManager::GetInstance();
    overscan.UpdatePerfectStrikeIndicator(Game::Skewpoise2, 5);
    EXPECT_EQ(overscan.m_imagePerfectStrikeIndicator->GetSprite(), overscan.m_spritePerfectStrikeIndicatorNo);
    L::SetLevelPerfectStrike(Game::Skewpoise2, 5);
    // The picture is chosen from the store during this call, so it is made again after the strike
    // is stored.
    overscan.UpdatePerfectStrikeIndicator(Game::Skewpoise2, 5);
    EXPECT_EQ(overscan.m_imagePerfectStrikeIndicator->GetSprite(), overscan.m_spritePerfectStrikeIndicatorYes);
}

}  // namespace
}  // namespace skew
