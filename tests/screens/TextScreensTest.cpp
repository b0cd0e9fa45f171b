#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CreditsManager.h"
#include "screens/ScreenManagerInstructions.h"
#include "screens/TipsManager.h"

namespace skew {
namespace {

TEST(TextScreensTest, CreditAlphaOverItsTime) {
    const struct {
        float t, alpha;
    } cases[] = {{0, 0}, {0.1f, 0.5f}, {0.2f, 1}, {0.5f, 1}, {3, 1}, {5, 1}, {5.25f, 0.5f}, {5.5f, 0}, {6, 0}};
    for (const auto& c : cases) EXPECT_NEAR(CreditsManager::AlphaAt(c.t), c.alpha, 1e-5f) << c.t;
}

class TextScreensSceneTest : public ::testing::Test {
protected:
    TextScreensSceneTest() : scene(engine.LoadEmptyScene()) {
        scene.SetBuilding(true);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    Text& AddText(const char* name) {
        GameObject& object = scene.CreateObject(name, canvas);
        object.AddComponent<RectTransform>();
        return object.AddComponent<Text>();
    }
    void Frames(int count, float dt = 1 / 60.0f) {
        for (int i = 0; i < count; ++i) engine.RunFrame(dt);
    }

    Engine engine;
    Scene& scene;
    GameObject* canvas = nullptr;
};

TEST_F(TextScreensSceneTest, ASingleCreditFadesOutAndInAgain) {
    auto& credits = scene.CreateObject("Credits").AddComponent<CreditsManager>();
    Text& only = AddText("Credit");
    credits.m_textCredits = {&only};
    scene.SetBuilding(false);
    Frames(1);
    EXPECT_FLOAT_EQ(only.GetColor().a, 0) << "not running yet";
    credits.SetRunning(true);
    Frames(30);
    EXPECT_FLOAT_EQ(only.GetColor().a, 1);
    Frames(5 * 60 + 3);  // past 5.5 s: out, and the same text begins again
    EXPECT_TRUE(only.Object().ActiveSelf());
    EXPECT_LT(credits.m_time, 0.1f);
    Frames(6);
    EXPECT_GT(only.GetColor().a, 0);
    credits.SetRunning(false);
    const float frozen = credits.m_time;
    Frames(120);
    EXPECT_FLOAT_EQ(credits.m_time, frozen);
}

TEST_F(TextScreensSceneTest, CreditsFollowEachOtherAndWrap) {
    auto& credits = scene.CreateObject("Credits").AddComponent<CreditsManager>();
    Text& a = AddText("A");
    Text& b = AddText("B");
    credits.m_textCredits = {&a, &b};
    scene.SetBuilding(false);
    credits.SetRunning(true);
    Frames(1);
    EXPECT_TRUE(a.Object().ActiveSelf());
    EXPECT_FALSE(b.Object().ActiveSelf());
    Frames(6 * 60);
    EXPECT_FALSE(a.Object().ActiveSelf());
    EXPECT_TRUE(b.Object().ActiveSelf());
    Frames(6 * 60);
    EXPECT_TRUE(a.Object().ActiveSelf());
    EXPECT_EQ(credits.m_currentIndex, 0);
}

TEST_F(TextScreensSceneTest, TipsWrapBothWaysEvenWithOneTip) {
    for (int count : {1, 3}) {
        SCOPED_TRACE(count);
        Engine engine;
        Scene& own = engine.LoadEmptyScene();
        auto& tips = own.CreateObject("Tips").AddComponent<TipsManager>();
        std::vector<GameObject*> texts;
        for (int i = 0; i < count; ++i) {
            GameObject& object = own.CreateObject("Tip", &tips.Object());
            tips.m_textTips.emplace_back(&object.AddComponent<Text>());
            texts.push_back(&object);
        }
        engine.RunFrame(1 / 60.0f);
        auto shown = [&] {
            int index = -1, active = 0;
            for (int i = 0; i < count; ++i)
                if (texts[i]->ActiveSelf()) index = i, ++active;
            return active == 1 ? index : -1;
        };
        EXPECT_EQ(shown(), 0);
        tips.OnPressedPrevTip();
        EXPECT_EQ(shown(), count - 1);
        tips.OnPressedNextTip();
        tips.OnPressedNextTip();
        EXPECT_EQ(shown(), 1 % count);
    }
}

TEST_F(TextScreensSceneTest, InstructionsPagesAndTheHandThatMovesWithGameTime) {
    auto& instructions = scene.CreateObject("Instructions").AddComponent<ScreenManagerInstructions>();
    GameObject& panel = scene.CreateObject("Panel", canvas);
    instructions.m_panelScreen = &panel.AddComponent<RectTransform>();
    instructions.m_screenA = &scene.CreateObject("Page A", &panel);
    instructions.m_screenB = &scene.CreateObject("Page B", &panel);
    GameObject& hand = scene.CreateObject("Hand", &panel);
    auto& handRect = hand.AddComponent<RectTransform>();
    handRect.SetAnchoredPosition({-64, -250});
    instructions.m_imageHand = &handRect;
    scene.SetBuilding(false);
    Frames(1);
    EXPECT_TRUE(instructions.m_screenA->ActiveSelf());
    EXPECT_FALSE(instructions.m_screenB->ActiveSelf());

    instructions.Show();
    Frames(30);  // 0.5 s: still sliding
    EXPECT_FLOAT_EQ(handRect.AnchoredPosition().y, -250);
    Frames(20);
    EXPECT_FLOAT_EQ(instructions.m_panelOffset, 384);
    const float y = handRect.AnchoredPosition().y;
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_NEAR(handRect.AnchoredPosition().y, y - 10, 0.01f) << "20 units a second of game time";
    Time::SetTimeScale(1);
    Frames(4 * 60);  // down past -300, a pause, then back to the start
    EXPECT_LT(handRect.AnchoredPosition().y, -250 + 0.01f);

    instructions.OnPressedNext();
    EXPECT_FALSE(instructions.m_screenA->ActiveSelf());
    EXPECT_TRUE(instructions.m_screenB->ActiveSelf());
    EXPECT_FALSE(hand.ActiveSelf());
    instructions.OnPressedNext();
    EXPECT_TRUE(instructions.m_screenA->ActiveSelf());
    EXPECT_TRUE(hand.ActiveSelf());
}

}  // namespace
}  // namespace skew
