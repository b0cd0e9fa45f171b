#include <algorithm>

#include "GameSceneFixture.h"
#include "audio/SFXPlayer3D.h"
#include "blocks/Block.h"
#include "blocks/ItemPiece.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "loader/LevelLoader.h"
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
    // Starting from a string, not a literal: g++ 12 at -O3 takes "(" + string for an overlapping copy.
    std::string text = "(";
    return text + std::to_string(r.x) + ", " + std::to_string(r.y) + ") + (" + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

class BlockPiecesGameTest : public GameSceneTest {
protected:
    BlockPiecesGameTest() { Load({Game::Skewpoise1, 0, std::string("20 0 0 1001 0 1000 1.5")}); }
    LevelLoader& Loader() const { return *LevelManager::GetInstance()->GetLevel(); }
    static Rect PictureBounds(const GameObject& block, const char* child) {
        return block.FindChild(child)->GetComponent<SpriteRenderer>()->WorldBounds();
    }
};

// Shaped by Configure, a cart's body picture and its shadow reach the ends of its collider, over
// the whole range of lengths and heights the levels use.
TEST_F(BlockPiecesGameTest, ACartsPictureCoversItsColliderAfterConfigure) {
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

// The special items' records carry 0.6, 0.75 and 1 as diameters: their colliders are half as
// wide as the record's radius figure, and their round pictures as wide as the colliders.
TEST_F(BlockPiecesGameTest, SpecialItemsAreAsWideAsTheirRecordsSayAndDrawnToTheirColliders) {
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
        EXPECT_NEAR(collider.width, item.radius, 1e-4);
        EXPECT_NEAR(PictureBounds(piece, "New Sprite").width, collider.width, 1e-3);
        EXPECT_NEAR(PictureBounds(piece, "New Sprite").height, collider.height, 1e-3);
    }
}

// The game's own block explosion sounds at the item for the erase bomb and for ice under the
// flame piece; the hammer leaves the sound to the glass, the gravity change piece makes none.
TEST_F(BlockPiecesGameTest, AnAppliedItemSoundsTheGamesBlockExplosionWhenItsTargetBursts) {
    const struct {
        int item, target;
        bool explosionSound;
    } cases[] = {{79, 1, true}, {94, 97, true}, {94, 95, false}, {92, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " on " + std::to_string(c.target));
        LevelManager::GetInstance()->SetGameWithLevelText(Game::Skewpoise1, 0, "20 0 0 1001 0 1000 1.5");
        Frames(1);
        SFXPlayer3D& player = *SFXPlayer3D::GetInstance();
        for (const Ref<AudioSource>& source : player.m_audioSources3D) source->SetClip(nullptr);

        b2Body* target = Loader().CloneBody(c.target, 0.4, 0, 0, 0, 2, -2);
        b2Body* item = Loader().CloneBody(c.item, 0.5, 0, 0, 0, 2, -2);
        ASSERT_TRUE(target && item);
        GameObject& piece = item->Object();
        // As the hand holds it: kinematic, its colliders triggers, collecting targets.
        piece.GetComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
        LevelManager::SetColliderTrigger(piece, true);
        auto& special = *piece.GetComponent<SpecialItem>();
        special.SetActive(true);
        Frames(2);
        ASSERT_TRUE(special.CanBeApplied());
        special.Apply();

        // Headless there is no sound device: what a source was given to play tells.
        const bool played = std::any_of(
            player.m_audioSources3D.begin(), player.m_audioSources3D.end(), [&](const Ref<AudioSource>& source) {
                return source && std::find(player.m_audioClipsBlockExplosionSP1.begin(),
                                 player.m_audioClipsBlockExplosionSP1.end(),
                                 source->Clip()) != player.m_audioClipsBlockExplosionSP1.end();
            });
        EXPECT_EQ(played, c.explosionSound);
    }
}

}  // namespace
}  // namespace skew::test
