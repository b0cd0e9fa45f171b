/*
 * Checks what the block registry changes on the blocks under it: brick sprites recut from another
 * game's texture, background materials chosen by game and level, hit points and sleep modes
 * adjusted by object name, and the sorting order of block sprites. The tests build blocks through
 * the shared fixture, call a BlockStorage method and read the renderers, behaviours or bodies
 * back. Where a table adds a new block for each case, that block is destroyed before the next
 * case, because these methods act on the whole registry.
 */
#include "platform/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "registry/BlockStorageFixture.h"

namespace skew::test {
namespace {

// Gives each of the three games its own list of eight separate textures, so comparing texture
// pointers tells both which list and which entry a sprite was cut from.
class BlockStorageBricks : public BlockStorageFixture {
protected:
    BlockStorageBricks() {
        for (auto* list : {&storage.m_brickTexturesSkewpoise1, &storage.m_brickTexturesSkewpoise2,
                           &storage.m_brickTexturesSkewpoise3})
            for (int i = 0; i < 8; ++i) list->push_back(Texture::Create(64, 32));
    }
    // Entry i of the brick list of game 1, 2 or 3.
    std::shared_ptr<Texture> Brick(int game, int i) const {
        const auto& list = game == 1   ? storage.m_brickTexturesSkewpoise1
                           : game == 2 ? storage.m_brickTexturesSkewpoise2
                                       : storage.m_brickTexturesSkewpoise3;
        // The index is not checked, so i has to stay within 0 to 7.
        return list[i];
    }
    // A brick child cut with a rectangle, pivot and resolution of its own.
    SpriteRenderer& AddBrick(GameObject& block, std::shared_ptr<Texture> texture) {
        SpriteRenderer& renderer = scene.CreateObject("brick", &block).AddComponent<SpriteRenderer>();
        // The pivot {0, 1} and the resolution 50 differ on purpose from the centred pivot and
        // default resolution expected after a recut; with equal values the test below could not
        // tell a new sprite from a kept one.
        renderer.SetSprite(Sprite::Create(std::move(texture), {16, 8, 32, 16}, {0, 1}, 50));
        return renderer;
    }
};

// A brick keeps its entry number and only changes lists: entry 7 of list 1 becomes entry 7 of list
// 2 when game 2 is loaded. The table also holds the bricks that must stay: those already in the
// loaded game's list, a brick of list 3 under game 2, and a texture found in no list.
TEST_F(BlockStorageBricks, BricksSwitchToTheSameEntryOfTheLoadedGame) {
    const std::shared_ptr<Texture> foreign = Texture::Create(64, 32);
    const struct {
        Game game;
        int fromGame, entry;  // fromGame 0: a texture in no list
        int toGame;           // 0: the sprite is kept
    } cases[] = {
        {Game::Skewpoise1, 1, 3, 0}, {Game::Skewpoise2, 1, 3, 2}, {Game::Skewpoise2, 1, 7, 2},
        {Game::Skewpoise2, 2, 4, 0}, {Game::Skewpoise2, 3, 4, 0}, {Game::Skewpoise3, 1, 6, 3},
        {Game::Skewpoise3, 2, 5, 3}, {Game::Skewpoise3, 3, 5, 0}, {Game::Skewpoise2, 0, 0, 0},
        {Game::Skewpoise3, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << static_cast<int>(c.game) + 1 << ", brick " << c.fromGame
                                        << "/" << c.entry);
        GameObject& block = AddBlock(20, {0, 0});
        SpriteRenderer& brick = AddBrick(block, c.fromGame ? Brick(c.fromGame, c.entry) : foreign);
        // Holding the old sprite keeps it alive, so a newly made sprite cannot reuse its address
        // and pass for the old one in the comparison below.
        const std::shared_ptr<Sprite> before = brick.GetSprite();
        storage.SetBrickTextures(c.game);
        if (c.toGame) {
            EXPECT_EQ(brick.GetSprite()->GetTexture(), Brick(c.toGame, c.entry));
        } else {
            // Compares the sprite itself and not just its texture, so a needless recut from the
            // same texture fails as well.
            EXPECT_EQ(brick.GetSprite(), before);
        }
        // Leaves the registry without this brick, so the next case sees only its own. The
        // references to block and brick are dead from here on.
        scene.DestroyImmediate(block);
    }
}

// Sets up the objects that the walk over blocks and their children has to change next to those it
// has to pass over, and runs them all through a single call.
TEST_F(BlockStorageBricks, EveryBrickChildOfEveryBlockIsRecutOnlyTheBricks) {
    GameObject& first = AddBlock(20, {0, 0});
    GameObject& second = AddBlock(1, {1, 0});
    SpriteRenderer& a = AddBrick(first, Brick(1, 0));
    SpriteRenderer& b = AddBrick(first, Brick(1, 1));
    SpriteRenderer& c = AddBrick(second, Brick(1, 2));
    scene.CreateObject("Corner Point - 1", &second);  // no renderer
    // A renderer that was never given a sprite has no texture to look up and must simply be
    // skipped.
    scene.CreateObject("empty", &second).AddComponent<SpriteRenderer>();
    SpriteRenderer& own = first.AddComponent<SpriteRenderer>();  // the block's own object is not a brick
    own.SetSprite(Sprite::FromTexture(Brick(1, 3)));
    GameObject& stray = AddStray({0, 0});  // no record: not a block
    SpriteRenderer& strayBrick = AddBrick(stray, Brick(1, 4));

    storage.SetBrickTextures(Game::Skewpoise2);

    EXPECT_EQ(a.GetSprite()->GetTexture(), Brick(2, 0));
    EXPECT_EQ(b.GetSprite()->GetTexture(), Brick(2, 1));
    EXPECT_EQ(c.GetSprite()->GetTexture(), Brick(2, 2));
    // Both still show list 1, since neither a block's own renderer nor a child of an object
    // without a record is touched.
    EXPECT_EQ(own.GetSprite()->GetTexture(), Brick(1, 3));
    EXPECT_EQ(strayBrick.GetSprite()->GetTexture(), Brick(1, 4));
    // Same rectangle, centred, at the default resolution, whatever the old sprite had.
    EXPECT_EQ(a.GetSprite()->PixelRect(), (Rect{16, 8, 32, 16}));
    EXPECT_EQ(a.GetSprite()->Pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(a.GetSprite()->PixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
}

// A missing texture must leave the brick as it was and report exactly one line, rather than leave
// it with an empty sprite.
TEST_F(BlockStorageBricks, ReplacingWithoutTextureLogsAndKeepsTheSprite) {
    SpriteRenderer& brick = AddBrick(AddBlock(20, {0, 0}), Brick(1, 0));
    const std::shared_ptr<Sprite> before = brick.GetSprite();
    LogCapture log;
    log.SetQuiet(true);
    BlockStorage::ReplaceSpriteTexture(brick, nullptr);
    EXPECT_EQ(brick.GetSprite(), before);
    EXPECT_EQ(log.Lines().size(), 1u);
}

using BlockStorageBackground = BlockStorageFixture;

// In game 1 the levels 60 to 79 use the second material and the levels on either side the first,
// so 59, 60, 79 and 80 test both edges. Games 2 and 3 give the same material at level 0 and level
// 60, which shows that the band belongs to game 1 alone.
TEST_F(BlockStorageBackground, BackgroundBlocksGetTheMaterialOfTheGameAndLevel) {
    storage.m_bgMaterial1 = Material::Create("bg 1");
    storage.m_bgMaterial2 = Material::Create("bg 2");
    storage.m_bgMaterial4 = Material::Create("bg 4");
    const struct {
        Game game;
        int level;
        const std::shared_ptr<Material>& material;
    } cases[] = {
        {Game::Skewpoise1, 0, storage.m_bgMaterial1},  {Game::Skewpoise1, 59, storage.m_bgMaterial1},
        {Game::Skewpoise1, 60, storage.m_bgMaterial2}, {Game::Skewpoise1, 79, storage.m_bgMaterial2},
        {Game::Skewpoise1, 80, storage.m_bgMaterial1}, {Game::Skewpoise2, 0, storage.m_bgMaterial4},
        {Game::Skewpoise2, 60, storage.m_bgMaterial4}, {Game::Skewpoise3, 0, storage.m_bgMaterial1},
        {Game::Skewpoise3, 60, storage.m_bgMaterial1},
    };
    // The same blocks serve all cases, so each call also has to replace the material left by the
    // one before, as when level 59 is followed by level 60.
    MeshRenderer& ball = AddBlock(27, {0, 0}, BodyType::Static).AddComponent<MeshRenderer>();
    MeshRenderer& box = AddBlock(28, {1, 0}, BodyType::Static).AddComponent<MeshRenderer>();
    MeshRenderer& other = AddBlock(95, {2, 0}).AddComponent<MeshRenderer>();
    AddBlock(28, {3, 0}, BodyType::Static);  // without mesh renderer
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << static_cast<int>(c.game) + 1 << ", level " << c.level);
        storage.SetBGBrickTextures(c.game, c.level);
        EXPECT_EQ(ball.SharedMaterial(), c.material);
        EXPECT_EQ(box.SharedMaterial(), c.material);
        // This renderer never had a material, so null shows that its id, 95, is left out.
        EXPECT_EQ(other.SharedMaterial(), nullptr);
    }
}

using BlockStorageAdjustments = BlockStorageFixture;

TEST_F(BlockStorageAdjustments, EachLevelAdjustmentActsOnTheBlocksWhoseNameContainsItsText) {
    enum class Effect { HitPoints80, NeverSleep };
    using Adjustment = void (*)(BlockStorage&);
    // Lambdas without captures convert to plain function pointers, which lets the table hold them.
    const Adjustment sp1 = [](BlockStorage& s) { s.ActivateHackSP1_14_1(); };
    const Adjustment sp2 = [](BlockStorage& s) { s.ActivateHackSP2_13_2(); };
    const Adjustment sp3 = [](BlockStorage& s) { s.ActivateHackSP3_13_3(); };
    const struct {
        Adjustment adjust;
        Effect effect;
        const char* name;
        bool matches;
    } cases[] = {
        {sp1, Effect::HitPoints80, "075 160x20 Glass", true},
        {sp1, Effect::HitPoints80, "075 160x20 Glass(Clone)", true},
        {sp1, Effect::HitPoints80, "075 160x20 glass", false},
        {sp1, Effect::HitPoints80, "074 160x20 Glass", false},
        {sp2, Effect::NeverSleep, "020 Circle", true},
        {sp2, Effect::NeverSleep, "020 Circle(Clone)", true},
        {sp2, Effect::NeverSleep, "020 circle", false},
        {sp2, Effect::NeverSleep, "046 Circle 1T", false},
        {sp3, Effect::NeverSleep, "046 Circle 1T", true},
        {sp3, Effect::NeverSleep, "046 Circle 2T", false},
        {sp3, Effect::NeverSleep, "020 Circle", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every block has id 20 whatever its name says, so a match can come only from the name.
        GameObject& block = AddBlock(20, {0, 0}, BodyType::Dynamic, c.name);
        Behaviour(block).m_hitPoints = 160;
        c.adjust(storage);
        const bool fewerHitPoints = c.matches && c.effect == Effect::HitPoints80;
        const bool neverSleeps = c.matches && c.effect == Effect::NeverSleep;
        // Both properties are checked in every case, so an adjustment that changes the wrong one
        // fails too. Untouched blocks keep 160 hit points and StartAwake.
        EXPECT_EQ(Behaviour(block).m_hitPoints, fewerHitPoints ? 80 : 160);
        EXPECT_EQ(Rigid(block).GetSleepMode(), neverSleeps ? SleepMode::NeverSleep : SleepMode::StartAwake);
        scene.DestroyImmediate(block);
    }
}

TEST_F(BlockStorageAdjustments, BlockSpritesGoBehindTheButtons) {
    GameObject& block = AddBlock(20, {0, 0});
    SpriteRenderer& sprite = scene.CreateObject("New Sprite", &block).AddComponent<SpriteRenderer>();
    sprite.SetSortingOrder(7);
    // The behaviour is given its sprite by hand. The block added next gets none, and the call has
    // to pass over it.
    Behaviour(block).m_blockSprite = &sprite;
    AddBlock(28, {1, 0}, BodyType::Static);  // mesh-drawn: no sprite
    storage.SetBlockGraphicsToBehindButtons();
    EXPECT_EQ(sprite.SortingOrder(), -1);
}

}  // namespace
}  // namespace skew::test
