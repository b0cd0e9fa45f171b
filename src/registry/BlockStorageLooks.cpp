// Brick textures, background materials, the per-level adjustments and the sorting order of
// the blocks' sprites.
#include "registry/BlockStorage.h"

#include <string_view>

#include "blocks/Block.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "registry/ChildScan.h"

namespace skew {
namespace {

using TextureList = std::vector<std::shared_ptr<Texture>>;

// The lists are scene content; one that comes short simply has no entry there.
bool IsEntry(const TextureList& list, size_t i, const Texture* texture) {
    return i < list.size() && list[i].get() == texture;
}

template <class Change>
void ForEachChildNamed(const GameObject& registry, std::string_view text, Change change) {
    ForEachChildLastToFirst(registry, [&](GameObject& child) {
        if (child.Name().find(text) != std::string::npos) change(child);
    });
}

}  // namespace

void BlockStorage::SetBrickTextures(Game game) {
    if (game != Game::Skewpoise2 && game != Game::Skewpoise3) return;
    const TextureList& target = game == Game::Skewpoise2 ? m_brickTexturesSkewpoise2 : m_brickTexturesSkewpoise3;
    // Blocks of the third game may carry second-game bricks; those are switched as well.
    const bool fromSecondGame = game == Game::Skewpoise3;
    ForEachChildLastToFirst(Object(), [&](GameObject& block) {
        if (!block.GetComponent<b2Body>()) return;
        for (size_t c = block.ChildCount(); c-- > 0;) {
            SpriteRenderer* renderer = block.Child(c)->GetComponent<SpriteRenderer>();
            if (!renderer || !renderer->GetSprite()) continue;
            const Texture* texture = renderer->GetSprite()->GetTexture().get();
            if (!texture) continue;
            for (size_t i = 0; i < target.size(); ++i) {
                if (IsEntry(m_brickTexturesSkewpoise1, i, texture) ||
                    (fromSecondGame && IsEntry(m_brickTexturesSkewpoise2, i, texture))) {
                    ReplaceSpriteTexture(*renderer, target[i]);
                    break;
                }
            }
        }
    });
}

void BlockStorage::ReplaceSpriteTexture(SpriteRenderer& renderer, std::shared_ptr<Texture> texture) {
    const std::shared_ptr<Sprite>& current = renderer.GetSprite();
    if (!current) return;
    if (!texture) {
        Log("ReplaceSpriteTexture(): no texture for '" + renderer.Object().Name() + "'");
        return;
    }
    // The bricks of every game share one layout, so the same rectangle cuts the same brick.
    renderer.SetSprite(Sprite::Create(std::move(texture), current->PixelRect(), {0.5f, 0.5f}));
}

void BlockStorage::SetBGBrickTextures(Game game, int level) {
    // Levels 60 to 79 of the first game are those loaded behind the level selection's last button.
    const bool behindLastButton = game == Game::Skewpoise1 && level >= 60 && level <= 79;
    const std::shared_ptr<Material>& material = game == Game::Skewpoise2 ? m_bgMaterial4
                                                : behindLastButton        ? m_bgMaterial2
                                                                          : m_bgMaterial1;
    ForEachChildLastToFirst(Object(), [&](GameObject& child) {
        const b2Body* body = child.GetComponent<b2Body>();
        MeshRenderer* renderer = child.GetComponent<MeshRenderer>();
        if (body && IsBackgroundBlock(body->iD) && renderer) renderer->SetSharedMaterial(material);
    });
}

void BlockStorage::ActivateHackSP1_14_1() {
    // This level's glass has to break at half the damage its creation gave it.
    ForEachChildNamed(Object(), "075 160x20 Glass", [](GameObject& child) {
        if (Block* block = child.GetComponent<Block>()) block->m_hitPoints = 80;
    });
}

void BlockStorage::ActivateHackSP2_13_2() {
    ForEachChildNamed(Object(), "020 Circle", [](GameObject& child) {
        if (RigidBody* body = child.GetComponent<RigidBody>()) body->SetSleepMode(SleepMode::NeverSleep);
    });
}

void BlockStorage::ActivateHackSP3_13_3() {
    ForEachChildNamed(Object(), "046 Circle 1T", [](GameObject& child) {
        if (RigidBody* body = child.GetComponent<RigidBody>()) body->SetSleepMode(SleepMode::NeverSleep);
    });
}

void BlockStorage::SetBlockGraphicsToBehindButtons() {
    ForEachChildLastToFirst(Object(), [](GameObject& child) {
        if (Block* block = child.GetComponent<Block>()) block->SetSpriteSortingOrder(-1);
    });
}

}  // namespace skew
