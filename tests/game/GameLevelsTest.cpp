#include <cmath>

#include "GameSceneFixture.h"
#include "blocks/Block.h"
#include "blocks/ItemPiece.h"
#include "catalogue/LevelDataManager.h"
#include "loader/LevelLoader.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace skew::test {
namespace {

Rect Bounds(const GameObject& block) {
    Rect total{};
    bool first = true;
    for (const Collider* collider : block.GetComponents<Collider>()) {
        const Rect r = collider->WorldBounds();
        if (first) total = r;
        const float x0 = std::min(total.x, r.x), y0 = std::min(total.y, r.y);
        const float x1 = std::max(total.x + total.width, r.x + r.width), y1 = std::max(total.y + total.height, r.y + r.height);
        total = {x0, y0, x1 - x0, y1 - y0};
        first = false;
    }
    return total;
}
bool Overlap(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every level of every game builds without a complaint, and the shapes waiting in the container
// sit inside its band, frozen, without touching one another.
TEST_F(GameSceneTest, EveryCatalogueLevelBuildsWithItsShapesApartInTheContainer) {
    Load({Game::Skewpoise1, 0});
    for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3}) {
        for (int level = 0; level < LevelDataManager::GetLevelsMax(game); ++level) {
            SCOPED_TRACE(std::string(GameName(game)) + " level " + std::to_string(level));
            LogCapture log;
            LevelManager::GetInstance()->SetGame(game, level);
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
            std::vector<GameObject*> waiting;
            for (GameObject* block : Blocks()) {
                if (block->Position().y <= BlockStorage::kShapeContainerY) continue;
                waiting.push_back(block);
                EXPECT_EQ(block->GetComponent<RigidBody>()->GetBodyType(), BodyType::Kinematic) << block->Name();
                EXPECT_TRUE(block->GetComponent<Block>()->CanBePickedUp());
                const Rect r = Bounds(*block);
                EXPECT_GT(r.y, BlockStorage::kShapeContainerY) << block->Name();
                EXPECT_LE(r.y + r.height, 5.12f) << block->Name();
                EXPECT_LE(std::abs(block->Position().x), BlockStorage::kPlayfieldHalfWidth) << block->Name();
            }
            EXPECT_FALSE(waiting.empty());
            for (size_t i = 0; i < waiting.size(); ++i)
                for (size_t j = i + 1; j < waiting.size(); ++j)
                    EXPECT_FALSE(Overlap(Bounds(*waiting[i]), Bounds(*waiting[j])))
                        << waiting[i]->Name() << " and " << waiting[j]->Name();
        }
    }
}

// Loading sets the registry up for the game: waiting shapes frozen and worth 1, starting blocks
// worth 2, the game's bricks and background material. Past the catalogue a level plays empty.
TEST_F(GameSceneTest, LoadingALevelSetsTheRegistryUpForItsGame) {
    Load({Game::Skewpoise2, 12});
    const BlockStorage& storage = *BlockStorage::GetInstance();
    for (GameObject* block : Blocks()) {
        SCOPED_TRACE(block->Name());
        const bool waiting = block->Position().y > BlockStorage::kShapeContainerY;
        EXPECT_EQ(block->GetComponent<b2Body>()->points, waiting ? 1 : 2);
        EXPECT_EQ(block->GetComponent<Block>()->CanBePickedUp(), waiting);
        if (auto* sprite = block->FindChild("New Sprite")) {
            const auto& texture = sprite->GetComponent<SpriteRenderer>()->GetSprite()->GetTexture();
            EXPECT_NE(std::find(storage.m_brickTexturesSkewpoise2.begin(), storage.m_brickTexturesSkewpoise2.end(), texture),
                      storage.m_brickTexturesSkewpoise2.end())
                << "second-game bricks";
        }
    }
    for (GameObject* box : BlocksWithId(28))
        EXPECT_EQ(box->GetComponent<MeshRenderer>()->SharedMaterial(), storage.m_bgMaterial4);

    // One past the last level repeats the first, behind the first game's last button.
    LevelManager::GetInstance()->SetGame(Game::Skewpoise1, 60);
    const size_t repeated = Blocks().size();
    for (GameObject* box : BlocksWithId(28))
        EXPECT_EQ(box->GetComponent<MeshRenderer>()->SharedMaterial(), storage.m_bgMaterial2);
    LevelManager::GetInstance()->SetGame(Game::Skewpoise1, 0);
    EXPECT_EQ(Blocks().size(), repeated);

    LogCapture log;
    LevelManager::GetInstance()->SetGame(Game::Skewpoise1, 63);
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(log.Lines().size(), 1u) << "the lookup's own line, nothing from the empty level";
}

// Every id of the body catalogue is created from its template without a complaint, and the
// record and the template agree on what it is.
TEST_F(GameSceneTest, EveryBodyIdIsCreatedFromItsTemplate) {
    Load({Game::Skewpoise1, 0, std::string("20 0 0 1001 0 1000 1.5")});
    LevelLoader& loader = *LevelManager::GetInstance()->GetLevel();
    for (const auto& [number, asset] : BlockStorage::GetInstance()->m_templates) {
        SCOPED_TRACE(asset->description.name);
        LogCapture log;
        b2Body* body = loader.CloneBody(number, 0.4, 0, 1, 0.5, 0, -2);
        ASSERT_TRUE(body);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        EXPECT_EQ(body->iD, number);
        EXPECT_EQ(body->Object().Name().substr(0, 4), asset->description.name.substr(0, 4));
        EXPECT_EQ(body->Object().Parent(), &Registry());
    }
    LogCapture log;
    Frames(3);  // first activation of every kind together
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// A block plays its own game's sounds: whatever makes it, a level of that game or edit mode's
// clone, tells it the game, items included.
TEST_F(GameSceneTest, EveryBlockAndItemIsToldTheGameOfItsLevel) {
    Load({Game::Skewpoise1, 0});
    for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3}) {
        SCOPED_TRACE(GameName(game));
        LevelManager::GetInstance()->SetGame(game, 0);
        LevelLoader& loader = *LevelManager::GetInstance()->GetLevel();
        ASSERT_EQ(loader.GetGame(), game);
        for (const auto& entry : BlockStorage::GetInstance()->m_templates)
            loader.CloneBody(entry.first, 0.4, 0, 1, 0.5, 0, -2);
        int blocks = 0, items = 0;
        for (const Block* block : Registry().GetComponentsInChildren<Block>(true)) {
            EXPECT_EQ(block->m_game, game) << block->Object().Name();
            ++blocks;
        }
        for (const SpecialItem* item : Registry().GetComponentsInChildren<SpecialItem>(true)) {
            EXPECT_EQ(item->m_game, game) << item->Object().Name();
            ++items;
        }
        EXPECT_GT(blocks, 20);
        EXPECT_GE(items, 4) << "a clone of each item kind at least";
    }
}

// Left alone in the air, each kind moves as its material says: bricks fall, helium rises, a G
// block falls towards its own bottom whichever way that points.
TEST_F(GameSceneTest, KindsMoveAsTheirMaterialSays) {
    Load({Game::Skewpoise1, 0, std::string("20 0 0 1001 0 1000 1.5")});
    const struct {
        int id;
        double angle;
        Vec2 direction;
    } cases[] = {
        {1, 0, {0, -1}}, {54, 0, {0, 1}}, {67, 0, {0, -1}}, {67, 180, {0, 1}}, {67, 90, {1, 0}}, {67, -90, {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " at " + std::to_string(c.angle));
        LevelManager::GetInstance()->SetGameWithLevelText(Game::Skewpoise1, 0, "20 0 0 1001 0 1000 1.5");
        Frames(30);  // past the half second in which a new level holds its playfield still
        b2Body* body = LevelManager::GetInstance()->GetLevel()->CloneBody(c.id, 0, c.angle, 0, 0, 0, 0);
        ASSERT_TRUE(body);
        Frames(20);
        const Vec2 moved = body->Object().Position().XY();
        EXPECT_GT(moved.x * c.direction.x + moved.y * c.direction.y, 0.1f) << moved.x << ", " << moved.y;
        EXPECT_LT(std::abs(moved.x * c.direction.y - moved.y * c.direction.x), 0.02f) << "straight along it";
    }
}

// Level 7 of the first game: two Longs stand on end, one on the other, on a thin post, and a
// small background box floats just above them.
TEST_F(GameSceneTest, QuotedFirstGameLevelStandsAsDrawn) {
    Load({Game::Skewpoise1, 6});
    Frames(90);
    std::vector<GameObject*> longs = BlocksWithId(2);
    ASSERT_EQ(longs.size(), 2u);
    std::sort(longs.begin(), longs.end(), [](auto* a, auto* b) { return a->Position().y < b->Position().y; });
    for (GameObject* piece : longs) {
        EXPECT_NEAR(std::fmod(piece->Rotation() + 360, 180), 90, 1.0) << "still upright";
        EXPECT_NEAR(piece->Position().x, 2.606, 0.02);
    }
    const float lowerBottom = Bounds(*longs[0]).y;
    const float postTop = -3.9314f + 1.8452f / 2;
    EXPECT_NEAR(lowerBottom, postTop, 0.03f) << "the lower Long stands on the post";
    EXPECT_NEAR(Bounds(*longs[1]).y, Bounds(*longs[0]).y + Bounds(*longs[0]).height, 0.03f) << "the Longs touch";
    GameObject* smallBox = nullptr;
    for (GameObject* box : BlocksWithId(28))
        if (std::abs(box->Position().y - 0.5228f) < 0.01f) smallBox = box;
    ASSERT_TRUE(smallBox);
    const float gap = Bounds(*smallBox).y - (Bounds(*longs[1]).y + Bounds(*longs[1]).height);
    EXPECT_GT(gap, 0.12f);
    EXPECT_LT(gap, 0.25f);
}

// Level 13 of the second game: the very long plank rests on its box and the circle on the plank.
TEST_F(GameSceneTest, QuotedSecondGameLevelRestsAsDrawn) {
    Load({Game::Skewpoise2, 12});
    Frames(120);
    ASSERT_EQ(BlocksWithId(10).size(), 1u);
    ASSERT_EQ(BlocksWithId(20).size(), 1u);
    const GameObject& plank = *BlocksWithId(10).front();
    const GameObject& circle = *BlocksWithId(20).front();
    EXPECT_NEAR(std::fmod(plank.Rotation() + 360, 180), 0, 1.0);
    EXPECT_NEAR(plank.Position().y, 0.436f, 0.02f) << "it did not fall off its box";
    EXPECT_NEAR(circle.Position().x, 0.147f, 0.05f);
    EXPECT_NEAR(Bounds(circle).y, Bounds(plank).y + Bounds(plank).height, 0.03f) << "the circle rests on the plank";
    EXPECT_TRUE(circle.GetComponent<Block>()->IsStable());
}

}  // namespace
}  // namespace skew::test
