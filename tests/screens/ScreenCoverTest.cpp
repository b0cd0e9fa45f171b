#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/LevelDataManager.h"
#include "catalogue/SettingsManager.h"
#include "content/pictures/SceneryPictures.h"
#include "game/GameSceneFixture.h"
#include "platform/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreenManagerInstructions.h"
#include "screens/ScreenManagerLevelSelection.h"
#include "screens/ScreenManagerTitle.h"

namespace skew {
namespace {

// The level lies behind the level selection as its live background, but the shapes waiting in
// the container, the in-game bar and the tips must not show through or past the screen's bands.
class ScreenCoverTest : public test::GameSceneTest {
protected:
    ~ScreenCoverTest() override { LevelDataManager::s_allUnlockedSP1 = false; }

    RectTransform& Band(const std::string& name) {
        GameObject* panel = ScreenManagerLevelSelection::GetInstance()->m_panelScreen->Object().FindChild(name);
        EXPECT_NE(panel, nullptr) << name;
        return *panel->GetComponent<RectTransform>();
    }
    // Every pixel of the band's picture that lies inside its outline (away from the rounded
    // corners) is fully opaque, and so is its colour.
    static void ExpectOpaque(RectTransform& band) {
        const Image& image = *band.GetComponent<Image>();
        EXPECT_FLOAT_EQ(image.GetColor().a, 1);
        const Texture& texture = *image.GetSprite()->GetTexture();
        for (int y = texture.Height() / 4; y < texture.Height() * 3 / 4; y += 3)
            for (int x = texture.Width() / 8; x < texture.Width() * 7 / 8; x += 7)
                ASSERT_EQ(texture.GetPixelBytes(x, y).a, 255) << x << ", " << y;
    }
    static bool Covers(const RectTransform& band, Vec2 screen) { return band.ScreenRect().Contains(screen); }
};

TEST_F(ScreenCoverTest, WaitingShapesLieUnderTheOpaqueTopBandOfEveryPackAndTheBarUnderTheBottomBand) {
    LevelDataManager::s_allUnlockedSP1 = true;
    GameStart start;
    start.showTitle = true;
    Load(start);
    Frames(1);
    ScreenManagerTitle::GetInstance()->OnPressedSkewpoise1();
    Frames(60);
    RectTransform& top = Band("Top Band");
    RectTransform& bottom = Band("Bottom Band");
    ExpectOpaque(top);
    ExpectOpaque(bottom);
    ASSERT_LE(top.ScreenRect().y, Camera::WorldToScreen({0, 2.85f}).y) << "the band ends above the container";

    GameObject* bar = engine.ActiveScene()->Find("Bottom Bar");
    ASSERT_NE(bar, nullptr);
    const Rect barRect = bar->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(Covers(bottom, {barRect.x + 1, barRect.y + 1}));
    EXPECT_TRUE(Covers(bottom, {barRect.x + barRect.width - 1, barRect.y + barRect.height - 1}));

    // Pack 0 is selected already (a press would enter it); the others are chosen one by one.
    for (int pack : {0, 4, 9, 13, 19}) {
        SCOPED_TRACE("pack " + std::to_string(pack));
        if (pack > 0) ScreenManagerLevelSelection::GetInstance()->OnPressedLevel(pack);
        Frames(2);
        ASSERT_FLOAT_EQ(ScreenManagerLevelSelection::GetInstance()->m_panelOffset, 0) << "the screen stays";
        int waiting = 0, wholly = 0;
        for (GameObject* block : Blocks()) {
            if (block->Position().y <= 2.85f) continue;
            ++waiting;
            // The picture is drawn by a child of the block (its drop shadow by another).
            const auto* renderer = block->GetComponentInChildren<SpriteRenderer>();
            ASSERT_NE(renderer, nullptr) << block->Name();
            // A shape reaching below the container line is the level's own affair.
            const Rect bounds = renderer->WorldBounds();
            if (bounds.y < 2.85f) continue;
            ++wholly;
            for (Vec2 corner : {Vec2{bounds.x, bounds.y}, Vec2{bounds.x + bounds.width, bounds.y + bounds.height}})
                EXPECT_TRUE(Covers(top, Camera::WorldToScreen(corner))) << block->Name();
        }
        EXPECT_GT(waiting, 0);
        EXPECT_GT(wholly, 0) << "shapes wholly inside the container";
    }
}

TEST_F(ScreenCoverTest, TheInstructionsHandAndItsShapeStayOnTheCardThroughTheirWholeCycle) {
    GameStart start;
    start.showTitle = true;
    Load(start);
    Frames(1);
    auto& instructions = *ScreenManagerInstructions::GetInstance();
    ScreenManagerTitle::GetInstance()->OnPressedInstructions();
    Frames(60);
    const Rect card = instructions.m_panelScreen->Object().FindChild("Card - Instructions")->GetComponent<RectTransform>()->ScreenRect();
    RectTransform& hand = *instructions.m_imageHand;
    GameObject* shape = hand.Object().FindChild("Image - Held Shape");
    ASSERT_NE(shape, nullptr) << "the hand carries the shape";
    auto inside = [&card](const Rect& r) {
        return r.x >= card.x && r.y >= card.y && r.x + r.width <= card.x + card.width &&
               r.y + r.height <= card.y + card.height;
    };
    float lowest = 1e9f;
    for (int frame = 0; frame < 6 * 60; frame += 5) {
        Frames(5);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_TRUE(inside(hand.ScreenRect()));
        EXPECT_TRUE(inside(shape->GetComponent<RectTransform>()->ScreenRect()));
        lowest = std::min(lowest, hand.AnchoredPosition().y);
    }
    EXPECT_LT(lowest, -290) << "the hand went through its slide";

    // The picture holds the shape where the game does: the block offset from the fingertip, the
    // player's own once set.
    for (const Vec3 offset : {Vec3{0, -1.2f, 0}, Vec3{0.5f, -0.8f, 0}}) {
        SCOPED_TRACE(offset.y);
        SettingsManager::GetInstance()->SetBlockOffset(offset);
        instructions.Show();
        const Rect fingertip = hand.ScreenRect(), held = shape->GetComponent<RectTransform>()->ScreenRect();
        const float perUnit = Camera::PixelsPerUnit();
        EXPECT_NEAR(held.x + held.width / 2 - (fingertip.x + fingertip.width / 2), offset.x * perUnit, 1);
        EXPECT_NEAR(held.y + held.height / 2 - (fingertip.y + fingertip.height), offset.y * perUnit, 1);
    }
}

TEST(CloudPictureTest, OnlyThePuffsArePaintedAroundThemTheSkyShowsThrough) {
    for (int variant = 0; variant < pictures::kCloudVariants; ++variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        const auto cloud = pictures::CloudPicture(variant);
        const int w = cloud->Width(), h = cloud->Height();
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {1, h / 2}, {w - 2, h / 2}})
            EXPECT_EQ(cloud->GetPixelBytes(x, y).a, 0) << x << ", " << y;
        EXPECT_EQ(cloud->GetPixelBytes(w / 2, h / 2).a, 255) << "the middle of the cloud";
    }
}

}  // namespace
}  // namespace skew
