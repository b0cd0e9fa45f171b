#include "GameSceneFixture.h"
#include "level/LevelLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace skew::test {
namespace {

bool Covers(Rect outer, Rect inner) {
    constexpr float kSlack = 1e-4f;
    return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack &&
           outer.x + outer.width >= inner.x + inner.width - kSlack &&
           outer.y + outer.height >= inner.y + inner.height - kSlack;
}

std::string Describe(Rect r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") + (" + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

class BlockPicturesFitTest : public GameSceneTest {
protected:
    BlockPicturesFitTest() { Load({Game::Skewpoise1, 0, std::string("20 0 0 1001 0 1000 1.5")}); }
    LevelLoader& Loader() const { return *LevelManager::GetInstance()->GetLevel(); }
    static Rect PictureBounds(const GameObject& block, const char* child) {
        return block.FindChild(child)->GetComponent<SpriteRenderer>()->WorldBounds();
    }
};

// Shaped by Configure, a cart's body picture and its shadow reach the ends of its collider, over
// the whole range of lengths and heights the levels use.
TEST_F(BlockPicturesFitTest, ACartsPictureCoversItsColliderAfterConfigure) {
    const struct {
        double width, height;
    } sizes[] = {{0.5, 0.3}, {1, 0.5}, {1.5, 0.4}, {2, 0.6}, {3.5, 1.2}};
    for (int id : {83, 84, 85, 86}) {
        for (const auto& size : sizes) {
            SCOPED_TRACE("cart " + std::to_string(id) + " " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            b2Body* body = Loader().CloneBody(id, 0, 0, size.width, size.height, 1, -1);
            ASSERT_TRUE(body);
            const GameObject& cart = body->Object();
            const Rect collider = cart.GetComponent<BoxCollider>()->WorldBounds();
            EXPECT_NEAR(collider.width, 1.75 * size.width, 1e-4);
            for (const char* picture : {"New Sprite", "New Sprite - Drop Shadow"}) {
                const Rect drawn = PictureBounds(cart, picture);
                EXPECT_TRUE(Covers(drawn, collider)) << picture << " " << Describe(drawn) << " around "
                                                     << Describe(collider);
                // ...and not much more: the picture ends within a few hundredths of the collider.
                EXPECT_LT(drawn.width - collider.width, 0.02 * collider.width + 1e-3) << picture;
            }
        }
    }
}

// The special items' colliders have the radii their records carry, and their round pictures
// are as wide as the colliders.
TEST_F(BlockPicturesFitTest, SpecialItemsAreAsLargeAsTheirRecordsSayAndDrawnToTheirColliders) {
    const struct {
        int id;
        double radius;
    } items[] = {{79, 0.6}, {92, 0.75}, {94, 1}};
    for (const auto& item : items) {
        SCOPED_TRACE("item " + std::to_string(item.id));
        b2Body* body = Loader().CloneBody(item.id, 0.3, 0, 0, 0, 0, -1);  // the scale is not theirs to use
        ASSERT_TRUE(body);
        EXPECT_DOUBLE_EQ(body->radius, item.radius);
        const GameObject& piece = body->Object();
        const Rect collider = piece.GetComponent<CircleCollider>()->WorldBounds();
        EXPECT_NEAR(collider.width / 2, item.radius, 1e-4);
        EXPECT_NEAR(PictureBounds(piece, "New Sprite").width, collider.width, 1e-3);
        EXPECT_NEAR(PictureBounds(piece, "New Sprite").height, collider.height, 1e-3);
    }
}

}  // namespace
}  // namespace skew::test
