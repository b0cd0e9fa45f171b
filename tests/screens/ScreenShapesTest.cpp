#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "game/GameSceneFixture.h"
#include "platform/Camera.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "screens/OverscanManager.h"
#include "screens/ScreenInFront.h"
#include "screens/ScreenManagerCredits.h"
#include "screens/ScreenManagerInstructions.h"
#include "screens/ScreenManagerLevelSelection.h"
#include "screens/ScreenManagerSettings.h"
#include "screens/ScreenManagerTitle.h"

namespace skew {
namespace {

// Window shapes a player meets: desktop monitors from 5:4 to 21:9 and beyond, and portrait.
struct WindowShape {
    int width, height;
};
constexpr WindowShape kShapes[] = {{1024, 768}, {1280, 1024}, {1920, 1080}, {2560, 1080},
                                   {3440, 1080}, {768, 1024},  {390, 844},   {844, 390}};

std::string Named(WindowShape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

// The game's screens in windows of every shape, as the program fits them.
class ScreenShapesTest : public test::GameSceneTest {
protected:
    ScreenShapesTest() { Screen::SetAspectRange(kNarrowestAspect, kWidestAspect); }
    ~ScreenShapesTest() override {
        Screen::SetAspectRange(0, 0);
        Screen::SetSize(1024, 768);
    }
    // Every active button under the object lies wholly on the screen.
    static void ExpectButtonsOnScreen(const GameObject& root, const std::string& what) {
        int seen = 0;
        for (const Button* button : root.GetComponentsInChildren<Button>()) {
            const auto* rect = button->GetComponent<RectTransform>();
            if (!rect || !button->Object().ActiveInHierarchy()) continue;
            ++seen;
            const Rect r = rect->ScreenRect();
            EXPECT_GE(r.x, -1) << what << ": " << button->Object().Name();
            EXPECT_GE(r.y, -1) << what << ": " << button->Object().Name();
            EXPECT_LE(r.x + r.width, Screen::Width() + 1) << what << ": " << button->Object().Name();
            EXPECT_LE(r.y + r.height, Screen::Height() + 1) << what << ": " << button->Object().Name();
        }
        EXPECT_GT(seen, 0) << what;
    }
};

// The game keeps to the shapes its screens are laid out for: a window of another shape shows it
// as large as fits, in the middle.
TEST_F(ScreenShapesTest, TheGameAreaKeepsWithinTheSupportedShapesInTheMiddleOfAnyWindow) {
    for (const WindowShape shape : kShapes) {
        SCOPED_TRACE(Named(shape));
        Screen::SetSize(shape.width, shape.height);
        const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
        EXPECT_GE(aspect, kNarrowestAspect - 0.01f);
        EXPECT_LE(aspect, kWidestAspect + 0.01f);
        EXPECT_TRUE(Screen::Width() == shape.width || Screen::Height() == shape.height) << "as large as fits";
        const Vec2 origin = Screen::AreaOrigin();
        EXPECT_NEAR(origin.x * 2 + Screen::Width(), shape.width, 1);
        EXPECT_NEAR(origin.y * 2 + Screen::Height(), shape.height, 1);
    }
}

// Each screen is whole at every shape: its buttons lie on the screen. The level selection covers
// the in-game bar from edge to edge, so a tap anywhere on the bar reaches the selection, never
// the bar's own buttons beneath it.
TEST_F(ScreenShapesTest, EveryScreenIsWholeAndTheLevelSelectionCoversTheBar) {
    for (const WindowShape shape : kShapes) {
        SCOPED_TRACE(Named(shape));
        Screen::SetSize(shape.width, shape.height);
        LoadTitle();
        ScreenManagerTitle& title = *ScreenManagerTitle::GetInstance();
        ExpectButtonsOnScreen(title.m_panelBottom->Object(), "title");
        ScreenManagerSettings& settings = *ScreenManagerSettings::GetInstance();
        ScreenManagerInstructions& instructions = *ScreenManagerInstructions::GetInstance();
        ScreenManagerCredits& credits = *ScreenManagerCredits::GetInstance();
        const struct {
            const char* name;
            void (ScreenManagerTitle::*open)();
            RectTransform* panel;
            std::function<void()> back;
        } popUps[] = {
            {"settings", &ScreenManagerTitle::OnPressedSettings, settings.m_panelScreen.Get(),
             [&] { settings.OnPressedBack(); }},
            {"instructions", &ScreenManagerTitle::OnPressedInstructions, instructions.m_panelScreen.Get(),
             [&] { instructions.OnPressedBack(); }},
            {"credits", &ScreenManagerTitle::OnPressedCredits, credits.m_panelScreen.Get(),
             [&] { credits.OnPressedBack(); }},
        };
        for (const auto& popUp : popUps) {
            (title.*popUp.open)();
            Frames(70);
            ASSERT_NE(ScreenInFront(), "ScreenManagerTitle") << popUp.name;
            ExpectButtonsOnScreen(popUp.panel->Object(), popUp.name);
            popUp.back();
            Frames(70);
            ASSERT_EQ(ScreenInFront(), "ScreenManagerTitle") << popUp.name;
        }

        title.OnPressedSkewpoise1();
        Frames(70);
        ASSERT_EQ(ScreenInFront(), "ScreenManagerLevelSelection");
        ScreenManagerLevelSelection& selection = *ScreenManagerLevelSelection::GetInstance();
        ExpectButtonsOnScreen(selection.m_panelScreen->Object(), "level selection");
        GameObject* bar = engine.ActiveScene()->Find("Bottom Bar");
        ASSERT_NE(bar, nullptr);
        const Rect barRect = bar->GetComponent<RectTransform>()->ScreenRect();
        for (float x = 2; x < Screen::Width(); x += Screen::Width() / 17.0f) {
            for (float y : {barRect.y + 2, barRect.y + barRect.height / 2, barRect.y + barRect.height - 2}) {
                const auto hits = UiSystem::RaycastAll(*engine.ActiveScene(), {x, y});
                ASSERT_FALSE(hits.empty()) << x << ", " << y << ": nothing catches the tap";
                EXPECT_TRUE(hits.front()->Object().IsDescendantOf(selection.m_panelScreen->Object()))
                    << x << ", " << y << ": " << hits.front()->Object().Name();
            }
        }
    }
}

// In a level, the bar's buttons and the waiting shapes are all on the screen.
TEST_F(ScreenShapesTest, TheLevelsBarAndItsWaitingShapesAreOnTheScreen) {
    for (const WindowShape shape : kShapes) {
        SCOPED_TRACE(Named(shape));
        Screen::SetSize(shape.width, shape.height);
        Load({Game::Skewpoise3, 20});
        Frames(2);
        GameObject* bar = engine.ActiveScene()->Find("Bottom Bar");
        ASSERT_NE(bar, nullptr);
        ExpectButtonsOnScreen(*bar, "bar");
        // A picture of the window is the window's size, black around the game's area.
        HeadlessBackend backend;
        const auto picture = backend.CaptureFrame();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), shape.width);
        EXPECT_EQ(picture->Height(), shape.height);
        const Vec2 origin = Screen::AreaOrigin();
        const Color middle = picture->GetPixel(shape.width / 2, shape.height / 2);
        EXPECT_GT(middle.r + middle.g + middle.b, 0.3f) << "the game";
        if (origin.x >= 2 || origin.y >= 2) {
            const Color corner = picture->GetPixel(0, 0);
            EXPECT_LT(corner.r + corner.g + corner.b, 0.01f) << "a bar";
        }
        for (GameObject* block : Blocks()) {
            if (block->Position().y <= 2.85f) continue;
            EXPECT_LE(std::abs(block->Position().x), Camera::HalfWidth()) << block->Name();
            EXPECT_LE(block->Position().y, Camera::kHalfHeight) << block->Name();
        }
    }
}

// On a phone held sideways the bar's buttons are a finger's size (40 points, CSS pixels in a
// browser) and still lie side by side on the screen; a desktop window keeps the bar as drawn.
TEST_F(ScreenShapesTest, TheBarsButtonsAreAFingersSizeOnAPhone) {
    const struct {
        const char* what;
        int width, height;  // pixels
        float pointsPerPixel;
        bool asDrawn;
        float smallest;  // points
    } cases[] = {
        {"desktop", 1024, 768, 1, true, 52},
        {"large desktop", 1920, 1080, 1, true, 52},
        {"phone, 915 x 412 points", 1830, 824, 0.5f, false, 40},
        {"phone, 844 x 390 points", 2532, 1170, 1 / 3.0f, false, 40},
        {"small tablet, 1024 x 600 points", 2048, 1200, 0.5f, false, 40},
        // 16:9 at that size leaves room for buttons of 34 points only: the bar grows as far as its
        // two groups fit side by side.
        {"small phone, 640 x 360 points", 1280, 720, 0.5f, false, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.width, c.height);
        Screen::SetPointsPerPixel(c.pointsPerPixel);
        Load({Game::Skewpoise1, 2});
        Frames(2);
        GameObject* bar = engine.ActiveScene()->Find("Bottom Bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->LocalScale().x == 1, c.asDrawn);
        ExpectButtonsOnScreen(*bar, "bar");
        std::vector<Rect> buttons;
        for (const Button* button : bar->GetComponentsInChildren<Button>()) {
            const Rect r = button->GetComponent<RectTransform>()->ScreenRect();
            // The developers' two small buttons aside, every button is a finger's size.
            if (button->Object().Name() != "PlayEdit" && button->Object().Name() != "Print") {
                EXPECT_GE(r.height * Screen::PointsPerPixel(), c.smallest - 0.5f) << button->Object().Name();
            }
            for (const Rect& other : buttons) {
                const bool apart = r.x >= other.x + other.width || other.x >= r.x + r.width ||
                                   r.y >= other.y + other.height || other.y >= r.y + r.height;
                EXPECT_TRUE(apart) << button->Object().Name() << " overlaps another";
            }
            buttons.push_back(r);
        }
        const Rect barRect = bar->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(barRect.x, 0, 1);
        EXPECT_NEAR(barRect.width, Screen::Width(), 1) << "across the whole screen";
    }
    Screen::SetPointsPerPixel(1);
}

// The side areas of a wide screen carry the vines and the labels, and the bar then leaves out
// its level number; the choice follows the window as it is resized.
TEST_F(ScreenShapesTest, TheSideLabelsFollowAResize) {
    Screen::SetSize(1024, 768);
    Load({Game::Skewpoise1, 4});
    Frames(2);
    OverscanManager& overscan = *OverscanManager::GetInstance();
    for (const WindowShape shape : {WindowShape{1024, 768}, WindowShape{1920, 1080}, WindowShape{1280, 1024},
                                    WindowShape{2560, 1080}, WindowShape{1024, 768}}) {
        SCOPED_TRACE(Named(shape));
        Screen::SetSize(shape.width, shape.height);
        Frames(2);
        const bool wide = static_cast<float>(Screen::Width()) / Screen::Height() >= OverscanManager::kWideScreenRatio;
        EXPECT_EQ(overscan.m_isOverscanUsed, wide);
        EXPECT_EQ(overscan.m_imageVinesLeft->Object().ActiveSelf(), wide);
        EXPECT_EQ(overscan.m_textLevelOriginal->Object().ActiveSelf(), !wide) << "the bar's level number";
        if (!wide) {
            EXPECT_EQ(overscan.m_textLevel->GetColor().a, 0) << "no label over the playfield";
        }
    }
}

}  // namespace
}  // namespace skew
