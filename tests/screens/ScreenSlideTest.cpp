/*
 * Checks the sliding of the screens at two levels. The first test drives the slide step alone with
 * a table of frame lengths. The fixture then builds a bare title in an empty scene, and its tests
 * press buttons, call Show and Hide and run the engine frame by frame, comparing offsets, scales,
 * parents and unlock flags after chosen frames. Frame lengths are passed in by hand, so each
 * expected value follows from speed times time, cut off at the end of the movement.
 */
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/LevelDataManager.h"
#include "helpers/ScratchDir.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreenManagerTitle.h"
#include "screens/ScreenSlide.h"

namespace skew {
namespace {

// The slide moves speed x dt a frame, however long the frame, and lands exactly on its end.
TEST(ScreenSlideTest, OffsetsOverTimeLandExactlyWhateverTheFrameLength) {
    // The two lists run in parallel, one offset for each frame. Title out in one long frame: 0.5 s
    // at 512 a second gives 256, the next 0.5 s would give 512, and the slide stops at its end,
    // 416.
    const struct {
        const char* name;
        SlideLimits limits;
        bool hiding;
        float start;
        std::vector<float> frames;
        std::vector<float> offsets;  // after each frame
        SlideEnd lastEnd;
    } cases[] = {
        {"title out at 60 fps", kTitleSlide, true, 0, {1 / 60.0f, 1 / 60.0f}, {512 / 60.0f, 1024 / 60.0f}, SlideEnd::None},
        {"title out in one long frame", kTitleSlide, true, 0, {0.5f, 0.5f}, {256, 416}, SlideEnd::Hidden},
        {"title in from hidden", kTitleSlide, false, 416, {0.25f, 1}, {288, 0}, SlideEnd::Shown},
        {"level selection in", kLevelSelectionSlide, false, -768, {0.5f, 0.5f}, {-256, 0}, SlideEnd::Shown},
        {"level selection out, a frame of 2 s", kLevelSelectionSlide, true, 0, {2}, {-768}, SlideEnd::Hidden},
        {"pop-up in", kPopUpSlide, false, -384, {0.25f, 0.5f}, {-128, 384}, SlideEnd::Shown},
        {"pop-up out from half way", kPopUpSlide, true, 0, {0.25f, 0.25f}, {-256, -384}, SlideEnd::Hidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Scene& scene = engine.LoadEmptyScene();
        GameObject& panel = scene.CreateObject("Panel");
        // A panel about to slide in starts inactive, so the check after the loop shows that the
        // slide itself switched it on.
        panel.SetActive(!c.hiding ? false : true);
        bool hiding = c.hiding, showing = !c.hiding;
        float offset = c.start;
        SlideEnd end = SlideEnd::None;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // The flags and the offset carry over from frame to frame, while the result is
            // overwritten, so only the last frame's end is compared below.
            end = AdvanceSlide(c.limits, hiding, showing, offset, c.frames[i], {&panel});
            EXPECT_FLOAT_EQ(offset, c.offsets[i]) << "frame " << i;
        }
        EXPECT_EQ(end, c.lastEnd);
        // Landed hidden, the panel goes out; sliding in, it is there from the first frame.
        EXPECT_EQ(panel.ActiveSelf(), c.lastEnd != SlideEnd::Hidden);
        // Landing clears the request; a slide still under way keeps it, so that the next frame
        // carries on.
        EXPECT_EQ(hiding, c.hiding && c.lastEnd == SlideEnd::None);
    }
}

// The title with its four panels and its logo, without the rest of the game.
class TitleTest : public ::testing::Test {
protected:
    // The store becomes the default before the title exists. The title's references are filled in
    // while the scene is marked as building, and the mark is lifted only after the last one is
    // set.
    TitleTest() {
        KeyValueStore::SetDefault(&store);
        Scene& scene = engine.LoadEmptyScene();
        scene.SetBuilding(true);
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        title = &scene.CreateObject("Title").AddComponent<ScreenManagerTitle>();
        RectTransform* panels[4];
        for (auto*& panel : panels) panel = &scene.CreateObject("Panel", &canvas).AddComponent<RectTransform>();
        title->m_panelTop = panels[0];
        title->m_panelBottom = panels[1];
        title->m_panelTopBlackBlocks = panels[2];
        title->m_panelBottomBlackBlocks = panels[3];
        // The logo starts under a holder of its own and the bar under the top panel, so the tests
        // can tell that the logo was detached by its parent becoming the bar's.
        GameObject& holder = scene.CreateObject("Holder", &canvas);
        holder.AddComponent<RectTransform>();
        logo = &scene.CreateObject("Logo", &holder).AddComponent<RectTransform>();
        logo->Object().AddComponent<Image>();
        bar = &scene.CreateObject("Bar", &panels[0]->Object()).AddComponent<RectTransform>();
        // With no height at the start, the bar shows by its scale whether it has grown.
        bar->Object().SetLocalScale({1, 0, 1});
        title->m_imageTitleLogo = logo;
        title->m_imageTitleLogoBackgroundBar = bar;
        scene.SetBuilding(false);
    }
    ~TitleTest() override {
        using L = LevelDataManager;
        // These flags are static and outlive the fixture; left set, they would open the packs for
        // later tests.
        L::s_allUnlockedSP1 = L::s_allUnlockedSP2 = L::s_allUnlockedSP3 = false;
        KeyValueStore::SetDefault(nullptr);
    }

    // Members are destroyed in reverse order: the engine with its scene first, then the store, and
    // last the directory that holds the store's file.
    test::ScratchDir scratch;
    KeyValueStore store{scratch / "prefs.sqlite"};
    Engine engine;
    ScreenManagerTitle* title = nullptr;
    RectTransform* logo = nullptr;
    RectTransform* bar = nullptr;
};

TEST_F(TitleTest, HiddenSequenceOpensEveryPackOnlyInOrder) {
    const struct {
        std::vector<int> presses;
        bool opens;
    } cases[] = {
        {{0, 1, 2, 3}, true},
        {{0, 1, 0, 1, 2, 3}, false},  // the second 0 drops the progress without counting
        {{0, 1, 0, 0, 1, 2, 3}, true},
        {{1, 2, 3}, false},
        {{0, 1, 2, 2, 3}, false},
        {{3, 0, 1, 2, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.presses));
        // One title serves all the cases, so the flags and the progress start afresh each time;
        // otherwise a case that opened the packs would spoil the next one.
        LevelDataManager::s_allUnlockedSP1 = LevelDataManager::s_allUnlockedSP2 = LevelDataManager::s_allUnlockedSP3 =
            false;
        title->m_hiddenButtonProgress = 0;
        LogCapture log;
        log.SetQuiet(true);
        for (int id : c.presses) title->OnPressedHiddenButton(id);
        EXPECT_EQ(!LevelDataManager::IsLevelPackLocked(Game::Skewpoise1, 20), c.opens);
        EXPECT_EQ(!LevelDataManager::IsLevelPackLocked(Game::Skewpoise3, 15), c.opens);
        // The last press is logged whether or not the sequence succeeded.
        EXPECT_TRUE(log.Contains("Pressed HIDDEN button iD = " + std::to_string(c.presses.back())));
        if (c.opens) { EXPECT_EQ(title->m_hiddenButtonProgress, 0) << "the sequence works again"; }
    }
}

// One offset drives all four panels, the top pair upwards and the bottom pair downwards by the
// same amount.
TEST_F(TitleTest, SlidesItsPanelsApartAndBackTogether) {
    engine.RunFrame(1 / 60.0f);
    title->Hide();
    engine.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(title->m_panelTop->AnchoredPosition().y, 256);
    EXPECT_FLOAT_EQ(title->m_panelTopBlackBlocks->AnchoredPosition().y, 256);
    EXPECT_FLOAT_EQ(title->m_panelBottom->AnchoredPosition().y, -256);
    EXPECT_FLOAT_EQ(title->m_panelBottomBlackBlocks->AnchoredPosition().y, -256);
    title->Show();  // reverses from where it is
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(title->m_panelOffset, 128);
    title->Hide();
    engine.RunFrame(1);
    // From 128 a whole second would reach 640, so the offset stops at 416 and the panels go out.
    EXPECT_FLOAT_EQ(title->m_panelOffset, 416);
    EXPECT_FALSE(title->m_panelBottomBlackBlocks->Object().ActiveSelf());
    title->Show();
    // A single short frame is enough: the panels must be back as soon as the slide in begins, not
    // when it lands.
    engine.RunFrame(1 / 60.0f);
    for (auto* panel : {&title->m_panelTop, &title->m_panelBottom, &title->m_panelTopBlackBlocks,
                        &title->m_panelBottomBlackBlocks})
        EXPECT_TRUE((*panel)->Object().ActiveSelf());
}

// The scale falls by the frame's length, capped at 0.1, and the opacity rises by the same amount.
// Frames of 1/60 and 0.5 s therefore take 1/60 and 0.1 off the starting scale of 3.
TEST_F(TitleTest, LogoShrinksAtMostATenthAFrameAndLandsOnce) {
    engine.RunFrame(1 / 60.0f);  // first activation: scale 3, invisible
    EXPECT_FLOAT_EQ(logo->Object().LocalScale().x, 3 - 1 / 60.0f);
    engine.RunFrame(0.5f);  // a long frame still takes off only 0.1
    EXPECT_NEAR(logo->Object().LocalScale().x, 2.9f - 1 / 60.0f, 1e-5f);
    EXPECT_NEAR(logo->GetComponent<Image>()->GetColor().a, 0.1f + 1 / 60.0f, 1e-5f);
    EXPECT_NE(logo->Object().Parent(), bar->Object().Parent());
    // About 1.88 is left to shrink, which takes 19 frames at 0.1 each; the remaining frames give
    // the bar time to grow to its full height.
    for (int i = 0; i < 40; ++i) engine.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(logo->Object().LocalScale().x, 1);
    EXPECT_EQ(logo->Object().Parent(), bar->Object().Parent()) << "detached when it landed";
    EXPECT_EQ(logo->Object().Layer(), GameObject::LayerFromName("UI"));
    EXPECT_FLOAT_EQ(bar->Object().LocalScale().y, 1) << "the bar grows once the logo is down";
}

// Choosing a game moves the logo to the bar's parent at once, without waiting for scale 1. The
// zoom must not stop or jump there: the next frame of 0.05 s, below the cap, takes off exactly
// 0.05.
TEST_F(TitleTest, AGameChosenBeforeTheLogoLandsDetachesItAndTheZoomGoesOn) {
    engine.RunFrame(1 / 60.0f);
    title->OnPressedSkewpoise2();
    EXPECT_EQ(logo->Object().Parent(), bar->Object().Parent());
    const float before = logo->Object().LocalScale().x;
    engine.RunFrame(0.05f);
    EXPECT_NEAR(logo->Object().LocalScale().x, before - 0.05f, 1e-5f);
}

}  // namespace
}  // namespace skew
